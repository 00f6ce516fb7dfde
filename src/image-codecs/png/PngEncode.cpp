// Encoding the header's storage as PNG rows: row encoders, filter choice and deflating into
// IDAT chunks of IdatLimit bytes.
#include <cstring>
#include <vector>

#include <zlib.h>

#include "image-codecs/png/PngRows.h"
#include "image-codecs/png/pngimage.h"

namespace qx {

namespace {

using namespace png;

void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// Deflates into a buffer of the chunk size and writes every full buffer as an IDAT chunk.
class IdatOutput {
 public:
  // Throws when deflateInit reports an error, before any output is set up; Reset then points
  // zlib's output at the whole buffer, so a chunk can hold up to limit bytes.
  IdatOutput(TStream& stream, int level, size_t limit) : stream_(stream), buffer_(limit) {
    int result = deflateInit(&z_, level);
    if (result < 0) throw EPNGZLIBError(ZlibErrorMessage(result));
    Reset();
  }
  ~IdatOutput() { deflateEnd(&z_); }
  IdatOutput(const IdatOutput&) = delete;
  IdatOutput& operator=(const IdatOutput&) = delete;

  // Passes all size bytes to deflate. Each time deflate fills the buffer, the buffer goes out as
  // one IDAT chunk of the full limit and output restarts at its beginning.
  void Write(const uint8_t* data, size_t size) {
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = static_cast<uInt>(size);
    while (z_.avail_in > 0) {
      Check(deflate(&z_, Z_NO_FLUSH));
      if (z_.avail_out == 0) Flush();
    }
  }

  // Z_FINISH answers Z_STREAM_END once the rest of the stream fits in the buffer; until then each
  // full buffer is written and deflate is called again. The last test writes the remainder and
  // writes nothing when that remainder is empty.
  void Finish() {
    for (;;) {
      int result = deflate(&z_, Z_FINISH);
      Check(result);
      if (result == Z_STREAM_END) break;
      Flush();
    }
    if (z_.avail_out < buffer_.size()) Flush();
  }

 private:
  static void Check(int result) {
    if (result < 0) throw EPNGZLIBError(ZlibErrorMessage(result));
  }
  void Reset() {
    z_.next_out = buffer_.data();
    z_.avail_out = static_cast<uInt>(buffer_.size());
  }
  // n is the filled part of the buffer. The CRC covers the type and the data but not the length:
  // it is seeded with 0xFFFFFFFF over "IDAT", carried on over the data and inverted, as png::Crc32
  // expects. A full buffer of 65535 bytes gets the length bytes 00 00 FF FF.
  void Flush() {
    size_t n = buffer_.size() - z_.avail_out;
    uint8_t head[8];
    PutBe32(head, static_cast<uint32_t>(n));
    std::memcpy(head + 4, "IDAT", 4);
    uint8_t crc[4];
    PutBe32(crc, Crc32(Crc32(0xFFFFFFFFu, head + 4, 4), buffer_.data(), n) ^ 0xFFFFFFFFu);
    stream_.WriteBuffer(head, 8);
    stream_.WriteBuffer(buffer_.data(), static_cast<int64_t>(n));
    stream_.WriteBuffer(crc, 4);
    Reset();
  }

  TStream& stream_;
  std::vector<uint8_t> buffer_;
  // Value-initialised, so zalloc, zfree and opaque are null, which deflateInit takes as zlib's
  // default allocator.
  z_stream z_{};
};

// Storage row to PNG samples for the pixels at x0, x0 + dx, ...
class RowEncoder {
 public:
  // 2-bit images are encoded with 4-bit samples, the width of their storage fields, so depth_ is
  // 1, 4, 8 or 16.
  RowEncoder(const TChunkIHDR& h, const std::array<uint8_t, 256>& inverse)
      : h_(h),
        inv_(inverse.data()),
        type_(h.ColorType),
        depth_(h.BitDepth == 2 ? 4 : h.BitDepth),
        storageBits_(h.StorageBits()) {}

