/*
 * Keeps a GIF colour table as a vector of RGB triples. The vector's length is the capacity, and
 * the first count_ entries are in use. Capacity grows in steps up to 256 entries. The stream
 * helpers read and write the table, and a written table is padded to a power of two. Every edit
 * calls the virtual Changed. Reads out of range go through Warning. The global and local
 * subclasses pass both on to their image or frame when one is set.
 */
#include "image-codecs/gif/GIFColorMap.h"

#include "image-codecs/gif/GIFException.h"
#include "image-codecs/gif/GIFImage.h"

namespace qx::gif {

void TGIFColorMap::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  count_ = 0;
  capacity_ = 0;
  sortedByUse_ = false;
}

void TGIFColorMap::SetCapacity(int size) {
  if (size < capacity_) return;
  // Capacity is at least 16 and is otherwise rounded up to a multiple of 32, capped at 256. Asking
  // for 17 gives 32, and asking for 100 gives 128.
  int cap = size <= 16 ? 16 : (size + 31) / 32 * 32;
  if (cap > 256) cap = 256;
  capacity_ = cap;
  data_.resize(size_t(cap), TGIFColor{0, 0, 0});
}

void TGIFColorMap::LoadFromStream(TStream& stream, int count) {
  Clear();
  SetCapacity(count);
  // The bytes go straight into the triples, three per colour in red, green, blue order, as
  // TGIFColor lays them out.
  ReadExact(stream, data_.data(), size_t(count) * 3);
  count_ = count;
}

void TGIFColorMap::SaveToStream(TStream& stream) const {
  if (count_ == 0) return;
  WriteBytes(stream, data_.data(), size_t(count_) * 3);
  static const uint8_t zero[3] = {0, 0, 0};
  // A written table holds 2^BitsPerPixel entries, so the gap is filled with black. Five colours
  // give 3 bits, so 3 padding entries follow them.
  for (int i = count_; i < (1 << BitsPerPixel()); ++i) WriteBytes(stream, zero, 3);
}

int TGIFColorMap::BitsPerPixel() const {
  if (count_ == 0) return 0;
  // Finds the smallest n with 2^n >= count, never less than 1. One colour gives 1 bit, and 200
  // colours give 8.
  int n = 1;
  while ((1 << n) < count_) ++n;
  return n;
}

int TGIFColorMap::Add(TColor color) {
  if (count_ >= 256) throw GIFException(msg::TableOverflow);
  // Adding never grows the table past 256 entries, because the check above stops at 256 and
  // SetCapacity caps at 256.
  if (count_ >= capacity_) SetCapacity(count_ + 1);
  data_[size_t(count_)] = GIFColorOf(color);
  ++count_;
  sortedByUse_ = false;
  Changed();
  return count_ - 1;
}

int TGIFColorMap::AddIfMissing(TColor color) {
  const int i = IndexOf(color);
  return i >= 0 ? i : Add(color);
}

int TGIFColorMap::IndexOf(TColor color) const {
  const TGIFColor c = GIFColorOf(color);
  // A table sorted by use is searched from the front, so the most used match wins. Otherwise the
  // search runs from the back, so a colour added twice is found at its later index.
  if (sortedByUse_) {
    for (int i = 0; i < count_; ++i)
      if (data_[size_t(i)] == c) return i;
  } else {
    for (int i = count_ - 1; i >= 0; --i)
      if (data_[size_t(i)] == c) return i;
  }
  return -1;
}

void TGIFColorMap::Delete(int index) {
  if (index < 0 || index >= count_) throw GIFException(msg::BadColorIndex);
  data_.erase(data_.begin() + index);
  // Appends a black entry so the vector keeps its capacity-sized length after the erase.
  data_.push_back(TGIFColor{0, 0, 0});
  --count_;
  sortedByUse_ = false;
  Changed();
}

TColor TGIFColorMap::Colors(int index) const {
  if (index < 0 || index >= count_) {
    Warning(1, msg::BadColorIndex);
    // An empty table has no entry 0 to fall back on, so reading from it throws after the warning.
    if (count_ == 0) throw GIFException(msg::EmptyTable);
    index = 0;
  }
  return ColorOf(data_[size_t(index)]);
}

void TGIFColorMap::SetColor(int index, TColor color) {
  if (index < 0 || index >= count_) throw GIFException(msg::BadColorIndex);
  data_[size_t(index)] = GIFColorOf(color);
  Changed();
}

void TGIFColorMap::SetCount(int count) {
  // Only shrinks the count. The entries past it stay in the vector until they are overwritten.
  if (count >= 0 && count < count_) count_ = count;
}

void TGIFColorMap::Assign(const TGIFColorMap& source) {
  if (&source == this) return;
  count_ = source.count_;
  capacity_ = source.capacity_;
  sortedByUse_ = source.sortedByUse_;
  data_ = source.data_;
  Changed();
}

void TGIFGlobalColorMap::Warning(int severity, const char* message) const {
  if (image_) image_->Warning(this, severity, message);
}

void TGIFGlobalColorMap::Changed() {
  if (image_) image_->PaletteChanged();
}

void TGIFLocalColorMap::Warning(int severity, const char* message) const {
  if (frame_) frame_->Warning(severity, message);
}

void TGIFLocalColorMap::Changed() {
  if (frame_) frame_->ColorsChanged();
}

}  // namespace qx::gif
