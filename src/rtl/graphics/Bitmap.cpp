/*
 * Implements TBitmap's pixel work: the map between formats and bit counts, allocation within
 * kMaxBitmapBytes, packed pixel reads and writes, nearest-colour search, default palettes and
 * drawing through the draw helpers. Resizing and changing depth both move the current content into
 * a local bitmap, call Allocate to rebuild this one, then copy back what still fits. Allocate is
 * the one place that sets width_, height_, format_, stride_ and a zeroed bits_ together, so those
 * fields always agree. It also resets palette_ and alpha_, so every caller must restore them
 * afterwards.
 */
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "rtl/graphics/Graphics.h"

namespace qx {

// pfDevice counts as 24 bits, and so does any value outside the enumeration, through the return
// after the switch.
int BitsPerPixel(TPixelFormat format) {
  switch (format) {
    case pf1bit:
      return 1;
    case pf4bit:
      return 4;
    case pf8bit:
      return 8;
    case pf32bit:
      return 32;
    case pfDevice:
    case pf24bit:
      return 24;
  }
  return 24;
}

// Inverse of BitsPerPixel for the counts a file header can give; any other count (0, 2, 16, ...)
// gives pfDevice, which callers treat as unsupported.
TPixelFormat PixelFormatForBits(int bits) {
  switch (bits) {
    case 1:
      return pf1bit;
    case 4:
      return pf4bit;
    case 8:
      return pf8bit;
    case 24:
      return pf24bit;
    case 32:
      return pf32bit;
    default:
      return pfDevice;
  }
}

static bool IsPaletted(TPixelFormat format) {
  return format == pf1bit || format == pf4bit || format == pf8bit;
}

TBitmap::TBitmap(int width, int height, TPixelFormat format) {
  Allocate(width, height, format);
}

// Copying the base carries the transparent flag; the move assignment then takes everything else
// and empties other.
TBitmap::TBitmap(TBitmap&& other) noexcept : TGraphic(other) {
  *this = std::move(other);
}

// Self-move returns early because clearing other would wipe this bitmap. format_ and
// transparentColor_ are copied, so the source keeps its format while it is left 0 x 0 with no
// pixels, palette or alpha.
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this == &other) return *this;
  SetTransparent(other.Transparent());
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  format_ = other.format_;
  stride_ = std::exchange(other.stride_, 0);
  bits_ = std::move(other.bits_);
  other.bits_.clear();
  palette_ = std::move(other.palette_);
  other.palette_.clear();
  alpha_ = std::move(other.alpha_);
  other.alpha_.clear();
  transparentColor_ = other.transparentColor_;
  return *this;
}

void TBitmap::Allocate(int width, int height, TPixelFormat format) {
  if (format == pfDevice) format = pf24bit;
  if (width < 0 || height < 0) throw EOutOfResources("ビットマップの大きさが不正です");
  // Stride and size are computed in 64 bits before any narrowing; for example width 1000 at 24
  // bits gives stride 3000, and 1000 rows give 3,000,000 bytes, well under the limit.
  uint64_t stride = DibStride(static_cast<uint64_t>(width), qx::BitsPerPixel(format));
  uint64_t bytes = stride * static_cast<uint64_t>(height);
  if (bytes > kMaxBitmapBytes) throw EOutOfResources("ビットマップが大きすぎます");
  // Starting from a fresh buffer makes resize zero every byte, instead of keeping the old contents
  // in the leading part.
  bits_ = TPixelBuffer();
  bits_.resize(static_cast<size_t>(bytes));
  width_ = width;
  height_ = height;
  format_ = format;
  stride_ = static_cast<size_t>(stride);
  palette_.clear();
  alpha_.clear();
  // A new paletted bitmap always gets its depth's default palette, so its zeroed pixels (index 0)
  // read as the palette's first colour.
  if (IsPaletted(format)) palette_ = DefaultPalette(format);
}

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  TBitmap old(std::move(*this));
  // Allocate installs a default palette, and the next line replaces it with the old one, since the
  // format is unchanged.
  Allocate(width, height, old.format_);
  palette_ = old.palette_;
  transparentColor_ = old.transparentColor_;
  SetTransparent(old.Transparent());
  int rows = std::min(height_, old.height_);
  // Rows are copied byte for byte up to the shorter stride, which works because both bitmaps share
  // one format. Bytes beyond the copy stay zero.
  size_t rowBytes = std::min(stride_, old.stride_);
  // Bytes of a last partial pixel past the narrower width are padding in one of the two.
  for (int y = 0; y < rows; ++y) std::memcpy(ScanLine(y), old.ScanLine(y), rowBytes);
  // Allocate dropped the alpha plane, so it is rebuilt only when the old bitmap had one; columns
  // past the old width stay opaque (255).
  if (old.HasAlpha()) {
    SetHasAlpha(true);
    int cols = std::min(width_, old.width_);
    for (int y = 0; y < rows; ++y)
      std::memcpy(AlphaLine(y), old.AlphaLine(y), static_cast<size_t>(cols));
  }
}

