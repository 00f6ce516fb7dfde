/*
 * Implements the byte streams and file helpers. ReadBuffer and WriteBuffer sit on the virtual Read
 * and Write and turn any short transfer into EStreamError. The memory stream grows as it is
 * written. The view stream only reads and seeks over bytes it does not own. Both share one seek
 * rule. The whole-file helpers convert between the file layer's byte strings and the byte vectors
 * the codecs use.
 */
#include "rtl/graphics/Streams.h"

#include <algorithm>
#include <cstring>

#include "rtl/Files.h"
#include "rtl/graphics/GraphicsError.h"

namespace qx {

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // A count of zero or below moves nothing and never throws, even at the end of the stream.
  if (count > 0 && Read(buffer, count) != count) throw EStreamError("ストリームの読み込みエラー");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EStreamError("ストリームの書き込みエラー");
}

// The target is the origin plus the offset, clamped at 0 but not at the size: Current at 3 with
// offset -5 gives -2, which becomes 0, while End plus 10 lands past the end.
static size_t SeekTarget(int64_t offset, TSeekOrigin origin, size_t position, size_t size) {
  int64_t base = origin == TSeekOrigin::Beginning ? 0
                 : origin == TSeekOrigin::Current ? static_cast<int64_t>(position)
                                                  : static_cast<int64_t>(size);
  int64_t target = base + offset;
  return target < 0 ? 0 : static_cast<size_t>(target);
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  // A position past the end, left there by Seek, reads as end of stream instead of underflowing
  // size minus position.
  if (count <= 0 || position_ >= data_.size()) return 0;
  size_t n = std::min<size_t>(static_cast<size_t>(count), data_.size() - position_);
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return static_cast<int64_t>(n);
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  size_t n = static_cast<size_t>(count);
  // Writing beyond the current size grows the vector to position plus count. It never shrinks, so
  // overwriting in the middle keeps the tail.
  if (position_ + n > data_.size()) data_.resize(position_ + n);
  std::memcpy(data_.data() + position_, buffer, n);
  position_ += n;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  // Seeking past the end is allowed; a later write fills the gap with zeros.
  position_ = SeekTarget(offset, origin, position_, data_.size());
  return static_cast<int64_t>(position_);
}

int64_t TByteViewStream::Read(void* buffer, int64_t count) {
  // Same rule as the memory stream: nothing is read at or past the end, and a read is cut to the
  // bytes that are left.
  if (count <= 0 || position_ >= size_) return 0;
  size_t n = std::min<size_t>(static_cast<size_t>(count), size_ - position_);
  std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return static_cast<int64_t>(n);
}

int64_t TByteViewStream::Seek(int64_t offset, TSeekOrigin origin) {
  position_ = SeekTarget(offset, origin, position_, size_);
  return static_cast<int64_t>(position_);
}

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
  // The file layer hands back a byte string, which is copied into a vector for the codecs.
  std::string bytes = ReadFileBytes(fileName);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteWholeFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(fileName,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qx
