// Decoding the image data: inflating across IDAT chunks, undoing the row filters and copying
// the samples into the header's storage.
#include <algorithm>
#include <cstring>
#include <vector>

#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "image-codecs/png/PngRows.h"
#include "image-codecs/png/pngimage.h"

namespace qx {

namespace {

using namespace png;

uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The zlib stream spread over consecutive IDAT chunks, each with its CRC checked.
class IdatInput {
 public:
  IdatInput(TStream& stream, uint32_t size) : stream_(stream), remaining_(size), input_(65535) {
    crc_ = Crc32(0xFFFFFFFFu, reinterpret_cast<const uint8_t*>("IDAT"), 4);
    if (inflateInit(&z_) != Z_OK) throw EPNGZLIBError(ZlibErrorMessage(Z_MEM_ERROR));
  }
  ~IdatInput() { inflateEnd(&z_); }
  IdatInput(const IdatInput&) = delete;
  IdatInput& operator=(const IdatInput&) = delete;

  // Fills out with up to n inflated bytes and answers how many; fewer only when the data ends.
  size_t Read(uint8_t* out, size_t n) {
    z_.next_out = out;
    z_.avail_out = static_cast<uInt>(n);
    while (z_.avail_out > 0 && !ended_) {
      if (z_.avail_in == 0) {
        if (remaining_ == 0) {
          NextChunk();
          continue;  // an empty IDAT is legal
        }
        if (!Fill()) break;
      }
      int result = inflate(&z_, Z_NO_FLUSH);
      // A stream that asks for a preset dictionary can never go on: waiting would loop forever.
      if (result < 0 || result == Z_NEED_DICT) throw EPNGZLIBError(ZlibErrorMessage(result));
      // A stream that ends before the image keeps what it produced.
      if (result == Z_STREAM_END) ended_ = true;
    }
    return n - z_.avail_out;
  }

  // Reads the rest of the current chunk and checks its CRC over the whole chunk.
  void Finish() {
    while (remaining_ > 0)
      if (!Fill()) RaisePNGError<EPngUnexpectedEnd>(kUnexpectedEndText);
    CheckCrc();
  }

 private:
  bool Fill() {
    size_t want = static_cast<size_t>(std::min<uint64_t>(remaining_, input_.size()));
    int64_t got = stream_.Read(input_.data(), static_cast<int64_t>(want));
    if (got <= 0) return false;
    remaining_ -= static_cast<uint64_t>(got);
    crc_ = Crc32(crc_, input_.data(), static_cast<size_t>(got));
    z_.next_in = input_.data();
    z_.avail_in = static_cast<uInt>(got);
    return true;
  }

  void CheckCrc() {
    uint8_t crc[4];
    if (stream_.Read(crc, 4) != 4) RaisePNGError<EPngUnexpectedEnd>(kUnexpectedEndText);
    if ((crc_ ^ 0xFFFFFFFFu) != Be32(crc)) RaisePNGError<EPngInvalidCRC>(kInvalidCrcText);
  }

  void NextChunk() {
    CheckCrc();
    uint8_t head[8];
    if (stream_.Read(head, 8) != 8) RaisePNGError<EPngUnexpectedEnd>(kUnexpectedEndText);
    if (std::memcmp(head + 4, "IDAT", 4) != 0)
      RaisePNGError<EPNGMissingMultipleIDAT>(kMissingMultipleIdatText);
    uint32_t length = Be32(head);
    if (length > 0x7FFFFFFFu || length + int64_t{4} > stream_.Size() - stream_.Position())
      RaisePNGError<EPngUnexpectedEnd>(kUnexpectedEndText);
    remaining_ = length;
    crc_ = Crc32(0xFFFFFFFFu, head + 4, 4);
  }

  TStream& stream_;
  uint64_t remaining_;
  uint32_t crc_;
  std::vector<uint8_t> input_;
  z_stream z_{};
  bool ended_ = false;
};

template <int Bpp>
void UnfilterRow(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t n) {
  size_t first = std::min<size_t>(Bpp, n);
  switch (filter) {
    case 1:
      for (size_t i = Bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - Bpp]);
      break;
    case 2:
      for (size_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      break;
    case 3:
      for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + (prior[i] >> 1));
      for (size_t i = Bpp; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - Bpp] + prior[i]) >> 1));
      break;
    case 4:
      // At the first pixel left and upper-left are 0, so Paeth picks the byte above.
      for (size_t i = 0; i < first; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      // Channel by channel along the row, so that the channels' chains run side by side.
      for (size_t i = Bpp; i + Bpp <= n; i += Bpp)
        for (int k = 0; k < Bpp; ++k)
          row[i + k] = static_cast<uint8_t>(
              row[i + k] + Paeth(row[i + k - Bpp], prior[i + k], prior[i + k - Bpp]));
      for (size_t i = std::max<size_t>(Bpp, n - n % Bpp); i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - Bpp], prior[i], prior[i - Bpp]));
      break;
    default:
      break;  // none, or an unknown filter: the row stays as read
  }
}

