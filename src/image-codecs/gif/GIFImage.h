#pragma once
// A GIF file as a tree of blocks: header with the global colour table, frames with their
// extensions, local tables and pixel indices, and the trailer.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "image-codecs/gif/GIFColorMap.h"
#include "image-codecs/gif/GIFException.h"
#include "image-codecs/gif/GIFExtensions.h"
#include "image-codecs/gif/GIFItem.h"
#include "image-codecs/gif/GIFStream.h"
#include "rtl/graphics/Graphics.h"

namespace qx::gif {

class TGIFPainter;

// Frames and screens larger than this are refused rather than allocated.
inline constexpr uint64_t MaxFramePixels = uint64_t(1) << 28;
// Sum over all frames of one image.
inline constexpr uint64_t MaxImagePixels = uint64_t(1) << 30;

enum TProgressStage { psStarting, psRunning, psEnding };

class TGIFHeader : public TGIFItem {
 public:
  explicit TGIFHeader(TGIFImage* image);
  void Clear();
  int RequiredVersion() const override;
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;
  void Assign(const TGIFHeader& source);

  TColor BackgroundColor() const { return colorMap_->Colors(BackgroundColorIndex); }
  int BitsPerPixel() const { return colorMap_->BitsPerPixel(); }
  int ColorResolution() const { return colorMap_->BitsPerPixel() - 1; }
  TGIFGlobalColorMap& ColorMap() const { return *colorMap_; }

  uint16_t Width = 0;
  uint16_t Height = 0;
  uint8_t PackedFields = 0;
  uint8_t BackgroundColorIndex = 0;
  uint8_t AspectRatio = 0;

 private:
  std::unique_ptr<TGIFGlobalColorMap> colorMap_;
};

class TGIFExtensionList : public TGIFList<TGIFExtension> {
 public:
  explicit TGIFExtensionList(TGIFSubImage* frame) : frame_(frame) {}
  ~TGIFExtensionList() { Clear(); }
  void LoadFromStream(TStream& stream);

 private:
  TGIFSubImage* frame_;
};

struct TImageDescriptor {
  uint8_t Separator = ',';
  uint16_t Left = 0, Top = 0, Width = 0, Height = 0;
  uint8_t PackedFields = 0;
};

class TGIFSubImage : public TGIFItem {
 public:
  explicit TGIFSubImage(TGIFImage* image);
  ~TGIFSubImage() override;

  void Clear();
  int RequiredVersion() const override;
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;
  // Copies descriptor, pixels, local table and fresh copies of the extensions.
  void Assign(const TGIFSubImage& source);
  // Imports a bitmap: paletted ones as they are, true colour ones reduced by the image's
  // reduction method; other graphics are drawn onto a true-colour bitmap first.
  void Assign(const TGraphic& source);
  // Pixels whose byte in transparent (one per pixel, rows top-down) is not 0 become
  // transparent: they get black added to the local table as the transparent index. Gives up
  // when the table (sorted by use first) is empty or has no room.
  void ApplyTransparency(const std::vector<uint8_t>& transparent);

  void DecodeImageData(TStream& stream);
  void EncodeImageData(TStream& stream) const;

  bool Interlaced() const { return (descriptor_.PackedFields & 0x40) != 0; }
  void SetInterlaced(bool value);
  bool Empty() const { return data_.empty() || descriptor_.Width == 0 || descriptor_.Height == 0; }
  int BitsPerPixel() const { return colorMap_->BitsPerPixel(); }
  int ColorResolution() const { return colorMap_->BitsPerPixel() - 1; }
  // The table the pixels index: the local one when it has colours, else the global one.
  TGIFColorMap& ColorMapInUse() const;
  TGIFLocalColorMap& ColorMap() const { return *colorMap_; }

  uint8_t Pixels(int x, int y) const;
  void SetPixel(int x, int y, uint8_t value);
  uint8_t* Scanline(int y);
  const uint8_t* Data() const { return data_.data(); }
  uint8_t* Data() { return data_.data(); }
  size_t DataSize() const { return data_.size(); }

  const TImageDescriptor& ImageDescriptor() const { return descriptor_; }
  int Left() const { return descriptor_.Left; }
  int Top() const { return descriptor_.Top; }
  int Width() const { return descriptor_.Width; }
  int Height() const { return descriptor_.Height; }
  // Each goes through the one bounds operation, which grows the logical screen when needed.
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  void SetBounds(int left, int top, int width, int height);

  TGIFExtensionList& Extensions() { return *extensions_; }
  const TGIFExtensionList& Extensions() const { return *extensions_; }
  bool Transparent() const { return transparent_; }
  void SetTransparentFlag(bool v) { transparent_ = v; }
  TGIFGraphicControlExtension* GraphicControlExtension() const { return graphicControlExtension_; }
  void SetGraphicControlExtension(TGIFGraphicControlExtension* gce) {
    graphicControlExtension_ = gce;
  }

