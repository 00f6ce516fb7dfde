/*
 * Reads ".ico" data into TIconObj images and composes each one on its background colour.
 * LoadFromBytes checks the header and the entry table, then for each entry checks that the
 * palette, colour bits and mask fit inside the data. It splits 32-bit pixels into 24-bit colour
 * plus an alpha plane. Reading stops at the first bad entry. GetBitmap later turns the stored
 * rows, bottom-up and padded, into a 24-bit bitmap.
 */
#include "memo-store/IconFuncs.h"

#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

// Icon files store numbers little-endian: the byte at p[0] is the lowest.
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The sizes of the file header, one directory entry and the BITMAPINFOHEADER that starts each
// image.
constexpr size_t kHeaderSize = 6, kEntrySize = 16, kInfoHeaderSize = 40;
constexpr int kMaxIconSide = 128;

size_t RowSize(int width, int bits) {
  return static_cast<size_t>(DibStride(static_cast<uint64_t>(width), bits));
}

bool SupportedBits(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// The palette index of pixel x in a row of 1-, 4- or 8-bit pixels, most significant bits first.
int IndexAt(const uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      // With 4 bits, pixel 2 is the high nibble of row[1] and pixel 3 is the low nibble.
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default:
      return row[x];
  }
}

uint8_t Over(uint8_t background, uint8_t colour, uint8_t alpha) {
  // The arithmetic is done in int and truncates toward zero: background 200, colour 100 and alpha
  // 128 give 200 + (-12800 / 255) = 200 - 50 = 150.
  return static_cast<uint8_t>(background + (colour - background) * alpha / 255);
}

}  // namespace

TIconObj::TIconObj(int width, int height, int bitCount)
    : width_(width), height_(height), bitCount_(bitCount) {}

TBitmap TIconObj::GetBitmap() const {
  TBitmap result(width_, height_, pf24bit);
  const size_t colourRow = RowSize(width_, bitCount_);
  const size_t maskRow = RowSize(width_, 1);
  const size_t alphaRow = RowSize(width_, 8);
  // The background is ordered blue, green, red to match the byte order of a 24-bit row.
  const uint8_t bg[3] = {ColorBlue(backColor_), ColorGreen(backColor_), ColorRed(backColor_)};
  for (int r = 0; r < height_; ++r) {
    // Stored rows run bottom-up.
    uint8_t* out = result.ScanLine(height_ - 1 - r);
    const uint8_t* colour = XorBits.data() + r * colourRow;
    const uint8_t* mask = AndMask.data() + r * maskRow;
    for (int x = 0; x < width_; ++x) {
      uint8_t* d = out + x * 3;
      if (bitCount_ == 24) {
        d[0] = colour[x * 3];
        d[1] = colour[x * 3 + 1];
        d[2] = colour[x * 3 + 2];
      } else {
        const TRGBQuad& q = Palette[static_cast<size_t>(IndexAt(colour, x, bitCount_))];
        d[0] = q.Blue;
        d[1] = q.Green;
        d[2] = q.Red;
      }
      if (HasAlpha()) {
        uint8_t a = Alpha[r * alphaRow + x];
        for (int c = 0; c < 3; ++c) d[c] = Over(bg[c], d[c], a);
      } else if (IndexAt(mask, x, 1)) {
        for (int c = 0; c < 3; ++c) d[c] = bg[c];
      }
    }
  }
  return result;
}

int TIconLoader::LoadFromFile(const std::string& fileName) {
  Icons.clear();
  if (LowerCase(ExtractFileExt(fileName)) != ".ico") return icoNotIcoFile;
  std::string bytes = ReadFileBytes(fileName);
  return LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int TIconLoader::LoadFromBytes(const uint8_t* data, size_t size) {
  Icons.clear();
  // The first two words must be 0 and 1.
  if (size < kHeaderSize || Le16(data) != 0 || Le16(data + 2) != 1) return icoNotIconFile;
  const size_t count = Le16(data + 4);
  if (kHeaderSize + count * kEntrySize > size) return icoNotIconFile;

  int status = icoAllRead;
  bool damaged = false;
  // Entries may share their image data: what they expand into is bounded like any bitmap.
  uint64_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + kHeaderSize + i * kEntrySize;
    const uint64_t offset = Le32(entry + 12);
    // The offset is 64-bit, so adding the header size cannot wrap.
    if (offset + kInfoHeaderSize > size) {
      damaged = true;
      break;
    }
    const uint8_t* info = data + offset;
    int bits = Le16(info + 14);
    // A zero biBitCount falls back to the bit count in the directory entry.
    if (bits == 0) bits = Le16(entry + 6);
    const int width = entry[0], height = entry[1];
    if (width > kMaxIconSide || height > kMaxIconSide) status = icoTooLarge;
    if (!SupportedBits(bits)) status = icoBadBitCount;
    // A bad size or depth stops the reading; the images read before it are kept.
    if (status != icoAllRead) break;

    // 8 bits give a 4 << 8 = 1024-byte table of 256 entries.
    const uint64_t paletteBytes = bits <= 8 ? uint64_t{4} << bits : 0;
    const uint64_t colourBytes = uint64_t{RowSize(width, bits)} * height;
    const uint64_t maskBytes = uint64_t{RowSize(width, 1)} * height;
    const uint64_t start = offset + kInfoHeaderSize;
    total += colourBytes + maskBytes;
    // total counts every entry's expanded bytes, even when entries share data, so the sum stays
    // bounded by kMaxBitmapBytes.
    if (start + paletteBytes + colourBytes + maskBytes > size || total > kMaxBitmapBytes) {
      damaged = true;
      break;
    }

    TIconObj icon(width, height, bits == 32 ? 24 : bits);
    const uint8_t* p = data + start;
    for (uint64_t k = 0; k < paletteBytes / 4; ++k, p += 4)
      icon.Palette[k] = {p[0], p[1], p[2], p[3]};
    if (bits == 32) {
      // Each pixel's four bytes become three colour bytes and one alpha byte.
      const size_t stride = RowSize(width, 32), colourRow = RowSize(width, 24),
                   alphaRow = RowSize(width, 8);
      icon.XorBits.assign(colourRow * height, 0);
      icon.Alpha.assign(alphaRow * height, 0);
      for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
          const uint8_t* s = p + r * stride + x * 4;
          uint8_t* d = icon.XorBits.data() + r * colourRow + x * 3;
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
          icon.Alpha[r * alphaRow + x] = s[3];
        }
    } else {
      icon.XorBits.assign(p, p + colourBytes);
    }
    // The AND mask follows the colour bits, which are sized by the file's own bit count, including
    // 32.
    p += colourBytes;
    icon.AndMask.assign(p, p + maskBytes);
    Icons.push_back(std::move(icon));
  }

  // If any image was read, the result reports whether every entry was read; otherwise it reports
  // why the first entry failed.
  if (!Icons.empty()) return Icons.size() == count ? icoAllRead : icoSomeSkipped;
  return damaged ? icoNotIconFile : status;
}

}  // namespace qx
