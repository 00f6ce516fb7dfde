/*
 * Walks item identifier lists by their 16-bit size fields to measure them, and builds new lists
 * from that measurement. InspectItemIdList is the one walk; FirstItemIdList and ConcatItemIdLists
 * call it first and copy only after the list proves valid, so every byte they copy lies within the
 * allocation.
 */
#include "app/core/components/ItemIdList.h"

#include <cstring>

namespace qx {

namespace {

uint16_t SizeAt(const uint8_t* data, size_t offset) {
  return static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
}

}  // namespace

TItemIdListShape InspectItemIdList(const uint8_t* data, size_t allocation) {
  TItemIdListShape shape;
  if (!data) return shape;
  size_t offset = 0;
  for (;;) {
    // The two size bytes must fit before they are read; testing allocation < 2 first keeps
    // allocation - 2 from wrapping around.
    if (allocation < 2 || offset > allocation - 2) return shape;
    uint16_t size = SizeAt(data, offset);
    if (size == 0) break;
    // Example: in 10 bytes, an item of size 7 at offset 4 would end at 11, and 7 > 6 rejects it.
    if (size < 2 || size > allocation - offset) return shape;
    shape.LastItem = offset;
    ++shape.Count;
    offset += size;
  }
  if (shape.Count == 0) shape.LastItem = offset;
  // Size counts the ending zero size: one item of 6 bytes gives Size 8.
  shape.Size = offset + 2;
  shape.Valid = true;
  return shape;
}

std::optional<std::vector<uint8_t>> FirstItemIdList(const uint8_t* data, size_t allocation) {
  TItemIdListShape shape = InspectItemIdList(data, allocation);
  if (!shape.Valid) return std::nullopt;
  // The first item's size field is also its byte length; an empty list copies nothing and keeps
  // only the appended end.
  size_t first = shape.Count > 0 ? SizeAt(data, 0) : 0;
  std::vector<uint8_t> list(data, data + first);
  list.insert(list.end(), {0, 0});
  return list;
}

std::optional<std::vector<uint8_t>> ConcatItemIdLists(const uint8_t* a, size_t aAllocation,
                                                      const uint8_t* b, size_t bAllocation) {
  TItemIdListShape sa = InspectItemIdList(a, aAllocation);
  TItemIdListShape sb = InspectItemIdList(b, bAllocation);
  if (!sa.Valid || !sb.Valid) return std::nullopt;
  // Drops a's ending zero size so that b's items follow a's directly; b is copied with its own
  // end.
  std::vector<uint8_t> list(a, a + sa.Size - 2);
  list.insert(list.end(), b, b + sb.Size);
  return list;
}

std::optional<std::string> TextInItemIdList(const uint8_t* data, size_t allocation, size_t offset) {
  if (!data || offset >= allocation) return std::nullopt;
  const void* end = std::memchr(data + offset, 0, allocation - offset);
  if (!end) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(data + offset),
                     static_cast<const uint8_t*>(end) - (data + offset));
}

}  // namespace qx