#if defined(__SSE2__)
// Paeth for 3- and 4-byte pixels with the channels of a pixel side by side in one register: the
// filter photographs mostly use, and the one whose chain through the row is longest.
template <int Bpp>
void UnpaethPixels(uint8_t* row, const uint8_t* prior, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  auto load = [](const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, Bpp);
    return _mm_cvtsi32_si128(static_cast<int>(v));
  };
  __m128i a = zero, c = zero;
  for (size_t i = 0; i + Bpp <= n; i += Bpp) {
    __m128i b = _mm_unpacklo_epi8(load(prior + i), zero);
    __m128i x = load(row + i);
    __m128i p = _mm_sub_epi16(b, c), q = _mm_sub_epi16(a, c), r = _mm_add_epi16(p, q);
    __m128i pa = _mm_max_epi16(p, _mm_sub_epi16(zero, p));
    __m128i pb = _mm_max_epi16(q, _mm_sub_epi16(zero, q));
    __m128i pc = _mm_max_epi16(r, _mm_sub_epi16(zero, r));
    __m128i useB = _mm_cmplt_epi16(pb, pa);
    __m128i best = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, a));
    __m128i useC = _mm_cmplt_epi16(pc, _mm_min_epi16(pa, pb));
    best = _mm_or_si128(_mm_and_si128(useC, c), _mm_andnot_si128(useC, best));
    __m128i out = _mm_add_epi8(x, _mm_packus_epi16(best, best));
    uint32_t v = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    std::memcpy(row + i, &v, Bpp);
    a = _mm_unpacklo_epi8(out, zero);
    c = b;
  }
}
#endif

void Unfilter(int bpp, uint8_t filter, uint8_t* row, const uint8_t* prior, size_t n) {
#if defined(__SSE2__)
  if (filter == 4 && (bpp == 3 || bpp == 4)) {
    bpp == 3 ? UnpaethPixels<3>(row, prior, n) : UnpaethPixels<4>(row, prior, n);
    return;
  }
#endif
  switch (bpp) {
    case 1:
      UnfilterRow<1>(filter, row, prior, n);
      break;
    case 2:
      UnfilterRow<2>(filter, row, prior, n);
      break;
    case 3:
      UnfilterRow<3>(filter, row, prior, n);
      break;
    case 4:
      UnfilterRow<4>(filter, row, prior, n);
      break;
    case 6:
      UnfilterRow<6>(filter, row, prior, n);
      break;
    default:
      UnfilterRow<8>(filter, row, prior, n);
      break;
  }
}

// Copies the samples of one decoded row into the storage: pixel k goes to column x0 + k * dx.
class RowCopier {
 public:
  RowCopier(TChunkIHDR& h, const std::array<uint8_t, 256>& gamma)
      : h_(h),
        g_(gamma.data()),
        type_(h.ColorType),
        depth_(h.BitDepth),
        storageBits_(h.StorageBits()) {
    for (int i = 0; i < 256; ++i) identity_ = identity_ && gamma[static_cast<size_t>(i)] == i;
  }

  void operator()(const uint8_t* s, uint32_t count, uint32_t x0, uint32_t dx, uint32_t y) const {
    uint8_t* d = h_.ImageData.ScanLine(static_cast<int>(y));
    uint8_t* alpha =
        h_.ImageData.HasAlpha() ? h_.ImageData.AlphaLine(static_cast<int>(y)) : nullptr;
    const uint8_t* g = g_;
    switch (type_) {
      case 0:
      case 3:
        if (depth_ == 16) {
          for (uint32_t k = 0, x = x0; k < count; ++k, x += dx) d[x] = s[2 * k];
        } else if (dx == 1 && x0 == 0 && depth_ == storageBits_) {
          std::memcpy(d, s, (size_t{count} * depth_ + 7) / 8);
        } else {
          // 2-bit grey levels become 4-bit ramp values so that white stays white.
          unsigned scale = type_ == 0 && depth_ == 2 ? 5 : 1;
          unsigned mask = (1u << depth_) - 1;
          for (uint32_t k = 0, x = x0; k < count; ++k, x += dx) {
            size_t bit = size_t{k} * depth_;
            unsigned v = ((s[bit >> 3] >> (8 - depth_ - (bit & 7))) & mask) * scale;
            size_t at = size_t{x} * storageBits_;
            unsigned shift = 8 - storageBits_ - (at & 7);
            uint8_t& b = d[at >> 3];
            b = static_cast<uint8_t>((b & ~(((1u << storageBits_) - 1) << shift)) | (v << shift));
          }
        }
        break;
      case 2:
        // Whole rows of a picture without gamma: the common case, kept free of table look-ups.
        if (depth_ == 8 && identity_ && dx == 1) {
          uint8_t* p = d + size_t{x0} * 3;
          for (uint32_t k = 0; k < count; ++k, s += 3, p += 3) {
            p[0] = s[2];
            p[1] = s[1];
            p[2] = s[0];
          }
        } else if (depth_ == 8) {
          for (uint32_t k = 0, x = x0; k < count; ++k, x += dx, s += 3) {
            uint8_t* p = d + size_t{x} * 3;
            p[0] = g[s[2]];
            p[1] = g[s[1]];
            p[2] = g[s[0]];
          }
        } else {
          for (uint32_t k = 0, x = x0; k < count; ++k, x += dx, s += 6) {
            uint8_t* p = d + size_t{x} * 3;
            p[0] = g[s[4]];
            p[1] = g[s[2]];
            p[2] = g[s[0]];
          }
        }
        break;
      case 4: {
        int step = depth_ == 8 ? 2 : 4;
        for (uint32_t k = 0, x = x0; k < count; ++k, x += dx, s += step) {
          d[x] = s[0];
          alpha[x] = s[step / 2];
        }
        break;
      }
      case 6: {
        int step = depth_ == 8 ? 4 : 8, c = step / 4;
        for (uint32_t k = 0, x = x0; k < count; ++k, x += dx, s += step) {
          uint8_t* p = d + size_t{x} * 3;
          p[0] = g[s[2 * c]];
          p[1] = g[s[c]];
          p[2] = g[s[0]];
          alpha[x] = s[3 * c];
        }
        break;
      }
    }
  }

