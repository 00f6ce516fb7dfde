// The ".bmp" file layout of TBitmap: file header, 40-byte information header, palette, rows
// bottom-up. Only uncompressed files are read: the program itself writes no other kind.
#include <cstring>

#include "rtl/graphics/Graphics.h"

namespace qx {

namespace {

// Little-endian read; the top byte is widened to uint32_t before the shift by 24.
uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

[[noreturn]] void Invalid() {
  throw EInvalidGraphic("ビットマップ画像が不正です");
}

}  // namespace

// Positions are taken relative to start, so the bitmap may sit in the middle of a stream.
// Everything is read into result and moved into this bitmap only at the end, so any Invalid()
// leaves this bitmap unchanged.
void TBitmap::LoadFromStream(TStream& stream) {
  uint8_t file[14];
  uint8_t info[40];
  int64_t start = stream.Position();
  if (stream.Read(file, 14) != 14 || file[0] != 'B' || file[1] != 'M') Invalid();
  if (stream.Read(info, 40) != 40) Invalid();
  uint32_t infoSize = Le32(info);
  int32_t width = static_cast<int32_t>(Le32(info + 4));
  int32_t height = static_cast<int32_t>(Le32(info + 8));
  int bits = Le16(info + 14);
  uint32_t compression = Le32(info + 16);
  uint32_t used = Le32(info + 32);
  TPixelFormat format = PixelFormatForBits(bits);
  // INT32_MIN is refused because negating it for a top-down file cannot be represented.
  if (infoSize < 40 || format == pfDevice || compression != 0 || width <= 0 || height == 0 ||
      height == INT32_MIN)
    Invalid();
  bool topDown = height < 0;
  if (topDown) height = -height;
  // A header may claim any size: the rows must be there before storage is made for them.
  if (DibStride(static_cast<uint64_t>(width), bits) * static_cast<uint64_t>(height) >
      static_cast<uint64_t>(stream.Size() - stream.Position()))
    Invalid();
  TBitmap result;
  result.Allocate(width, height, format);
  // The palette follows the information header at whatever size it declares; a 108-byte header
  // puts it at start + 122.
  stream.Seek(start + 14 + infoSize, TSeekOrigin::Beginning);
  if (bits <= 8) {
    // A colour count of 0, or one larger than the depth holds, means the full table: an 8-bit file
    // then reads 256 entries, 1024 bytes.
    uint32_t count = used == 0 || used > (1u << bits) ? (1u << bits) : used;
    std::vector<TRGBQuad> palette(count);
    if (stream.Read(palette.data(), count * 4) != static_cast<int64_t>(count) * 4) Invalid();
    // The file's entries match TRGBQuad's blue-green-red-reserved layout byte for byte.
    for (auto& q : palette) q.Reserved = 0;
    result.SetPalette(std::move(palette));
  }
  uint32_t offset = Le32(file + 10);
  // With an offset of 0, the rows are read straight after the palette.
  if (offset != 0) stream.Seek(start + offset, TSeekOrigin::Beginning);
  for (int i = 0; i < height; ++i) {
    // With a positive height the file stores the bottom row first, so file row i is top-based row
    // height - 1 - i.
    int y = topDown ? i : height - 1 - i;
    if (stream.Read(result.ScanLine(y), static_cast<int64_t>(result.Stride())) !=
        static_cast<int64_t>(result.Stride()))
      Invalid();
  }
  *this = std::move(result);
}

// The height is written positive, so the rows are bottom-up, the same order bits_ holds them in,
// and the whole buffer goes out in one write. The compression field stays zero, and the palette
// size is written as the colour count.
void TBitmap::SaveToStream(TStream& stream) const {
  size_t paletteBytes = palette_.size() * 4;
  uint8_t head[54] = {};
  head[0] = 'B';
  head[1] = 'M';
  // File size is the 54 header bytes plus the palette and pixel bytes; offset 10 points just past
  // the palette.
  Put32(head + 2, static_cast<uint32_t>(54 + paletteBytes + bits_.size()));
  Put32(head + 10, static_cast<uint32_t>(54 + paletteBytes));
  Put32(head + 14, 40);
  Put32(head + 18, static_cast<uint32_t>(width_));
  Put32(head + 22, static_cast<uint32_t>(height_));
  Put16(head + 26, 1);
  Put16(head + 28, static_cast<uint16_t>(BitsPerPixel()));
  Put32(head + 34, static_cast<uint32_t>(bits_.size()));
  Put32(head + 46, static_cast<uint32_t>(palette_.size()));
  stream.WriteBuffer(head, sizeof head);
  stream.WriteBuffer(palette_.data(), static_cast<int64_t>(paletteBytes));
  stream.WriteBuffer(bits_.data(), static_cast<int64_t>(bits_.size()));
}

}  // namespace qx