  // The local table changed: cached drawing resources built from it are stale.
  void ColorsChanged();

  // The frame as an 8-bit bitmap in the colours of its table, built once and cached.
  const TBitmap* RenderBitmap() const;
  // Whether the frame has a mask (its transparent index occurs), building it when stale.
  bool MaskReady() const;
  // One bit per pixel, rows padded to 4 bytes; a set bit marks a transparent pixel.
  const TBitmap* Mask() const { return mask_.get(); }
  // The palette of the frame's bitmap: its table padded with black to 256 entries.
  std::vector<TRGBQuad> GetPalette() const;
  // Draws the frame into rect of a 24- or 32-bit canvas that stands for the logical screen:
  // scaled from the screen into rect, or tiled over it at the screen's size.
  void DrawFrame(TBitmap& canvas, const TRect& rect, bool tile, bool transparent) const;
  void FreeBitmap() const;

  // Delay in hundredths as a player waits it: a missing or zero delay counts as 10.
  int EffectiveDelay() const;
  int Disposal() const {
    return graphicControlExtension_ ? graphicControlExtension_->Disposal() : 0;
  }
  bool HasLoopExtension() const;
  // The frame's graphic control extension, made and added when it has none.
  TGIFGraphicControlExtension& EnsureGraphicControl();
  // Pixels of this frame that show the same colour as the reference frame beneath them become
  // transparent.
  void Merge(const TGIFSubImage& previous);
  // Shrinks a transparent frame to the smallest rectangle holding opaque pixels; a frame with
  // none becomes empty.
  void Crop();
  // Moves the frame (and its blocks) to another image.
  void SetImage(TGIFImage* image);

 private:
  void GrowScreen();
  void AllocateData(uint64_t pixels);

  std::vector<uint8_t> data_;
  mutable std::unique_ptr<TBitmap> bitmap_;
  mutable std::unique_ptr<TBitmap> mask_;
  mutable bool maskStale_ = true;
  std::unique_ptr<TGIFLocalColorMap> colorMap_;
  TImageDescriptor descriptor_;
  std::unique_ptr<TGIFExtensionList> extensions_;
  bool transparent_ = false;
  TGIFGraphicControlExtension* graphicControlExtension_ = nullptr;
};

class TGIFImageList : public TGIFList<TGIFSubImage> {
 public:
  explicit TGIFImageList(TGIFImage* image) : image_(image) {}
  ~TGIFImageList() { Clear(); }
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;

 private:
  TGIFImage* image_;
};

class TGIFTrailer : public TGIFItem {
 public:
  using TGIFItem::TGIFItem;
  void SaveToStream(TStream& stream) const override { WriteByte(stream, 0x3B); }
  void LoadFromStream(TStream& stream) override;
};

// Bits of the image's option word.
enum : uint16_t {
  goAsync = 0x0001,
  goTransparent = 0x0002,
  goAnimate = 0x0004,
  goLoop = 0x0008,
  goLoopContinously = 0x0010,
  goValidateCanvas = 0x0020,
  goDirectDraw = 0x0040,
  goClearOnLoop = 0x0080,
  goTile = 0x0100,
  goDither = 0x0200,
  goAutoDither = 0x0400,
};
inline constexpr uint16_t DefaultPaintOptions = 0x060F;

// Priorities of painter threads.
enum : int { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// Steps of TGIFImage::OptimizeFrames.
enum : uint8_t {
  ooCrop = 0x01,
  ooMerge = 0x02,
  ooCleanup = 0x04,
  ooColorMap = 0x08,
  ooReduceColors = 0x10
};

// Settings of every image made from now on (one set per process).
struct TGIFSettings {
  uint16_t PaintOptions = DefaultPaintOptions;
  int ReductionMethod = 6;
  int ReductionBits = 8;
  int DitherMode = 0;
  int Compression = 0;
  int AnimationSpeed = 100;
  int ThreadPriority = tpNormal;
  // Prepares every painter an image starts (the window system's clock, message handling and
  // synchronisation with the GUI thread).
  std::function<void(TGIFPainter&)> PainterSetup;
  // Handles the GUI thread's pending messages while it waits for a painter.
  std::function<void()> ProcessMessages;
  // The display shows at most 256 colours: frames are dithered where the options ask for it.
  bool PaletteDisplay = false;
  // Each frame's bitmap is built as soon as the frame is read.
  bool RenderOnLoad = false;
  // Images stored as picture data (WriteData) are optimised first, with every step.
  bool OptimizeOnSave = false;
};
TGIFSettings& GIFSettings();

class TGIFImage : public TGraphic {
 public:
  using TWarningEvent =
      std::function<void(const void* sender, int severity, const std::string& message)>;
  using TProgressEvent = std::function<void(const void* sender, TProgressStage stage, int percent,
                                            bool redraw, const std::string& message)>;

