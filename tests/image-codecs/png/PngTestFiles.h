// Builds small PNG files in memory for the tests: valid ones and deliberately broken ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image-codecs/png/pngimage.h"

namespace qx {

namespace pngtest {

using Bytes = std::vector<uint8_t>;

Bytes Chunk(const std::string& name, const Bytes& data);
Bytes Ihdr(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, uint8_t interlace = 0,
           uint8_t compression = 0);
// A zlib stream of the given filtered rows (each row starts with its filter byte).
Bytes Deflate(const Bytes& raw, int level = 9);
// Signature, IHDR, the chunks in between, one IDAT of raw and IEND.
Bytes Png(const Bytes& ihdr, const std::vector<Bytes>& before, const Bytes& raw,
          const std::vector<Bytes>& after = {});
Bytes Join(const std::vector<Bytes>& parts);
Bytes Be32(uint32_t v);

// Loads bytes into png; the exception, if any, propagates.
void Load(TPNGObject& png, const Bytes& bytes);
Bytes Save(const TPNGObject& png);
// Inflated contents of all IDAT chunks of a file, and the data sizes of those chunks.
Bytes IdatData(const Bytes& file, std::vector<uint32_t>* sizes = nullptr);
// Names of the chunks in a file, in order.
std::vector<std::string> ChunkNames(const Bytes& file);

}  // namespace pngtest

}  // namespace qx
