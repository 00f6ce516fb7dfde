// Any bytes handed over as an item identifier list are walked without reading past their
// allocation, and what the walk answers is consistent: the items fit, the first item and the
// concatenation are lists of the same items.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/core/components/ItemIdList.h"

using namespace qx;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input, so that a read past it is caught.
  auto bytes = std::make_unique<uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(bytes.get(), data, size);
  const TItemIdListShape shape = InspectItemIdList(bytes.get(), size);
  if (!shape.Valid) {
    Check(!FirstItemIdList(bytes.get(), size) && !ConcatItemIdLists(bytes.get(), size, nullptr, 0));
  } else {
    Check(shape.Size <= size && shape.LastItem + 2 <= shape.Size);
    auto first = FirstItemIdList(bytes.get(), size);
    Check(first.has_value());
    TItemIdListShape firstShape = InspectItemIdList(first->data(), first->size());
    Check(firstShape.Valid && firstShape.Count == (shape.Count > 0 ? 1 : 0) &&
          firstShape.Size == first->size());
    auto twice = ConcatItemIdLists(bytes.get(), size, bytes.get(), size);
    Check(twice.has_value());
    TItemIdListShape twiceShape = InspectItemIdList(twice->data(), twice->size());
    Check(twiceShape.Valid && twiceShape.Count == 2 * shape.Count &&
          twiceShape.Size == 2 * shape.Size - 2);
  }
  // A name at any offset stays inside the allocation.
  for (size_t offset : {size_t{0}, size / 2, size ? size - 1 : 0}) {
    auto text = TextInItemIdList(bytes.get(), size, offset);
    if (text) Check(offset + text->size() < size);
  }
  return 0;
}
