/*
 * Builds GIF byte streams for the tests. Bytes writes the screen descriptor, the image descriptor
 * and the graphic control extension, with generated colour tables. PackCodes packs LZW codes into
 * sub-blocks, and PackLiterals adds clear codes often enough that every pixel goes in as a
 * literal. Load and Save pass an image through a memory stream, and Load turns a GIFException into
 * its message.
 */
#include "GifTestUtil.h"

#include <algorithm>

namespace qx::gif::test {

Bytes& Bytes::screen(int w, int h, int sizeCode, bool global, const char* version) {
  // The packed byte holds 0x80 for a global table, 0x70 for the colour resolution, then the size
  // code; background index and aspect ratio are written as zeros.
  str(version).u16(w).u16(h).u8((global ? 0x80 : 0) | 0x70 | sizeCode).u8(0).u8(0);
  if (global) {
    // Size code k means 2 << k entries on a grey ramp: code 1 gives 0, 85, 170, 255.
    const int n = 2 << sizeCode;
    for (int i = 0; i < n; ++i) u8(i * 255 / (n - 1)).u8(i * 255 / (n - 1)).u8(i * 255 / (n - 1));
  }
  return *this;
}

Bytes& Bytes::image(int left, int top, int w, int h, bool interlaced, int localSizeCode) {
  u8(0x2C).u16(left).u16(top).u16(w).u16(h);
  u8((interlaced ? 0x40 : 0) | (localSizeCode >= 0 ? 0x80 | localSizeCode : 0));
  if (localSizeCode >= 0) {
    const int n = 2 << localSizeCode;
    // Local entries are (255 - ramp, i, 7), so a size-code-0 table holds (255, 0, 7) and (0, 1,
    // 7).
    for (int i = 0; i < n; ++i) u8(255 - i * 255 / (n - 1)).u8(i).u8(7);
  }
  return *this;
}

Bytes& Bytes::gce(int disposal, int delay, int transparent) {
  // Disposal is shifted up two bits in the packed byte and bit 0 flags a transparent index; index
  // 0 is written when none is given.
  return u8(0x21)
      .u8(0xF9)
      .u8(4)
      .u8((disposal << 2) | (transparent >= 0 ? 1 : 0))
      .u16(delay)
      .u8(transparent >= 0 ? transparent : 0)
      .u8(0);
}

std::vector<uint8_t> PackCodes(int minCodeSize, const std::vector<int>& codes, int blockSize,
                               bool terminator) {
  const int clear = 1 << minCodeSize;
  // Width and growth follow the decoder's table: codes start at minCodeSize + 1 bits and gain a
  // bit when the next free slot reaches widenLimit, stopping at 12 bits once slot 4096 is reached.
  int width = minCodeSize + 1, nextSlot = clear + 2, widenLimit = 2 * clear;
  bool first = true;
  std::vector<uint8_t> packed;
  uint32_t acc = 0;
  int bits = 0;
  for (int code : codes) {
    // Codes go in least significant bit first, and each whole byte is flushed as soon as eight
    // bits are ready.
    acc |= uint32_t(code) << bits;
    bits += width;
    while (bits >= 8) {
      packed.push_back(uint8_t(acc));
      acc >>= 8;
      bits -= 8;
    }
    // The table state moves only after the code is written, so a widening applies from the
    // following code; the first code after a clear adds no slot.
    if (code == clear) {
      width = minCodeSize + 1;
      nextSlot = clear + 2;
      widenLimit = 2 * clear;
      first = true;
    } else if (first) {
      first = false;
    } else if (nextSlot < 4096) {
      ++nextSlot;
      if (nextSlot >= widenLimit && widenLimit <= 4095) {
        widenLimit *= 2;
        ++width;
      }
    }
  }
  if (bits > 0) packed.push_back(uint8_t(acc));
  std::vector<uint8_t> out{uint8_t(minCodeSize)};
  // After the leading code-size byte, each run of at most blockSize bytes is prefixed by its
  // length; terminator adds the empty sub-block that ends the data.
  for (size_t at = 0; at < packed.size(); at += size_t(blockSize)) {
    const size_t n = std::min(packed.size() - at, size_t(blockSize));
    out.push_back(uint8_t(n));
    out.insert(out.end(), packed.begin() + long(at), packed.begin() + long(at + n));
  }
  if (terminator) out.push_back(0);
  return out;
}

std::vector<uint8_t> PackLiterals(int minCodeSize, const std::vector<uint8_t>& pixels,
                                  int blockSize) {
  const int clear = 1 << minCodeSize;
  std::vector<int> codes{clear};
  int sinceClear = 0;
  for (uint8_t p : pixels) {
    // The table widens once the next slot reaches 2 x clear; clear before the k-th code
    // would make that happen (first code adds no slot).
    if (sinceClear > 0 && clear + 2 + sinceClear >= 2 * clear) {
      codes.push_back(clear);
      sinceClear = 0;
    }
    codes.push_back(p);
    ++sinceClear;
  }
  // The end code clear + 1 closes the stream.
  codes.push_back(clear + 1);
  return PackCodes(minCodeSize, codes, blockSize);
}

bool WarningLog::Has(const std::string& m) const {
  return std::find(list.begin(), list.end(), m) != list.end();
}

std::string Load(TGIFImage& image, const std::vector<uint8_t>& bytes) {
  TMemoryStream s(bytes);
  try {
    image.LoadFromStream(s);
  } catch (const GIFException& e) {
    // Only GIFException becomes a message; success returns the empty string the tests compare
    // against.
    return e.what();
  }
  return "";
}

std::vector<uint8_t> Save(TGIFImage& image) {
  TMemoryStream s;
  image.SaveToStream(s);
  return s.Bytes();
}

}  // namespace qx::gif::test
