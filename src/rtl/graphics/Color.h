// Colours as the window system stores them, the one colour type of the whole program: an RGB
// colour is 0x00BBGGRR; a negative value names a system colour (0x80000000 + its index) that is
// resolved when drawn. Settings files store these values as signed decimal numbers.
#pragma once

#include <cstdint>

namespace qx {

using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
// "No colour": never a real pixel value, so it can mark an unset colour (an element then uses
// its own, a bitmap has no transparent colour).
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int Index) {
  return static_cast<TColor>(0x80000000u + static_cast<uint32_t>(Index));
}
constexpr bool IsSystemColor(TColor C) {
  return C < 0;
}

constexpr TColor RGBToColor(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr uint8_t ColorRed(TColor c) {
  return static_cast<uint8_t>(c);
}
constexpr uint8_t ColorGreen(TColor c) {
  return static_cast<uint8_t>(c >> 8);
}
constexpr uint8_t ColorBlue(TColor c) {
  return static_cast<uint8_t>(c >> 16);
}

// A palette slot in device-independent layout (blue first), as the window system's RGBQUAD.
struct TRGBQuad {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
  uint8_t Reserved = 0;

  constexpr TColor ToColor() const { return RGBToColor(Red, Green, Blue); }
  static constexpr TRGBQuad FromColor(TColor c) {
    return {ColorBlue(c), ColorGreen(c), ColorRed(c), 0};
  }
  friend constexpr bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  // Left <= Right and Top <= Bottom, whichever way the corners were given.
  constexpr TRect Normalized() const {
    TRect r = *this;
    if (r.Left > r.Right) {
      int32_t t = r.Left;
      r.Left = r.Right;
      r.Right = t;
    }
    if (r.Top > r.Bottom) {
      int32_t t = r.Top;
      r.Top = r.Bottom;
      r.Bottom = t;
    }
    return r;
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace qx
