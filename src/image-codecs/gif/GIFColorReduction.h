#pragma once
// Mapping true colour onto at most 256 colours: colour look-ups, error-diffusion ditherers,
// the octree quantizer, and the reduction of a whole bitmap.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "rtl/graphics/Graphics.h"

namespace qx::gif {

class TColorLookup {
 public:
  virtual ~TColorLookup() = default;
  // The palette index for (r, g, b); the chosen entry's colour comes back in the out-values.
  virtual int Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG,
                     uint8_t& outB) = 0;
  int Colors = 0;
};

// Nearest entry of a palette by |dR| + |dG| + |dB|, remembered per 5-5-5 colour.
class TFastColorLookup : public TColorLookup {
 public:
  explicit TFastColorLookup(const std::vector<TRGBQuad>& palette);
  int Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG, uint8_t& outB) override;

 private:
  std::vector<TRGBQuad> palette_;
  std::vector<uint16_t> cache_;
};

// The 216-colour cube.
class TNetscapeColorLookup : public TColorLookup {
 public:
  TNetscapeColorLookup() { Colors = 216; }
  int Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG, uint8_t& outB) override;
};

class TGrayScaleLookup : public TColorLookup {
 public:
  TGrayScaleLookup() { Colors = 256; }
  int Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG, uint8_t& outB) override;
};

class TMonochromeLookup : public TColorLookup {
 public:
  TMonochromeLookup() { Colors = 2; }
  int Lookup(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG, uint8_t& outB) override;
};

// Nearest colour without diffusion; rows are walked in serpentine order.
class TDitherEngine {
 public:
  TDitherEngine(int width, TColorLookup& lookup) : width_(width), lookup_(lookup) {}
  virtual ~TDitherEngine() = default;
  virtual int Dither(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG, uint8_t& outB);
  virtual void NextLine();
  // Passes over a pixel that is not drawn (transparent), spreading no error from it.
  virtual void Skip() { column_ += direction_; }
  int Direction() const { return direction_; }
  int Column() const { return column_; }

 protected:
  int width_;
  TColorLookup& lookup_;
  int direction_ = 1;
  int column_ = 0;
};

// One weight of a kernel: rows below, columns ahead in the walking direction.
struct TKernelWeight {
  int row, column, weight;
};

// Error diffusion by a kernel; the error rows keep a margin of 3 columns on each side.
class TErrorDiffusionDitherer : public TDitherEngine {
 public:
  TErrorDiffusionDitherer(int width, TColorLookup& lookup, std::vector<TKernelWeight> kernel,
                          int divisor);
  int Dither(uint8_t r, uint8_t g, uint8_t b, uint8_t& outR, uint8_t& outG, uint8_t& outB) override;
  void NextLine() override;

 private:
  std::vector<TKernelWeight> kernel_;
  int divisor_;
  int rows_;
  std::vector<std::vector<std::array<int, 3>>> errors_;  // [row][column + 3][channel]
};

// Dither modes 1 to 6: Floyd-Steinberg, Stucki, Sierra, JaJuNi, SteveArche, Burkes; 0 is the
// plain engine. nullptr for any other mode.
std::unique_ptr<TDitherEngine> CreateDitherer(int mode, int width, TColorLookup& lookup);

// Palettes: the 216-colour cube, 256 greys, black and white, 4 greys, the 20 colours of the
// system's default palette, the halftone palette (the 20 system colours and the cube).
std::vector<TRGBQuad> NetscapePalette();
std::vector<TRGBQuad> GrayScalePalette();
std::vector<TRGBQuad> MonochromePalette();
std::vector<TRGBQuad> Gray4Palette();
std::vector<TRGBQuad> DefaultSystemPalette();
std::vector<TRGBQuad> HalftonePalette();

// An optimised palette of count colours from the octree of the bitmap's colours; with
// reserveSystemColors, 256 entries of which the first and last 10 are the system's.
std::vector<TRGBQuad> CreateOctreePalette(const TBitmap& bitmap, int count, int colorBits,
                                          bool reserveSystemColors);

// The bitmap reduced to an 8-bit palette bitmap. Method 0 a 24-bit copy; 1 default palette,
// 2 halftone, 3 four greys, 4 black and white, 5 256 greys, 6 the cube, 7 octree of
// 2^reductionBits colours, 8 octree with the system colours, 9 the custom palette. An unknown
// method or dither mode gives an empty bitmap.
std::unique_ptr<TBitmap> ReduceBitmapColors(const TBitmap& bitmap, int method, int ditherMode,
                                            int reductionBits,
                                            const std::vector<TRGBQuad>* customPalette);

}  // namespace qx::gif
