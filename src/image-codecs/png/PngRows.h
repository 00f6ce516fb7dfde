// Row geometry and filters shared by the PNG decoder and encoder.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace qx {

namespace png {

// Adam7 passes: starting row and column, row and column increments.
struct Adam7Pass {
  uint32_t row, column, rowStep, columnStep;
};
constexpr Adam7Pass kAdam7[7] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                 {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};

inline uint32_t PassColumns(uint32_t width, const Adam7Pass& p) {
  return width > p.column ? (width - p.column + p.columnStep - 1) / p.columnStep : 0;
}

inline int Channels(uint8_t colorType) {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// Bytes of w pixels without the filter byte, in 64 bits: 65535 pixels of 64 bits overflow 32.
inline uint64_t RowBytes(uint8_t colorType, uint8_t depth, uint64_t w) {
  return (w * static_cast<uint64_t>(Channels(colorType)) * depth + 7) / 8;
}

// Bytes of one complete pixel, at least 1: the distance the filters look back.
inline int FilterOffset(uint8_t colorType, uint8_t depth) {
  int bytes = Channels(colorType) * depth / 8;
  return bytes < 1 ? 1 : bytes;
}

// The predictor nearest to left + above - upper-left; ties prefer left, then above.
inline uint8_t Paeth(int a, int b, int c) {
  int p = b - c, q = a - c;
  int pa = p < 0 ? -p : p, pb = q < 0 ? -q : q, pc = p + q < 0 ? -(p + q) : p + q;
  int best = a;
  if (pb < pa) {
    pa = pb;
    best = b;
  }
  return static_cast<uint8_t>(pc < pa ? c : best);
}

}  // namespace png

}  // namespace qx
