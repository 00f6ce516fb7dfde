#include "app/core/main/WindowSizes.h"

#include <algorithm>

namespace qx {

int32_t WindowSizeInRange(int32_t size, int32_t minTrackSize) {
  return std::max(size, minTrackSize);
}

}  // namespace qx
