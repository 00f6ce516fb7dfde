#pragma once
// Image data of a frame: variable-width LZW codes packed least significant bit first into
// data sub-blocks. One decoder, and two encoders the writer chooses between: true LZW, and a
// run-length scheme that only emits codes every decoder accepts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "image-codecs/gif/GIFStream.h"

namespace qx::gif {

using TWarningRoute = std::function<void(const std::string& message)>;

// Fills data (width x height indices, already holding the fill value) from the stream, which
// stands at the minimum code size byte. Always leaves the stream after the data's terminator
// (or at its end), however much or little data the frame carried.
void DecodeImageData(TStream& stream, uint8_t* data, uint32_t width, uint32_t height,
                     bool interlaced, const TWarningRoute& warning);

// Buffers bytes into data sub-blocks of 255 bytes; freeing it writes the last one.
class TGIFWriter {
 public:
  explicit TGIFWriter(TStream& out) : out_(out) {}
  ~TGIFWriter();
  TGIFWriter(const TGIFWriter&) = delete;
  TGIFWriter& operator=(const TGIFWriter&) = delete;

  void Put(uint8_t b) {
    needsFlush_ = true;
    buffer_[bufferCount_++] = b;
    if (bufferCount_ == 256) Flush();
  }
  void Flush();

 private:
  TStream& out_;
  uint8_t buffer_[256] = {};
  int bufferCount_ = 1;
  bool needsFlush_ = false;
};

// Open addressing over 8009 slots; a slot holds (key shl 12) or code, all ones when empty.
class THashTable {
 public:
  static constexpr int Size = 8009;
  THashTable() { Clear(); }
  void Clear();
  void Insert(uint32_t key, uint32_t code);
  int Lookup(uint32_t key) const;

 private:
  static int Hash(uint32_t key) { return int(((key >> 4) ^ key) % Size); }
  uint32_t slots_[Size];
};

class TGIFEncoder {
 public:
  virtual ~TGIFEncoder() = default;
  void Encode(TStream& stream, int bitsPerPixel, int maxColor, const uint8_t* data, bool interlace,
              int height, int width);

 protected:
  virtual void Output(uint32_t value);
  virtual void Clear();
  virtual void Compress() = 0;

  // The next pixel (checked against the colour count); false when the image is done.
  bool HasPixel() const { return !done_; }
  uint8_t TakePixel();

  int maxColor_ = 0;
  int bitsPerPixel_ = 0;
  int width_ = 0, height_ = 0;
  bool interlace_ = false;
  const uint8_t* data_ = nullptr;
  TGIFWriter* writer_ = nullptr;
  uint32_t bitBucket_ = 0;
  int bitCount_ = 0;
  bool clearFlag_ = false;
  int outCodeWidth_ = 0, outStartWidth_ = 0;
  uint32_t maxCode_ = 0;
  uint32_t clearCode_ = 0, endOfInfoCode_ = 0, baseCode_ = 0;

 private:
  void StepPixel();
  const uint8_t* pixel_ = nullptr;
  int64_t pixelsLeft_ = 0;
  int row_ = 0, pass_ = 0;
  bool done_ = false;
};

class TLZWEncoder : public TGIFEncoder {
 protected:
  void Output(uint32_t value) override;
  void Clear() override;
  void Compress() override;

 private:
  uint32_t prefix_ = 0;
  uint32_t nextCode_ = 0;
  std::unique_ptr<THashTable> hashTable_;
};

class TRLEEncoder : public TGIFEncoder {
 protected:
  void Clear() override;
  void Compress() override;

 private:
  void Plain(uint32_t code);
  void FlushRun(int count);
  void FlushWithTable(int count);
  void FlushFromClear(int count);
  void EndFlush();
  int64_t TriangleCost(int64_t count, int64_t codes) const;

  int maxRunCodes_ = 0, widenAtStart_ = 0, clearAtStart_ = 0;
  int runCodeBase_ = 0, runCodeMax_ = 0, runCodePixel_ = -1;
  int codesSinceClear_ = 0, clearAt_ = 0, widenAt_ = 0;
  int runColor_ = -1, runLength_ = 0;
};

}  // namespace qx::gif
