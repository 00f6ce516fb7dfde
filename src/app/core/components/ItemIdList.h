#pragma once
// Item identifier lists as the shell lays them out, read without a shell: a run of items, each
// starting with its 16-bit little-endian size (the two size bytes included), ended by a zero
// size. The shell hands such lists over as bare pointers; every walk here stops at the zero size
// and never reads past the allocation that holds the list, so a damaged list is reported as
// such instead of being read beyond its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qx {

struct TItemIdListShape {
  // A zero size was found inside the allocation and every item before it fits there.
  bool Valid = false;
  // Items before the zero size.
  int32_t Count = 0;
  // Bytes of the items and of the ending zero size.
  size_t Size = 0;
  // Offset of the last item; of the ending zero size when there is no item.
  size_t LastItem = 0;
};

// The shape of the list at data, which lies in an allocation of allocation bytes. An item whose
// size is 1 (shorter than its own size field) or that runs past the allocation makes the list
// invalid, as does a missing end.
TItemIdListShape InspectItemIdList(const uint8_t* data, size_t allocation);

// A new list of the first item alone (just the end for an empty list); none when invalid.
std::optional<std::vector<uint8_t>> FirstItemIdList(const uint8_t* data, size_t allocation);
// A new list of the items of a followed by those of b; none when either is invalid.
std::optional<std::vector<uint8_t>> ConcatItemIdLists(const uint8_t* a, size_t aAllocation,
                                                      const uint8_t* b, size_t bAllocation);

// The NUL-terminated byte string at offset into an allocation of allocation bytes (a name the
// shell returns as an offset into an item); none when it has no NUL before the allocation ends.
std::optional<std::string> TextInItemIdList(const uint8_t* data, size_t allocation, size_t offset);

}  // namespace qx
