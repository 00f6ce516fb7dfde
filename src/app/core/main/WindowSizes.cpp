#include "app/core/main/WindowSizes.h"

#include <algorithm>

namespace qx {

int32_t WindowSizeInRange(int32_t size, int32_t minTrackSize) {
  return std::max(size, minTrackSize);
}

int32_t PaneSizeInRange(int32_t size, int32_t room, int32_t minSize) {
  // In 64 bits: a room near the ends of the range cannot wrap.
  const int64_t most = std::max<int64_t>(minSize, int64_t{room} - minSize);
  return static_cast<int32_t>(std::clamp<int64_t>(size, minSize, most));
}

}  // namespace qx
