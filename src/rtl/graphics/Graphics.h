// The portable bitmap model: graphics as pixel buffers in device-independent layout, so that
// decoding, conversion and drawing arithmetic run and are tested without a window system. The
// Windows bridge turns a TBitmap into device bitmaps and palettes and draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "rtl/graphics/Color.h"
#include "rtl/graphics/GraphicsError.h"
#include "rtl/graphics/Streams.h"

namespace qx {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

int BitsPerPixel(TPixelFormat format);
TPixelFormat PixelFormatForBits(int bits);  // pfDevice for an unsupported count

// Row stride of a device-independent bitmap: rows padded to 4 bytes, computed in 64 bits.
constexpr uint64_t DibStride(uint64_t width, int bitsPerPixel) {
  return ((width * static_cast<uint64_t>(bitsPerPixel) + 31) / 32) * 4;
}

// Largest pixel buffer a bitmap may hold. The program is a 32-bit process: larger buffers would
// fail later and less clearly, so they are refused up front.
constexpr uint64_t kMaxBitmapBytes = 256ull << 20;

class TBitmap;

// Allocator for pixel buffers: the memory comes zeroed from calloc, which for large buffers is
// the system's fresh pages, so a new bitmap costs no extra pass that writes zeros.
template <class T>
struct TZeroedAllocator {
  using value_type = T;
  TZeroedAllocator() = default;
  template <class U>
  TZeroedAllocator(const TZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  // Elements made without a value keep the zeros calloc gave them.
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const TZeroedAllocator<U>&) const {
    return true;
  }
};
using TPixelBuffer = std::vector<uint8_t, TZeroedAllocator<uint8_t>>;

// Base of every image class: a graphic knows its size, can load and save itself through a
// stream and draw itself onto a bitmap canvas.
class TGraphic {
 public:
  virtual ~TGraphic() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int value) = 0;
  virtual void SetHeight(int value) = 0;
  virtual bool Empty() const = 0;
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value) { transparent_ = value; }

  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  // Draws the graphic into rect of a 24- or 32-bit canvas bitmap, scaled to the rectangle.
  virtual void Draw(TBitmap& canvas, const TRect& rect) const = 0;

  // The clipboard carries graphics as bitmaps: saving draws the graphic onto a white 24-bit
  // bitmap of its size; loading takes a bitmap in.
  virtual void SaveToClipboardFormat(TBitmap& bitmap) const;
  virtual void LoadFromClipboardFormat(const TBitmap& bitmap);

  // Copies source into this graphic. A class that cannot take the source asks the source
  // (AssignTo); when neither can, EInvalidGraphicOperation.
  virtual void Assign(const TGraphic* source);
  virtual void AssignTo(TGraphic& dest) const;

 private:
  bool transparent_ = false;
};

