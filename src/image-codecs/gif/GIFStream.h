#pragma once
// Byte-level reading and writing of the codec on the graphics streams: single bytes, exact
// reads that fail with the codec's own message, little-endian words and relative moves.
#include <cstddef>
#include <cstdint>

#include "image-codecs/gif/GIFException.h"
#include "rtl/graphics/Streams.h"

namespace qx::gif {

// One byte, or -1 at the end of the stream.
inline int ReadByte(TStream& s) {
  uint8_t b;
  return s.Read(&b, 1) == 1 ? b : -1;
}
inline size_t ReadSome(TStream& s, void* buffer, size_t count) {
  return size_t(s.Read(buffer, int64_t(count)));
}
// A short read is "Premature end of data".
inline void ReadExact(TStream& s, void* buffer, size_t count) {
  if (ReadSome(s, buffer, count) != count) throw GIFException(msg::PrematureEnd);
}
inline void WriteBytes(TStream& s, const void* buffer, size_t count) {
  if (count) s.WriteBuffer(buffer, int64_t(count));
}
inline void WriteByte(TStream& s, uint8_t b) {
  WriteBytes(s, &b, 1);
}
inline void WriteWord(TStream& s, uint16_t w) {
  const uint8_t b[2] = {uint8_t(w), uint8_t(w >> 8)};
  WriteBytes(s, b, 2);
}
inline void WriteDWord(TStream& s, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  WriteBytes(s, b, 4);
}
// Moves within the stream, never before its start nor past its end.
inline void SeekTo(TStream& s, int64_t position) {
  if (position < 0) position = 0;
  if (position > s.Size()) position = s.Size();
  s.SetPosition(position);
}
inline void SeekBy(TStream& s, int64_t offset) {
  SeekTo(s, s.Position() + offset);
}

}  // namespace qx::gif
