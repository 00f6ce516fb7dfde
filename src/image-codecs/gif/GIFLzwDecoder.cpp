#include <cstring>

#include "image-codecs/gif/GIFException.h"
#include "image-codecs/gif/GIFLzw.h"

namespace qx::gif {
namespace {

constexpr int TableSize = 4096;

// One frame's decoding run. Everything lives in fixed arrays: no allocation per code.
class TGIFDecoder {
 public:
  TGIFDecoder(TStream& stream, const TWarningRoute& warning) : s_(stream), warning_(warning) {}

  // False when the stream has no code size byte at all.
  bool Start();
  // Writes count values; false once the data has ended (the rest keeps its fill).
  bool Fill(uint8_t* out, size_t count);
  // Leaves the stream after the terminator, so that a frame with too little or too much data
  // never swallows the blocks that follow it.
  void Finish();

 private:
  int NextCode();
  void Reset();
  bool NextBlock();
  void SkipSubBlocks();
  bool End() {
    ended_ = true;
    return false;
  }

  TStream& s_;
  const TWarningRoute& warning_;
  int minCodeSize_ = 0;
  int clearCode_ = 0, endOfInfoCode_ = 0;
  int nextSlot_ = 0, widenLimit_ = 0, codeWidth_ = 0;
  int previousCode_ = -1;  // -1 right after a clear: the next code must be a single value
  bool startPending_ = true;
  bool ended_ = false;         // no further values: end code, end of data or bad data
  bool endBlockSeen_ = false;  // the terminator (size 0) was read
  bool streamEnded_ = false;   // the stream ran out inside the data

  uint64_t bits_ = 0;
  int bitCount_ = 0;
  uint8_t block_[255];
  int blockPos_ = 0, blockLen_ = 0;