 private:
  TChunkIHDR& h_;
  const uint8_t* g_;
  uint8_t type_, depth_;
  int storageBits_;
  bool identity_ = true;
};

void BuildGreyRamp(TChunkIHDR& h, const std::array<uint8_t, 256>& gamma) {
  int n = 1 << h.StorageBits();
  std::vector<TRGBQuad> ramp(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    uint8_t v = gamma[static_cast<size_t>((i * 255 + (n - 1) / 2) / (n - 1))];
    h.Palette[static_cast<size_t>(i)] = ramp[static_cast<size_t>(i)] = {v, v, v, 0};
  }
  h.ImageData.SetPalette(std::move(ramp));
}

}  // namespace

bool TChunkIDAT::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  name_ = name;
  TChunkIHDR& h = owner_->HeaderChunk();
  if (h.ImageData.Empty()) RaisePNGError<EPngInvalidIHDR>(kInvalidIhdrText);
  if (h.Paletted && (h.ColorType == 0 || h.ColorType == 4)) BuildGreyRamp(h, owner_->GammaLut);

  IdatInput input(stream, size);
  const int bpp = FilterOffset(h.ColorType, h.BitDepth);
  const size_t fullRow = static_cast<size_t>(RowBytes(h.ColorType, h.BitDepth, h.Width));
  std::vector<uint8_t> rows[2] = {std::vector<uint8_t>(fullRow + 1 + 8),
                                  std::vector<uint8_t>(fullRow + 1 + 8)};
  RowCopier copy(h, owner_->GammaLut);
  int current = 1;

  // Reads, unfilters and copies one row; false when the data has ended.
  auto decodeRow = [&](size_t rowBytes, uint32_t count, uint32_t x0, uint32_t dx, uint32_t y) {
    uint8_t* row = rows[current].data();
    const uint8_t* prior = rows[1 - current].data() + 1;
    if (input.Read(row, rowBytes + 1) == 0) return false;
    Unfilter(bpp, row[0], row + 1, prior, rowBytes);
    copy(row + 1, count, x0, dx, y);
    current = 1 - current;
    return true;
  };

  if (owner_->InterlaceKind == 0) {
    // Several rows inflated at a time, each unfiltered against the one before it in place:
    // fewer calls into zlib, each with room to run its fast loop.
    const size_t stride = fullRow + 1;
    const size_t perBlock = std::max<size_t>(1, 65536 / stride);
    std::vector<uint8_t> block(perBlock * stride + 8);
    std::vector<uint8_t>& last = rows[0];  // the row above the block, zero at first
    for (uint32_t y = 0; y < h.Height;) {
      size_t count = std::min<size_t>(perBlock, h.Height - y);
      size_t got = input.Read(block.data(), count * stride);
      size_t decoded = (got + stride - 1) / stride;  // a partly read row is copied as it stands
      for (size_t r = 0; r < decoded; ++r) {
        uint8_t* row = block.data() + r * stride;
        const uint8_t* prior = r == 0 ? last.data() + 1 : row - stride + 1;
        Unfilter(bpp, row[0], row + 1, prior, fullRow);
        copy(row + 1, h.Width, 0, 1, y + static_cast<uint32_t>(r));
      }
      if (got < count * stride) break;
      std::memcpy(last.data() + 1, block.data() + (count - 1) * stride + 1, fullRow);
      y += static_cast<uint32_t>(count);
    }
  } else if (owner_->InterlaceKind == 1) {
    for (const Adam7Pass& pass : kAdam7) {
      uint32_t count = PassColumns(h.Width, pass);
      size_t rowBytes = static_cast<size_t>(RowBytes(h.ColorType, h.BitDepth, count));
      if (rowBytes == 0 || pass.row >= h.Height) continue;
      std::fill(rows[1 - current].begin(), rows[1 - current].end(), 0);
      bool more = true;
      for (uint32_t y = pass.row; y < h.Height && more; y += pass.rowStep)
        more = decodeRow(rowBytes, count, pass.column, pass.columnStep, y);
      if (!more) break;
    }
  }
  input.Finish();
  return true;
}

}  // namespace qx