  // Writes count samples of row y, taken from columns x0, x0 + dx and so on. An Adam7 pass
  // supplies its first column and step; a plain row uses 0 and 1.
  void operator()(uint8_t* out, uint32_t count, uint32_t x0, uint32_t dx, uint32_t y) const {
    const uint8_t* s = h_.ImageData.ScanLine(static_cast<int>(y));
    const uint8_t* alpha =
        h_.ImageData.HasAlpha() ? h_.ImageData.AlphaLine(static_cast<int>(y)) : nullptr;
    const uint8_t* inv = inv_;
    // 16-bit samples repeat the byte, so that rounding readers get the same 8-bit value back.
    auto put16 = [](uint8_t*& o, uint8_t v) {
      *o++ = v;
      *o++ = v;
    };
    switch (type_) {
      case 0:
      case 3:
        if (depth_ == 16) {
          // At depth 16, each stored byte is written twice.
          for (uint32_t k = 0, x = x0; k < count; ++k, x += dx) put16(out, s[x]);
        } else if (dx == 1 && x0 == 0) {
          // The whole row starting at column 0 is packed in storage the way PNG packs it, so its
          // bytes are copied unchanged.
          std::memcpy(out, s, (size_t{count} * depth_ + 7) / 8);
        } else {
          // The output is zeroed because samples are ORed in. Fields are read MSB-first at width
          // storageBits_ and written at width depth_. Example with depth 4: pixel x = 3 sits at
          // bit 12, the low nibble of storage byte 1; with k = 1 it goes to the low nibble of
          // out[0].
          std::memset(out, 0, (size_t{count} * depth_ + 7) / 8);
          unsigned mask = (1u << depth_) - 1;
          for (uint32_t k = 0, x = x0; k < count; ++k, x += dx) {
            size_t at = size_t{x} * storageBits_;
            unsigned v = (s[at >> 3] >> (8 - storageBits_ - (at & 7))) & mask;
            size_t bit = size_t{k} * depth_;
            out[bit >> 3] = static_cast<uint8_t>(out[bit >> 3] | (v << (8 - depth_ - (bit & 7))));
          }
        }
        break;
      case 2:
      case 6:
        // Storage holds 3 bytes per pixel, which are read in reverse order, so p[2] gives the
        // first PNG sample. Colour passes through the inverse gamma table; alpha comes unmapped
        // from the alpha plane.
        for (uint32_t k = 0, x = x0; k < count; ++k, x += dx) {
          const uint8_t* p = s + size_t{x} * 3;
          if (depth_ == 8) {
            *out++ = inv[p[2]];
            *out++ = inv[p[1]];
            *out++ = inv[p[0]];
            if (type_ == 6) *out++ = alpha[x];
          } else {
            put16(out, inv[p[2]]);
            put16(out, inv[p[1]]);
            put16(out, inv[p[0]]);
            if (type_ == 6) put16(out, alpha[x]);
          }
        }
        break;
      case 4:
        // Grey with alpha uses one grey byte per pixel plus the alpha plane, with no gamma
        // mapping.
        for (uint32_t k = 0, x = x0; k < count; ++k, x += dx) {
          if (depth_ == 8) {
            *out++ = s[x];
            *out++ = alpha[x];
          } else {
            put16(out, s[x]);
            put16(out, alpha[x]);
          }
        }
        break;
    }
  }

 private:
  const TChunkIHDR& h_;
  const uint8_t* inv_;
  uint8_t type_, depth_;
  int storageBits_;
};

// Positions from 2 on where a byte repeats one of the two before it: rows that score high
// compress well.
int Score(const uint8_t* row, size_t n) {
  int score = 0;
  // Starts at 2 so that both look-backs stay in range, which means rows under 3 bytes score 0.
  // Example: for the bytes 5 5 7 5, only i = 3 matches (5 equals row[1]), so the score is 1.
  for (size_t i = 2; i < n; ++i)
    if (row[i] == row[i - 1] || row[i] == row[i - 2]) ++score;
  return score;
}

class RowFilterer {
 public:
  // Each candidate holds the filter byte followed by the row, so its size is maxRow + 1. prior_
  // holds the unfiltered previous row.
  RowFilterer(TFilters filters, int bpp, size_t maxRow) : filters_(filters), bpp_(bpp) {
    for (auto& c : candidates_) c.resize(maxRow + 1);
    prior_.resize(maxRow);
  }

  // The row above the first row of each pass counts as all zeros, so it has to be cleared at the
  // start of every pass.
  void StartPass() { std::fill(prior_.begin(), prior_.end(), 0); }

