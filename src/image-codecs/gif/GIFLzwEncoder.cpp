/*
 * Writes one frame's pixel indices as GIF image data: a code size byte, then codes packed least
 * significant bit first into sub-blocks by TGIFWriter, then a zero-length terminator. TGIFEncoder
 * holds the shared state: pixel walking in plain or interlaced row order, the bit packer and the
 * current code width. Encode sets this up and calls the subclass's Compress. TLZWEncoder builds a
 * real dictionary through THashTable. TRLEEncoder writes codes whose table entries a decoder will
 * build as runs of one colour, and it mirrors the decoder's table growth to know widths and run
 * lengths.
 */
#include <cstring>

#include "image-codecs/gif/GIFException.h"
#include "image-codecs/gif/GIFLzw.h"

namespace qx::gif {

// --- TGIFWriter ---------------------------------------------------------------------------

TGIFWriter::~TGIFWriter() {
  if (needsFlush_) Flush();
}

// The first buffer byte is kept for the sub-block length, so bufferCount_ counts it too. With 10
// data bytes, bufferCount_ is 11 and the length byte written is 10.
void TGIFWriter::Flush() {
  buffer_[0] = uint8_t(bufferCount_ - 1);
  WriteBytes(out_, buffer_, size_t(bufferCount_));
  bufferCount_ = 1;
  needsFlush_ = false;
}

// --- THashTable ---------------------------------------------------------------------------

void THashTable::Clear() {
  // Filling with 0xFF makes every key field 0xFFFFF, which Insert and Lookup treat as an empty
  // slot.
  std::memset(slots_, 0xFF, sizeof slots_);
}

// The probe keeps one displacement from the first slot; the table size being prime, it visits
// every slot before it comes back.
void THashTable::Insert(uint32_t key, uint32_t code) {
  int h = Hash(key);
  const int d = h == 0 ? 1 : Size - h;
  while ((slots_[h] >> 12) != 0xFFFFF) {
    h -= d;
    if (h < 0) h += Size;
  }
  // The upper 20 bits hold the key and the lower 12 hold the code. A key is a code below 4096
  // shifted over one 8-bit pixel, so it fits.
  slots_[h] = (key << 12) | (code & 0xFFF);
}

int THashTable::Lookup(uint32_t key) const {
  int h = Hash(key);
  const int d = h == 0 ? 1 : Size - h;
  for (int probes = 0; probes < Size; ++probes) {
    const uint32_t slot = slots_[h];
    // An empty slot ends the probe chain, since Insert would have placed the key there.
    if ((slot >> 12) == 0xFFFFF) return -1;
    if ((slot >> 12) == key) return int(slot & 0xFFF);
    h -= d;
    if (h < 0) h += Size;
  }
  return -1;
}

// --- TGIFEncoder --------------------------------------------------------------------------

void TGIFEncoder::Encode(TStream& stream, int bitsPerPixel, int maxColor, const uint8_t* data,
                         bool interlace, int height, int width) {
  maxColor_ = maxColor;
  data_ = data;
  interlace_ = interlace;
  height_ = height;
  width_ = width;
  // Code size 1 is legal but many decoders refuse it: two-colour frames use 2.
  bitsPerPixel_ = bitsPerPixel < 2 ? 2 : bitsPerPixel;
  outStartWidth_ = bitsPerPixel_ + 1;
  WriteByte(stream, uint8_t(bitsPerPixel_));
  outCodeWidth_ = outStartWidth_;
  maxCode_ = (1u << outCodeWidth_) - 1;
  clearCode_ = 1u << bitsPerPixel_;
  endOfInfoCode_ = clearCode_ + 1;
  baseCode_ = clearCode_ + 2;
  bitBucket_ = 0;
  bitCount_ = 0;
  pixelsLeft_ = interlace ? int64_t(width) : int64_t(width) * height;
  row_ = 0;
  pass_ = 0;
  pixel_ = data;
  // With no data or a zero size, only the end code is written.
  done_ = !(data && width >= 1 && height >= 1);
  {
    // The writer lives only in this scope, so its destructor flushes the last partial sub-block
    // before the terminator byte below.
    TGIFWriter writer(stream);
    writer_ = &writer;
    if (!done_) Compress();
    Output(endOfInfoCode_);
    writer_ = nullptr;
  }
  WriteByte(stream, 0);
}

// The unsent low bitCount_ bits stay and the new code goes above them. Example: 3 pending bits and
// a 9-bit code make 12 bits; one byte goes out and 4 bits stay.
void TGIFEncoder::Output(uint32_t value) {
  if (bitCount_ >= 1)
    bitBucket_ = (value << bitCount_) | (bitBucket_ & ((1u << bitCount_) - 1));
  else
    bitBucket_ = value;
  bitCount_ += outCodeWidth_;
  while (bitCount_ >= 8) {
    writer_->Put(uint8_t(bitBucket_));
    bitBucket_ >>= 8;
    bitCount_ -= 8;
  }
  // The end code is the frame's last code, so its leftover bits are padded with zeros into one
  // final byte.
  if (value == endOfInfoCode_) {
    while (bitCount_ > 0) {
      writer_->Put(uint8_t(bitBucket_));
      bitBucket_ >>= 8;
      bitCount_ -= 8;
    }
    bitCount_ = 0;
  }
}

void TGIFEncoder::Clear() {
  clearFlag_ = true;
  Output(clearCode_);
}

uint8_t TGIFEncoder::TakePixel() {
  const uint8_t c = *pixel_;
  if (c >= maxColor_) throw GIFException(msg::ColorNotInTable);
  StepPixel();
  return c;
}

void TGIFEncoder::StepPixel() {
  ++pixel_;
  if (--pixelsLeft_ > 0) return;
  if (!interlace_) {
    done_ = true;
    return;
  }
  // Interlaced order visits rows 0, 8, 16..., then 4, 12..., then 2, 6..., then the odd rows. For
  // height 5 that is 0, 4, 2, 1, 3. Here pixelsLeft_ counts one row at a time.
  pixelsLeft_ = width_;
  static constexpr int Step[4] = {8, 8, 4, 2};
  static constexpr int Start[4] = {0, 4, 2, 1};
  row_ += Step[pass_];
  while (row_ >= height_) {
    if (++pass_ > 3) {
      done_ = true;
      return;
    }
    row_ = Start[pass_];
  }
  pixel_ = data_ + size_t(row_) * size_t(width_);
}

// --- TLZWEncoder --------------------------------------------------------------------------

void TLZWEncoder::Output(uint32_t value) {
  TGIFEncoder::Output(value);
  // This runs after the code is written, so that code still uses the old width. At 12 bits
  // maxCode_ becomes 4096, above any nextCode_, so the width never passes 12.
  if (nextCode_ > maxCode_ || clearFlag_) {
    if (clearFlag_) {
      outCodeWidth_ = outStartWidth_;
      maxCode_ = (1u << outCodeWidth_) - 1;
      clearFlag_ = false;
    } else {
      ++outCodeWidth_;
      maxCode_ = outCodeWidth_ == 12 ? 4096 : (1u << outCodeWidth_) - 1;
    }
  }
}

void TLZWEncoder::Clear() {
  TGIFEncoder::Clear();
  hashTable_->Clear();
  nextCode_ = clearCode_ + 2;
}

void TLZWEncoder::Compress() {
  hashTable_ = std::make_unique<THashTable>();
  Clear();
  prefix_ = TakePixel();
  while (HasPixel()) {
    const uint32_t c = TakePixel();
    const uint32_t key = (prefix_ << 8) | c;
    const int code = hashTable_->Lookup(key);
    if (code >= 0) {
      prefix_ = uint32_t(code);
      continue;
    }
    Output(prefix_);
    prefix_ = c;
    // Instead of filling the last slot, the table is cleared, which keeps every code within 12
    // bits.
    if (nextCode_ >= 4095) {
      Clear();
    } else {
      hashTable_->Insert(key, nextCode_);
      ++nextCode_;
    }
  }
  Output(prefix_);
  hashTable_.reset();
}

// --- TRLEEncoder --------------------------------------------------------------------------

void TRLEEncoder::Clear() {
  widenAt_ = widenAtStart_;
  clearAt_ = clearAtStart_;
  codesSinceClear_ = 0;
  runCodeMax_ = 0;
  TGIFEncoder::Clear();
  outCodeWidth_ = outStartWidth_;
}

void TRLEEncoder::Compress() {
  // After a clear, every code except the first adds one decoder table entry, so the decoder widens
  // after clearCode_ - 1 codes. Above 3 bits per pixel the clear comes one code before that;
  // otherwise it comes after 9 codes.
  widenAtStart_ = int(clearCode_) - 1;
  clearAtStart_ = bitsPerPixel_ > 3 ? widenAtStart_ - 1 : 9;
  runCodeBase_ = int(baseCode_);
  // These are the table slots from baseCode_ to 4095, the most run codes one table can hold.
  maxRunCodes_ = 4095 - int(baseCode_);
  Clear();
  runColor_ = -1;
  runLength_ = 0;
  while (HasPixel()) {
    const int c = TakePixel();
    if (runLength_ > 0 && c != runColor_) {
      FlushRun(runLength_);
      runLength_ = 0;
    }
    if (c != runColor_) {
      runColor_ = c;
      runLength_ = 1;
    } else {
      ++runLength_;
    }
  }
  if (runLength_ > 0) FlushRun(runLength_);
}

void TRLEEncoder::Plain(uint32_t code) {
  clearFlag_ = false;
  Output(code);
  ++codesSinceClear_;
  // This follows the decoder's limit doubling: after each widening, the next one comes 1 <<
  // (outCodeWidth_ - 1) codes later.
  if (codesSinceClear_ == widenAt_) {
    ++outCodeWidth_;
    widenAt_ += 1 << (outCodeWidth_ - 1);
  }
  if (codesSinceClear_ == clearAt_) Clear();
}

// Codes needed to write count pixels as runs of 1, 2, 3, ... from a fresh table.
int64_t TRLEEncoder::TriangleCost(int64_t count, int64_t codes) const {
  // Each full set of runs 1..codes covers codes*(codes+1)/2 pixels. For the remainder, the
  // smallest r with r(r+1)/2 >= count is taken: count 10 gives r 4, runs 1+2+3+4.
  const int64_t per = codes * (codes + 1) / 2;
  int64_t cost = 0;
  while (count >= per) {
    cost += codes;
    count -= per;
  }
  if (count > 0) {
    // Newton's iteration from above; it stops once it no longer falls, so it cannot swing
    // between two neighbours.
    int64_t r = count;
    for (int64_t next = (r + count / r) / 2; next < r; next = (r + count / r) / 2) r = next;
    while (r > 0 && r * (r + 1) >= 2 * count) --r;
    while (r * (r + 1) < 2 * count) ++r;
    cost += r;
  }
  return cost;
}

void TRLEEncoder::EndFlush() {
  clearAt_ = clearAtStart_;
  if (codesSinceClear_ >= clearAt_) Clear();
}

void TRLEEncoder::FlushRun(int count) {
  if (count == 1) {
    Plain(uint32_t(runColor_));
  } else if (clearFlag_) {
    FlushFromClear(count);
  } else if (runCodeMax_ < 2 || runCodePixel_ != runColor_) {
    // The 1 is the clear code. Clearing pays off only when runs from a fresh table need fewer
    // codes than one per pixel.
    if (1 + TriangleCost(count, maxRunCodes_) < count) {
      Clear();
      FlushFromClear(count);
    } else {
      for (int i = 0; i < count; ++i) Plain(uint32_t(runColor_));
    }
  } else {
    FlushWithTable(count);
  }
}

void TRLEEncoder::FlushWithTable(int count) {
  // The longest run code known is repeated. With runCodeMax_ 5 and count 12, that is two codes of
  // 5 and one code of 2.
  int64_t reps = count / runCodeMax_;
  int64_t left = count % runCodeMax_;
  int64_t extra = left > 0 ? 1 : 0;
  // If this would take more codes than the table holds, the rest is priced as fresh runs after the
  // clear that will come.
  if (codesSinceClear_ + reps + extra > maxRunCodes_) {
    reps = maxRunCodes_ - codesSinceClear_;
    left = count - reps * runCodeMax_;
    extra = 1 + TriangleCost(left, maxRunCodes_);
  }
  if (1 + TriangleCost(count, maxRunCodes_) < reps + extra) {
    Clear();
    FlushFromClear(count);
    return;
  }
  // This is raised so Plain does not clear in the middle of a run; EndFlush restores it.
  clearAt_ = maxRunCodes_;
  const uint32_t fullRun = uint32_t(runCodeBase_ + runCodeMax_ - 2);
  for (int64_t i = 0; i < reps; ++i) Plain(fullRun);
  if (left > 0) {
    // A Plain above may have cleared the table, and then the old run codes no longer name runs.
    if (clearFlag_)
      FlushFromClear(int(left));
    else if (left == 1)
      Plain(uint32_t(runColor_));
    else
      Plain(uint32_t(runCodeBase_ + left - 2));
  }
  EndFlush();
}

// After a clear, the first code is the plain colour. Each later code is the entry the decoder is
// about to add, the previous run plus one pixel. So code runCodeBase_+n-2 names a run of n.
void TRLEEncoder::FlushFromClear(int count) {
  clearAt_ = maxRunCodes_;
  runCodePixel_ = runColor_;
  int n = 1;
  while (count > 0) {
    if (n == 1) {
      runCodeMax_ = 1;
      Plain(uint32_t(runColor_));
      count -= 1;
    } else if (count >= n) {
      runCodeMax_ = n;
      Plain(uint32_t(runCodeBase_ + n - 2));
      count -= n;
    } else {
      // A shorter last run still makes the decoder add the entry one pixel longer than the
      // previous run.
      ++runCodeMax_;
      if (count == 1)
        Plain(uint32_t(runColor_));
      else
        Plain(uint32_t(runCodeBase_ + count - 2));
      count = 0;
    }
    // If Plain cleared the table, the runs start again at one pixel.
    n = codesSinceClear_ == 0 ? 1 : n + 1;
  }
  EndFlush();
}

}  // namespace qx::gif
