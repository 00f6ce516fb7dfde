#pragma once
// The small stream abstraction the codec reads and writes through: counted reads that may come
// up short, relative seeks, position and size. A memory stream serves files (read whole) and
// the copies the codec makes of its own blocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::gif {

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes; the answer is how many arrived.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual void Write(const void* buffer, size_t count) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  // Moves by offset from the current position, kept inside 0..Size.
  virtual void SeekBy(int64_t offset) = 0;
  virtual void SeekTo(int64_t position) = 0;

  // One byte, or -1 at the end of the stream.
  int ReadByte() {
    uint8_t b;
    return Read(&b, 1) == 1 ? b : -1;
  }
  void WriteByte(uint8_t b) { Write(&b, 1); }
  void WriteWord(uint16_t w) {
    const uint8_t b[2] = {uint8_t(w), uint8_t(w >> 8)};
    Write(b, 2);
  }
  void WriteDWord(uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Write(b, 4);
  }
  // Exact reads: a short read is "Premature end of data".
  void ReadExact(void* buffer, size_t count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  TMemoryStream(const uint8_t* data, size_t size) : bytes_(data, data + size) {}

  size_t Read(void* buffer, size_t count) override;
  void Write(const void* buffer, size_t count) override;
  int64_t Position() const override { return int64_t(pos_); }
  int64_t Size() const override { return int64_t(bytes_.size()); }
  void SeekBy(int64_t offset) override { SeekTo(int64_t(pos_) + offset); }
  void SeekTo(int64_t position) override;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace qx::gif