  // Filters row (n bytes) against the previous one and feeds filter byte and row to out.
  void Put(const uint8_t* row, size_t n, IdatOutput& out) {
    const uint8_t* up = prior_.data();
    const size_t b = static_cast<size_t>(bpp_);
    for (int f = 1; f <= 4; ++f) {
      if (!(filters_ & (1u << f))) continue;
      uint8_t* c = candidates_[f].data() + 1;
      c[-1] = static_cast<uint8_t>(f);
      for (size_t i = 0; i < n; ++i) {
        // Bytes less than bpp from the start use 0 for left and upper-left. Average is the floor
        // of the sum halved, and the subtraction wraps modulo 256 through the cast.
        int left = i >= b ? row[i - b] : 0, above = up[i], corner = i >= b ? up[i - b] : 0;
        int predicted = f == 1   ? left
                        : f == 2 ? above
                        : f == 3 ? (left + above) / 2
                                 : Paeth(left, above, corner);
        c[i] = static_cast<uint8_t>(row[i] - predicted);
      }
    }
    // None is always built because the choice below falls back to it.
    uint8_t* none = candidates_[0].data();
    none[0] = 0;
    std::memcpy(none + 1, row, n);
    // prior_ is updated only after all filters ran, so Up, Average and Paeth predict from the row
    // before this one.
    std::memcpy(prior_.data(), row, n);

    int chosen = 0;
    TFilters set = filters_ & 0x1F;
    // An empty set, or None alone, uses None. Otherwise the first set bit that is the whole set
    // wins without scoring; for example, set 0x10 gives Paeth. With several filters allowed, the
    // highest score wins and ties keep the earlier filter. None is kept when every score is 0.
    if (set != 0 && set != 1) {
      int best = 0;
      for (int f = 0; f <= 4; ++f) {
        if (!(set & (1u << f))) continue;
        if (set == (1u << f)) {
          chosen = f;
          break;
        }
        int s = Score(candidates_[f].data() + 1, n);
        if (s > best) {
          best = s;
          chosen = f;
        }
      }
    }
    // Writes n + 1 bytes, filter byte first.
    out.Write(candidates_[chosen].data(), n + 1);
  }

 private:
  TFilters filters_;
  int bpp_;
  std::vector<uint8_t> candidates_[5];
  std::vector<uint8_t> prior_;
};

}  // namespace

bool TChunkIDAT::SaveToStream(TStream& stream) {
  const TChunkIHDR& h = owner_->HeaderChunk();
  uint8_t depth = h.BitDepth == 2 ? 4 : h.BitDepth;
  const size_t fullRow = static_cast<size_t>(RowBytes(h.ColorType, depth, h.Width));
  const int bpp = FilterOffset(h.ColorType, depth);
  std::vector<uint8_t> encoded(fullRow + 8);
  RowEncoder encode(h, owner_->InverseGammaLut);
  RowFilterer filter(owner_->RowFilters(), bpp, fullRow);
  IdatOutput out(stream, owner_->DeflateLevel(), static_cast<size_t>(owner_->IdatLimit()));
  // Cleared here as well, so the first row of a non-interlaced image is predicted against zeros.
  filter.StartPass();
  if (owner_->InterlaceKind == 1) {
    for (const Adam7Pass& pass : kAdam7) {
      uint32_t count = PassColumns(h.Width, pass);
      size_t rowBytes = static_cast<size_t>(RowBytes(h.ColorType, depth, count));
      // Empty passes are left out completely, filter bytes included, as PNG requires. With width
      // 3, for example, pass 2 starts at column 4 and is skipped.
      if (rowBytes == 0 || pass.row >= h.Height) continue;
      filter.StartPass();
      for (uint32_t y = pass.row; y < h.Height; y += pass.rowStep) {
        encode(encoded.data(), count, pass.column, pass.columnStep, y);
        filter.Put(encoded.data(), rowBytes, out);
      }
    }
  } else {
    for (uint32_t y = 0; y < h.Height; ++y) {
      encode(encoded.data(), h.Width, 0, 1, y);
      filter.Put(encoded.data(), fullRow, out);
    }
  }
  // Writes the deflate stream's remainder; failures arrive as exceptions, so the method answers
  // true.
  out.Finish();
  return true;
}

}  // namespace qx
