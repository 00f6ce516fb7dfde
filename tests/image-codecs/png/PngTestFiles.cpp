/*
 * Builds PNG byte streams for the tests and takes them apart again. Be32 and Join assemble bytes,
 * Chunk wraps a type and payload with length and CRC, and Png joins signature, IHDR, the extra
 * chunks, one deflated IDAT and IEND. Load and Save run the program's codec over in-memory
 * streams. IdatData and ChunkNames walk a saved file chunk by chunk to recover its inflated image
 * data and its chunk order.
 */
#include "PngTestFiles.h"

#include <zlib.h>

#include <stdexcept>

namespace qx {

namespace pngtest {

// Big-endian, as every PNG integer is: 0x01020304 gives the bytes 1, 2, 3, 4.
Bytes Be32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Chunk(const std::string& name, const Bytes& data) {
  Bytes body(name.begin(), name.end());
  body.insert(body.end(), data.begin(), data.end());
  // The CRC covers the chunk type and the data but not the length, so it is computed over body
  // before the length is put in front.
  uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
  return Join({Be32(static_cast<uint32_t>(data.size())), body, Be32(crc)});
}

Bytes Ihdr(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, uint8_t interlace,
           uint8_t compression) {
  // The payload is width, height, depth, colour type, compression, filter method (fixed at 0) and
  // interlace.
  return Chunk("IHDR",
               Join({Be32(width), Be32(height), {depth, colorType, compression, 0, interlace}}));
}

Bytes Deflate(const Bytes& raw, int level) {
  // compressBound gives the worst-case output size, so a single compress2 call is enough; the
  // buffer is then shrunk to the size actually written.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK)
    throw std::runtime_error("compress2");
  out.resize(size);
  return out;
}

Bytes Png(const Bytes& ihdr, const std::vector<Bytes>& before, const Bytes& raw,
          const std::vector<Bytes>& after) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  out =
      Join({out, ihdr, Join(before), Chunk("IDAT", Deflate(raw)), Join(after), Chunk("IEND", {})});
  return out;
}

void Load(TPNGObject& png, const Bytes& bytes) {
  TByteViewStream s(bytes.data(), bytes.size());
  png.LoadFromStream(s);
}

Bytes Save(const TPNGObject& png) {
  TMemoryStream s;
  png.SaveToStream(s);
  return s.Bytes();
}

namespace {
template <class F>
void ForEachChunk(const Bytes& file, F f) {
  // Starts after the 8-byte signature. Each chunk takes 12 bytes of length, type and CRC plus its
  // data, and the loop stops once fewer than 12 bytes remain.
  size_t at = 8;
  while (at + 12 <= file.size()) {
    uint32_t n =
        (uint32_t{file[at]} << 24) | (file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3];
    f(std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                  file.begin() + static_cast<std::ptrdiff_t>(at + 8)),
      file.data() + at + 8, n);
    // The callback gets the type, a pointer to the data and the declared length; the CRC is not
    // checked.
    at += 12 + n;
  }
}
}  // namespace

Bytes IdatData(const Bytes& file, std::vector<uint32_t>* sizes) {
  Bytes z;
  // All IDAT payloads are joined before inflating, because one zlib stream runs across the chunks.
  ForEachChunk(file, [&](const std::string& name, const uint8_t* data, uint32_t n) {
    if (name != "IDAT") return;
    z.insert(z.end(), data, data + n);
    if (sizes) sizes->push_back(n);
  });
  Bytes out(1 << 16);
  z_stream s{};
  inflateInit(&s);
  s.next_in = z.data();
  s.avail_in = static_cast<uInt>(z.size());
  Bytes result;
  int r;
  // Inflates in 64 KiB pieces while inflate returns Z_OK. Only Z_STREAM_END counts as a finished
  // stream, so truncated or corrupt data throws.
  do {
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    r = inflate(&s, Z_NO_FLUSH);
    result.insert(result.end(), out.data(), out.data() + (out.size() - s.avail_out));
  } while (r == Z_OK);
  inflateEnd(&s);
  if (r != Z_STREAM_END) throw std::runtime_error("IDAT data is no complete zlib stream");
  return result;
}

std::vector<std::string> ChunkNames(const Bytes& file) {
  std::vector<std::string> names;
  ForEachChunk(file,
               [&](const std::string& name, const uint8_t*, uint32_t) { names.push_back(name); });
  return names;
}

}  // namespace pngtest

}  // namespace qx
