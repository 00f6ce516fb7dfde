#pragma once
// The reference library, used as a black box through its API: the same GIF described as plain
// data, read and written by the reference, and built from our own object tree.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "image-codecs/gif/GIFImage.h"

namespace qx::gif::test {

struct RefExtension {
  int function;  // label of the first block, 0 for a continuation sub-block
  std::vector<uint8_t> bytes;
  bool operator==(const RefExtension&) const = default;
};

struct RefFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlace = false;
  std::vector<uint8_t> localMap;  // RGB triples
  std::vector<uint8_t> pixels;    // rows top to bottom
  std::vector<RefExtension> extensions;
  bool operator==(const RefFrame&) const = default;
};

struct RefGif {
  int width = 0, height = 0, background = 0, aspect = 0;
  std::vector<uint8_t> globalMap;
  std::vector<RefFrame> frames;
  std::vector<RefExtension> trailing;  // extensions after the last frame
  bool operator==(const RefGif&) const = default;
};

// False with the reference's error code when it refuses the data.
bool ReferenceDecode(const std::vector<uint8_t>& bytes, RefGif& out, int* error = nullptr);
std::vector<uint8_t> ReferenceEncode(const RefGif& gif);
RefGif Describe(const TGIFImage& image);

// A random GIF: table sizes 2..256, assorted widths, interlace, local tables, graphic
// control blocks with transparency and disposal, loops, comments, several frames.
RefGif RandomGif(std::mt19937& rng, int bits);

std::string Summary(const RefGif& a, const RefGif& b);

}  // namespace qx::gif::test