// A device-independent bitmap: 1, 4, 8, 24 or 32 bits per pixel, rows padded to 4 bytes and
// stored bottom-up (as the window system keeps them), accessed by top-based row numbers. An
// optional alpha plane holds one byte per pixel, rows top-down.
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, TPixelFormat format = pf24bit);
  TBitmap(const TBitmap& other) = default;
  TBitmap& operator=(const TBitmap& other) = default;
  // Moving hands the pixels over without copying them and leaves the source empty (0 x 0).
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int value) override { SetSize(value, height_); }
  void SetHeight(int value) override { SetSize(width_, value); }
  // Resizing keeps the top-left content that still fits; new pixels are zero.
  void SetSize(int width, int height);
  bool Empty() const override { return width_ == 0 || height_ == 0; }

  TPixelFormat PixelFormat() const { return format_; }
  // Converting to fewer bits picks the nearest palette colour (NearestPaletteIndex); pfDevice
  // stands for 24 bits.
  void SetPixelFormat(TPixelFormat format);
  int BitsPerPixel() const { return qx::BitsPerPixel(format_); }
  size_t Stride() const { return stride_; }

  uint8_t* ScanLine(int y) { return bits_.data() + RowOffset(y); }
  const uint8_t* ScanLine(int y) const { return bits_.data() + RowOffset(y); }
  // The whole buffer, bottom row first, as a device-independent bitmap holds it.
  uint8_t* Bits() { return bits_.data(); }
  const uint8_t* Bits() const { return bits_.data(); }
  size_t BitsSize() const { return bits_.size(); }

  // Palette of a 1-, 4- or 8-bit bitmap; at most 256 entries and never more than the depth can
  // index.
  const std::vector<TRGBQuad>& Palette() const { return palette_; }
  void SetPalette(std::vector<TRGBQuad> palette);

  bool HasAlpha() const { return !alpha_.empty(); }
  // Adds an alpha plane (all opaque) or drops it.
  void SetHasAlpha(bool value);
  uint8_t* AlphaLine(int y) {
    return alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }
  const uint8_t* AlphaLine(int y) const {
    return alpha_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }

  // Pixel access by colour; outside the bitmap reading gives clBlack and writing is ignored.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  // Raw palette index of a paletted pixel (0 outside or for true colour).
  int PixelIndex(int x, int y) const;

  // The colour drawn as transparent when Transparent() is set: the colour given, or with
  // clDefault the bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color) { transparentColor_ = color; }

  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  void Draw(TBitmap& canvas, const TRect& rect) const override;
  void Assign(const TGraphic* source) override;

  // Reserves the storage for a bitmap of this size and format, zeroed, dropping the old content,
  // palette and alpha. Raises EOutOfResources past kMaxBitmapBytes or for negative sizes.
  void Allocate(int width, int height, TPixelFormat format);

 private:
  size_t RowOffset(int y) const { return static_cast<size_t>(height_ - 1 - y) * stride_; }

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pf24bit;
  size_t stride_ = 0;
  TPixelBuffer bits_;
  std::vector<TRGBQuad> palette_;
  std::vector<uint8_t> alpha_;
  TColor transparentColor_ = clDefault;
};

// Index of the palette entry nearest to color by squared distance in red, green and blue; the
// lowest index wins a tie. -1 for an empty palette.
int NearestPaletteIndex(const std::vector<TRGBQuad>& palette, TColor color);

// Palettes used when a true-colour bitmap is reduced without a palette of its own: black and
// white; the 16 standard colours; a 6x6x6 colour cube followed by a 40-step grey ramp.
std::vector<TRGBQuad> DefaultPalette(TPixelFormat format);

// Drawing arithmetic shared by the graphic classes. The canvas is a 24- or 32-bit bitmap; the
// source is scaled to rect by picking source pixel (x * w / rect width, y * h / rect height).
// Parts of rect outside the canvas are clipped.
namespace draw {
// Copies the source pixels (any pixel format).
void Copy(TBitmap& canvas, const TRect& rect, const TBitmap& source);
// Copies every source pixel whose colour differs from key; key pixels leave the canvas.
void CopyTransparent(TBitmap& canvas, const TRect& rect, const TBitmap& source, TColor key);
// Blends each source pixel with alpha a over the canvas: d = (s*a + 255 + (255-a)*d) / 256, a = 0
// leaving the canvas and a = 255 copying the source. alphaAt answers the alpha of a source pixel.
void Blend(TBitmap& canvas, const TRect& rect, const TBitmap& source,
           const std::function<uint8_t(int x, int y)>& alphaAt);
}  // namespace draw

// A holder of any graphic, with the registry that maps file extensions and clipboard formats to
// graphic classes.
class TPicture {
 public:
  using Factory = std::function<std::unique_ptr<TGraphic>()>;

  static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                 Factory factory);
  static void UnregisterFileFormat(const std::string& extension);
  static void RegisterClipboardFormat(uint32_t format, Factory factory);
  static bool SupportsClipboardFormat(uint32_t format);
  // Description of a registered extension (without the dot, any case), empty when unknown.
  static std::string FileFormatDescription(const std::string& extension);

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }
  TBitmap& Bitmap();  // replaces any other graphic with an empty bitmap
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Picks the class by the file's extension; an unknown extension raises EInvalidGraphic.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  void LoadFromClipboardData(uint32_t format, TStream& data);

 private:
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace qx