void TBitmap::SetPalette(std::vector<TRGBQuad> palette) {
  // The limit is 2, 16 or 256 for paletted formats and 256 for true colour; a longer palette is
  // cut, while a shorter one is kept, and indices past its end read as clBlack.
  size_t limit = IsPaletted(format_) ? (size_t{1} << BitsPerPixel()) : 256;
  if (palette.size() > limit) palette.resize(limit);
  palette_ = std::move(palette);
}

// Turning alpha on keeps an existing plane and only creates a new all-255 one of width_ * height_
// bytes when there is none.
void TBitmap::SetHasAlpha(bool value) {
  if (!value) {
    alpha_.clear();
    alpha_.shrink_to_fit();
  } else if (alpha_.empty()) {
    alpha_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 255);
  }
}

// Pixels are packed most significant bits first: at 1 bit, x = 10 reads byte 1, bit 5; at 4 bits,
// even x is the high nibble.
int TBitmap::PixelIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !IsPaletted(format_)) return 0;
  const uint8_t* row = ScanLine(y);
  switch (format_) {
    case pf1bit:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case pf4bit:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default:
      return row[x];
  }
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  if (IsPaletted(format_)) {
    size_t i = static_cast<size_t>(PixelIndex(x, y));
    return i < palette_.size() ? palette_[i].ToColor() : clBlack;
  }
  // True-colour pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored.
  const uint8_t* p = ScanLine(y) + static_cast<size_t>(x) * (format_ == pf32bit ? 4 : 3);
  return RGBToColor(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* row = ScanLine(y);
  switch (format_) {
    case pf1bit:
    case pf4bit:
    case pf8bit: {
      // An empty palette gives -1, which is clamped so index 0 is written.
      int index = std::max(0, NearestPaletteIndex(palette_, color));
      if (format_ == pf8bit) {
        row[x] = static_cast<uint8_t>(index);
      } else if (format_ == pf4bit) {
        int shift = (x & 1) ? 0 : 4;
        // Clears the pixel's nibble, then ORs the index in; the 1-bit branch does the same with a
        // single bit.
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(15 << shift)) | (index << shift));
      } else {
        int shift = 7 - (x & 7);
        row[x >> 3] = static_cast<uint8_t>((row[x >> 3] & ~(1 << shift)) | (index << shift));
      }
      break;
    }
    default: {
      // The fourth byte of a 32-bit pixel is left as it was.
      uint8_t* p = row + static_cast<size_t>(x) * (format_ == pf32bit ? 4 : 3);
      p[0] = ColorBlue(color);
      p[1] = ColorGreen(color);
      p[2] = ColorRed(color);
      break;
    }
  }
}