  TGIFImage();
  ~TGIFImage() override;
  TGIFImage(const TGIFImage&) = delete;
  TGIFImage& operator=(const TGIFImage&) = delete;

  void Clear();
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  // Stores the image as picture data: the file's bytes, made smaller first when the process
  // asks for it (OptimizeOnSave), which changes this image too.
  void WriteData(TStream& stream);
  void Assign(const TGIFImage& source);
  void Assign(const TGraphic* source) override;
  // A bitmap gets the first frame at the logical screen's size.
  void AssignTo(TGraphic& dest) const override;
  void Draw(TBitmap& canvas, const TRect& rect) const override;

  // The frame's index. A frame that belongs to another image is taken out of it first.
  int Add(std::unique_ptr<TGIFSubImage> frame);
  int Add(TGIFSubImage* frame);
  // A new frame imported from the graphic.
  int Add(const TGraphic& graphic);
  void SaveToClipboardFormat(TBitmap& bitmap) const override;

  bool Empty() const override { return frames_->Count() == 0; }
  int Width() const override { return header_->Width; }
  int Height() const override { return header_->Height; }
  void SetWidth(int value) override;
  void SetHeight(int value) override;
  int Version() const;
  int BitsPerPixel() const;
  int ColorResolution() const;

  TGIFHeader& Header() { return *header_; }
  const TGIFHeader& Header() const { return *header_; }
  TGIFImageList& Images() { return *frames_; }
  const TGIFImageList& Images() const { return *frames_; }
  TGIFGlobalColorMap& GlobalColorMap() const { return header_->ColorMap(); }

  // The first frame at the logical screen's size; nullptr without frames.
  const TBitmap* GetFirstFrameBitmap() const;
  // The global table, else the first frame's.
  std::vector<TRGBQuad> GetPalette() const;

  void Warning(const void* sender, int severity, const std::string& message) const;
  void Progress(const void* sender, TProgressStage stage, int percent, bool redraw,
                const std::string& message) const;
  // Something drawn from the image changed: the cached first-frame bitmap goes.
  void PaletteChanged() const { bitmap_.reset(); }
  void Changed() const { bitmap_.reset(); }

  // Makes the image smaller without changing what it shows; options are ooCrop, ooMerge,
  // ooCleanup, ooColorMap and ooReduceColors.
  void OptimizeFrames(uint8_t options, int reductionMethod = 0, int ditherMode = 0,
                      int reductionBits = 8);

  // Pixels allocated by the current load, against the per-image limit.
  void ReservePixels(uint64_t pixels);

  // Painters that play the image; Draw starts them, Clear and destruction stop them.
  void StopPainters() const;
  // Frames are shown dithered into the 216-colour cube.
  bool DoDither() const {
    return (PaintOptions & goDither) &&
           (!(PaintOptions & goAutoDither) || GIFSettings().PaletteDisplay);
  }
  // Held while frames are built or painted from a painter's thread.
  std::recursive_mutex& Lock() const { return lock_; }

  uint16_t PaintOptions = DefaultPaintOptions;
  int AnimationSpeed = 100;
  // Of the threads of asynchronous painters.
  int ThreadPriority = tpNormal;
  TColor BackgroundColor = clNone;
  std::function<void(TGIFPainter&)> OnAnimationStart, OnBeforeFrame, OnAfterFrame, OnLoopRestart,
      OnAnimationEnd;
  // How true-colour bitmaps become frames: 0 none (at most 256 colours), 6 the 216-colour cube.
  int ReductionMethod = 6;
  int DitherKind = 0;
  int ReductionColorBits = 8;
  // Pixels one load may allocate over all its frames; a caller that knows its images are
  // small can lower it.
  uint64_t PixelLimit = MaxImagePixels;
  int DataEncoding = 0;  // 0 LZW, 1 run-length
  TWarningEvent OnCodecWarning;
  TProgressEvent OnProgress;

 private:
  std::unique_ptr<TGIFHeader> header_;
  std::unique_ptr<TGIFImageList> frames_;
  mutable std::unique_ptr<TBitmap> bitmap_;
  mutable bool drawing_ = false;
  mutable std::recursive_mutex lock_;
  mutable std::mutex paintersLock_;
  mutable std::vector<std::unique_ptr<TGIFPainter>> painters_;  // asynchronous ones
  mutable std::vector<TGIFPainter*> running_;                   // every painter playing now
  mutable std::unique_ptr<TBitmap> animation_;  // what the painters of the image show
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  uint64_t reservedPixels_ = 0;
};

}  // namespace qx::gif
