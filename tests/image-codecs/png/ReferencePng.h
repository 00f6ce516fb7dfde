// The reference decoder for the tests: what a PNG file holds, read with libpng, and what the
// program's storage must show for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/graphics/Color.h"

namespace qx {

struct ReferenceImage {
  uint32_t width = 0, height = 0;
  int colorType = 0, depth = 0, interlace = 0;
  // Samples per pixel and channel, unscaled (depth bits, 16-bit as read).
  std::vector<uint16_t> samples;
  std::vector<uint8_t> palette;  // R, G, B
  std::vector<uint8_t> trnsAlpha;
  bool hasTrns = false;
  uint16_t trnsGrey = 0, trnsRed = 0, trnsGreen = 0, trnsBlue = 0;
  bool hasGamma = false;
  uint32_t gamma = 0;  // x 100000

  int Channels() const;
  uint16_t Sample(uint32_t x, uint32_t y, int channel) const {
    return samples[(size_t{y} * width + x) * Channels() + channel];
  }
  // Colour and alpha of a pixel in the program's storage: 16-bit samples by their high byte,
  // low depths scaled to 0..255, the gamma table of the gAMA chunk applied to colour.
  TColor ExpectedColor(uint32_t x, uint32_t y) const;
  uint8_t ExpectedAlpha(uint32_t x, uint32_t y) const;
  uint8_t Gamma(uint8_t v) const;
};

// Reads a file with libpng; throws std::runtime_error when libpng refuses it.
ReferenceImage ReadReference(const std::vector<uint8_t>& bytes);

}  // namespace qx