TColor TBitmap::TransparentColor() const {
  // clDefault marks the colour as unset; the bottom-left pixel is then row height_ - 1 in
  // top-based numbering, and an empty bitmap gives clBlack.
  if (transparentColor_ != clDefault) return transparentColor_;
  return height_ > 0 ? Pixel(0, height_ - 1) : clBlack;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pfDevice) format = pf24bit;
  if (format == format_) return;
  TBitmap old(std::move(*this));
  Allocate(old.width_, old.height_, format);
  transparentColor_ = old.transparentColor_;
  SetTransparent(old.Transparent());
  // The size is unchanged, so the old alpha plane fits as it is.
  alpha_ = std::move(old.alpha_);
  if (IsPaletted(format)) {
    // Indices that the new depth can still hold keep their colours.
    if (IsPaletted(old.format_) && old.BitsPerPixel() <= BitsPerPixel()) {
      palette_ = old.palette_;
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
          int i = old.PixelIndex(x, y);
          uint8_t* row = ScanLine(y);
          if (format == pf8bit)
            row[x] = static_cast<uint8_t>(i);
          else if (format == pf4bit)
            row[x >> 1] |= static_cast<uint8_t>(i << ((x & 1) ? 0 : 4));
          else
            row[x >> 3] |= static_cast<uint8_t>(i << (7 - (x & 7)));
        }
      return;
    }
    // Otherwise colours are matched against the default palette that Allocate installed. The cache
    // makes each distinct colour search the palette only once.
    std::unordered_map<TColor, int> cache;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        TColor c = old.Pixel(x, y);
        auto it = cache.find(c);
        if (it == cache.end()) it = cache.emplace(c, NearestPaletteIndex(palette_, c)).first;
        uint8_t* row = ScanLine(y);
        int i = it->second;
        if (format == pf8bit)
          row[x] = static_cast<uint8_t>(i);
        else if (format == pf4bit)
          row[x >> 1] |= static_cast<uint8_t>(i << ((x & 1) ? 0 : 4));
        else
          row[x >> 3] |= static_cast<uint8_t>(i << (7 - (x & 7)));
      }
    return;
  }
  int bytes = format == pf32bit ? 4 : 3;
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = ScanLine(y);
    if (!IsPaletted(old.format_)) {
      int oldBytes = old.format_ == pf32bit ? 4 : 3;
      const uint8_t* src = old.ScanLine(y);
      // Only blue, green and red are copied, so a 32-bit target's fourth byte stays zero.
      for (int x = 0; x < width_; ++x) std::memcpy(row + x * bytes, src + x * oldBytes, 3);
    } else {
      // A paletted source is resolved through its own palette.
      for (int x = 0; x < width_; ++x) {
        TColor c = old.Pixel(x, y);
        uint8_t* p = row + x * bytes;
        p[0] = ColorBlue(c);
        p[1] = ColorGreen(c);
        p[2] = ColorRed(c);
      }
    }
  }
}

int NearestPaletteIndex(const std::vector<TRGBQuad>& palette, TColor color) {
  int best = -1;
  int bestDistance = 0;
  int r = ColorRed(color), g = ColorGreen(color), b = ColorBlue(color);
  for (size_t i = 0; i < palette.size(); ++i) {
    int dr = palette[i].Red - r, dg = palette[i].Green - g, db = palette[i].Blue - b;
    int d = dr * dr + dg * dg + db * db;
    // Strict < keeps the lowest index on a tie; an exact match (d == 0) stops the search.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return best;
}

std::vector<TRGBQuad> DefaultPalette(TPixelFormat format) {
  std::vector<TRGBQuad> p;
  auto add = [&p](int r, int g, int b) {
    p.push_back({static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0});
  };
  switch (format) {
    case pf1bit:
      add(0, 0, 0);
      add(255, 255, 255);
      break;
    case pf4bit: {
      static const int k16[16][3] = {
          {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
          {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
          {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
          {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
      for (const auto& c : k16) add(c[0], c[1], c[2]);
      break;
    }
    case pf8bit:
      // 216 cube entries in steps of 51 (0 to 255), followed by 40 greys, for 256 entries in all.
      for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
          for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
      // Greys between the cube's steps, so that grey images reduce without banding.
      for (int i = 0; i < 40; ++i) {
        // v is 0 at i = 0, 7 at i = 1 and 255 at i = 39, so black and white repeat cube entries.
        int v = (i * 255 + 19) / 39;
        add(v, v, v);
      }
      break;
    default:
      break;
  }
  return p;
}

// Null empties the bitmap rather than throwing as the base does; another bitmap is copied whole,
// including palette, alpha and transparency; any other class goes to the base, which asks the
// source's AssignTo.
void TBitmap::Assign(const TGraphic* source) {
  if (source == nullptr) {
    *this = TBitmap();
    return;
  }
  if (auto bitmap = dynamic_cast<const TBitmap*>(source)) {
    if (bitmap != this) *this = *bitmap;
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::Draw(TBitmap& canvas, const TRect& rect) const {
  if (Empty()) return;
  // An alpha plane takes precedence over the Transparent flag.
  if (HasAlpha()) {
    draw::Blend(canvas, rect, *this, [this](int x, int y) { return AlphaLine(y)[x]; });
  } else if (Transparent()) {
    draw::CopyTransparent(canvas, rect, *this, TransparentColor());
  } else {
    draw::Copy(canvas, rect, *this);
  }
}

}  // namespace qx