  // Each table entry is a string: its prefix entry, its last and first values and its length,
  // so that a code's string is written straight into the frame, last value first.
  uint16_t prefix_[TableSize];
  uint8_t suffix_[TableSize];
  uint8_t first_[TableSize];
  uint16_t length_[TableSize];
  // The rest of a string that ran past the end of a Fill.
  uint8_t pending_[TableSize];
  int pendingPos_ = 0, pendingLen_ = 0;
};

bool TGIFDecoder::Start() {
  const int size = ReadByte(s_);
  if (size < 0) return false;
  // Codes are at most 12 bits wide: a clear code beyond 2048 leaves no room in the tables.
  if (size > 11) throw GIFException(msg::BadData);
  minCodeSize_ = size;
  clearCode_ = 1 << size;
  endOfInfoCode_ = clearCode_ + 1;
  Reset();
  startPending_ = true;
  return true;
}

void TGIFDecoder::Reset() {
  for (int i = 0; i < clearCode_; ++i) {
    prefix_[i] = 0;
    suffix_[i] = first_[i] = uint8_t(i);
    length_[i] = 1;
  }
  codeWidth_ = minCodeSize_ + 1;
  widenLimit_ = 2 * clearCode_;
  nextSlot_ = clearCode_ + 2;
  previousCode_ = -1;
}

bool TGIFDecoder::NextBlock() {
  if (endBlockSeen_ || streamEnded_) return false;
  const int size = ReadByte(s_);
  if (size < 0) {
    streamEnded_ = true;
    return false;
  }
  if (size == 0) {
    endBlockSeen_ = true;
    return false;
  }
  const size_t got = ReadSome(s_, block_, size_t(size));
  if (got < size_t(size)) {
    warning_(msg::PrematureEnd);
    streamEnded_ = true;
  }
  blockPos_ = 0;
  blockLen_ = int(got);
  return got > 0;
}

int TGIFDecoder::NextCode() {
  if (startPending_) {
    startPending_ = false;
    return clearCode_;
  }
  while (bitCount_ < codeWidth_) {
    if (blockPos_ == blockLen_ && !NextBlock()) {
      // Bits of an incomplete code are dropped with the warning; the end of the stream
      // itself ends the data silently.
      if (!streamEnded_) warning_(msg::BitUnderrun);
      bits_ = 0;
      bitCount_ = 0;
      return -1;
    }
    // Take as many whole bytes as fit, so that most codes need no refill.
    while (bitCount_ <= 56 && blockPos_ < blockLen_) {
      bits_ |= uint64_t(block_[blockPos_++]) << bitCount_;
      bitCount_ += 8;
    }
  }
  const int code = int(bits_ & ((1u << codeWidth_) - 1));
  bits_ >>= codeWidth_;
  bitCount_ -= codeWidth_;
  return code;
}

void TGIFDecoder::SkipSubBlocks() {
  blockPos_ = blockLen_;
  while (NextBlock()) blockPos_ = blockLen_;
}

bool TGIFDecoder::Fill(uint8_t* out, size_t count) {
  if (ended_) return false;
  while (count) {
    if (pendingPos_ < pendingLen_) {
      const size_t k = std::min(size_t(pendingLen_ - pendingPos_), count);
      std::memcpy(out, pending_ + pendingPos_, k);
      pendingPos_ += int(k);
      out += k;
      count -= k;
      continue;
    }
    const int code = NextCode();
    if (code < 0) return End();
    if (code == clearCode_) {
      Reset();
      continue;
    }
    if (code == endOfInfoCode_) {
      SkipSubBlocks();
      return End();
    }
    if (previousCode_ < 0) {
      // After a clear only a single value can follow.
      if (code > clearCode_) {
        warning_(msg::BitUnderrun);
        return End();
      }
      *out++ = uint8_t(code);
      --count;
      previousCode_ = code;
      continue;
    }
    // A code beyond the next free slot names nothing the encoder could have made; the next
    // free slot itself is the previous string followed by its own first value.
    const bool newest = code == nextSlot_;
    if (code > nextSlot_ || (newest && nextSlot_ >= TableSize)) {
      warning_(msg::BitUnderrun);
      return End();
    }
    const int prev = previousCode_;
    const int length = newest ? length_[prev] + 1 : length_[code];
    const uint8_t first = newest ? first_[prev] : first_[code];
    uint8_t* dst = size_t(length) <= count ? out : pending_;
    uint8_t* p = dst + length - 1;
    int c = code;
    if (newest) {
      *p-- = first;
      c = prev;
    }
    while (c >= clearCode_) {
      if (p <= dst) throw GIFException(msg::CircularTable);
      *p-- = suffix_[c];
      c = prefix_[c];
    }
    *p = uint8_t(c);
    if (nextSlot_ < TableSize) {
      prefix_[nextSlot_] = uint16_t(prev);
      suffix_[nextSlot_] = first;
      first_[nextSlot_] = first_[prev];
      length_[nextSlot_] = uint16_t(length_[prev] + 1);
      ++nextSlot_;
      if (nextSlot_ >= widenLimit_ && widenLimit_ <= TableSize - 1) {
        widenLimit_ *= 2;
        ++codeWidth_;
      }
    }
    previousCode_ = code;
    if (dst == out) {
      out += length;
      count -= size_t(length);
    } else {
      pendingPos_ = 0;
      pendingLen_ = length;
    }
  }
  return true;
}

void TGIFDecoder::Finish() {
  SkipSubBlocks();
}

}  // namespace

void DecodeImageData(TStream& stream, uint8_t* data, uint32_t width, uint32_t height,
                     bool interlaced, const TWarningRoute& warning) {
  auto decoder = std::make_unique<TGIFDecoder>(stream, warning);
  if (!decoder->Start()) return;
  if (!interlaced) {
    decoder->Fill(data, size_t(width) * height);
  } else {
    uint32_t row = 0, step = 8, pass = 0;
    for (uint32_t visit = 0; visit < height; ++visit) {
      if (!decoder->Fill(data + size_t(row) * width, width)) break;
      row += step;
      while (row >= height && step > 1) {
        if (pass > 0) step /= 2;
        ++pass;
        row = step / 2;
      }
      if (row >= height) break;
    }
  }
  decoder->Finish();
}

}  // namespace qx::gif
