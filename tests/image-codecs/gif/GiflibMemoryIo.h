#pragma once
// giflib reads and writes through callbacks; these keep a file in memory, for the reference
// decodes of the tests and the benchmark.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qx::gif::test {

struct GiflibMemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};

// UserData: a GiflibMemoryReader.
inline int GiflibReadFromMemory(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<GiflibMemoryReader*>(gif->UserData);
  const size_t n = std::min(size_t(len), r->bytes->size() - r->pos);
  std::memcpy(buf, r->bytes->data() + r->pos, n);
  r->pos += n;
  return int(n);
}

// UserData: the std::vector<uint8_t> that receives the file.
inline int GiflibWriteToMemory(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

}  // namespace qx::gif::test
