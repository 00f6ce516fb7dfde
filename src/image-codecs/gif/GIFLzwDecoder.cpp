#include <cstring>

#include "GIFException.h"
#include "GIFLzw.h"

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
  int CodeStep();
  void Reset();
  bool NextBlock();
  void SkipSubBlocks();
  void Push(uint16_t v) { stack_[top_++] = uint8_t(v); }

  TStream& s_;
  const TWarningRoute& warning_;
  int minCodeSize_ = 0;
  int clearCode_ = 0, endOfInfoCode_ = 0;
  int nextSlot_ = 0, widenLimit_ = 0, codeWidth_ = 0;
  int lastFirstValue_ = 0, previousCode_ = 0;
  bool startPending_ = true;
  bool ended_ = false;         // no further values: end code, end of data or bad data
  bool endBlockSeen_ = false;  // the terminator (size 0) was read
  bool streamEnded_ = false;   // the stream ran out inside the data

  uint64_t bits_ = 0;
  int bitCount_ = 0;
  uint8_t block_[255];
  int blockPos_ = 0, blockLen_ = 0;

  uint16_t prefix_[TableSize];
  uint16_t suffix_[TableSize];
  uint8_t stack_[TableSize + 1];
  int top_ = 0;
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
    suffix_[i] = uint16_t(i);
  }
  std::memset(prefix_ + clearCode_, 0, sizeof(uint16_t) * (TableSize - clearCode_));
  std::memset(suffix_ + clearCode_, 0, sizeof(uint16_t) * (TableSize - clearCode_));
  codeWidth_ = minCodeSize_ + 1;
  widenLimit_ = 2 * clearCode_;
  nextSlot_ = clearCode_ + 2;
  top_ = 0;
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

int TGIFDecoder::CodeStep() {
  int code = NextCode();
  if (code < 0) return code;
  while (code != clearCode_) {
    if (code == endOfInfoCode_) {
      SkipSubBlocks();
      return -2;
    }
    // A code beyond the next free slot names nothing the encoder could have made.
    if (code > nextSlot_ || (code == nextSlot_ && nextSlot_ >= TableSize)) {
      warning_(msg::BitUnderrun);
      return -3;
    }
    const int incode = code;
    if (code == nextSlot_) {
      Push(uint16_t(lastFirstValue_));
      code = previousCode_;
    }
    while (code >= clearCode_) {
      if (top_ >= TableSize || prefix_[code] == code) throw GIFException(msg::CircularTable);
      Push(suffix_[code]);
      code = prefix_[code];
    }
    lastFirstValue_ = suffix_[code];
    Push(uint16_t(lastFirstValue_));
    if (nextSlot_ < TableSize) {
      prefix_[nextSlot_] = uint16_t(previousCode_);
      suffix_[nextSlot_] = uint16_t(lastFirstValue_);
      ++nextSlot_;
      if (nextSlot_ >= widenLimit_ && widenLimit_ <= TableSize - 1) {
        widenLimit_ *= 2;
        ++codeWidth_;
      }
    }
    previousCode_ = incode;
    if (top_ > 0) return stack_[--top_];
    code = NextCode();
    if (code < 0) return code;
  }
  Reset();
  do {
    code = NextCode();
  } while (code == clearCode_);
  if (code < 0) return code;
  if (code == endOfInfoCode_) {
    SkipSubBlocks();
    return -2;
  }
  // After a clear only a single value can follow.
  if (code > clearCode_) {
    warning_(msg::BitUnderrun);
    return -3;
  }
  lastFirstValue_ = previousCode_ = code;
  return uint8_t(code);
}

bool TGIFDecoder::Fill(uint8_t* out, size_t count) {
  if (ended_) return false;
  while (count) {
    if (top_ > 0) {
      size_t k = std::min(size_t(top_), count);
      count -= k;
      while (k--) *out++ = stack_[--top_];
      continue;
    }
    const int v = CodeStep();
    if (v < 0) {
      ended_ = true;
      return false;
    }
    *out++ = uint8_t(v);
    --count;
  }
  return true;
}

void TGIFDecoder::Finish() { SkipSubBlocks(); }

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
