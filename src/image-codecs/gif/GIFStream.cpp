/*
 * Provides the stream primitives: an exact read that fails with the premature-end message, and an
 * in-memory stream over a byte vector. Reads stop at the end of the bytes, writes grow them, seeks
 * are clamped to their bounds, and the whole contents can be loaded from or saved to a file.
 * Reads, writes and seeks all move the same position.
 */
#include "GIFStream.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "GIFException.h"

namespace qx::gif {

void TStream::ReadExact(void* buffer, size_t count) {
  if (Read(buffer, count) != count) throw GIFException(msg::PrematureEnd);
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // The position never passes the size, because seeks are clamped and writes grow the vector
  // first, so this subtraction cannot wrap; at the end n is 0 and nothing is copied.
  const size_t n = std::min(count, bytes_.size() - pos_);
  if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (!count) return;
  // Writing past the end grows the buffer: with size 10 and position 8, a 5-byte write makes it
  // 13.
  if (pos_ + count > bytes_.size()) bytes_.resize(pos_ + count);
  std::memcpy(bytes_.data() + pos_, buffer, count);
  pos_ += count;
}

void TMemoryStream::SeekTo(int64_t position) {
  if (position < 0) position = 0;
  if (position > int64_t(bytes_.size())) position = int64_t(bytes_.size());
  pos_ = size_t(position);
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw GIFException("Cannot open file " + fileName);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(bytes_.size()));
  // The stream's state is checked only after the write, so a failed open also ends up here.
  if (!out) throw GIFException("Cannot write file " + fileName);
}

}  // namespace qx::gif
