#include "app/core/main/WindowSizes.h"

#include <algorithm>

namespace qx {

namespace {

int32_t Narrowed(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

struct TSpan {
  int64_t Start = 0;
  int64_t Length = 0;
};

// One axis of a window on the work area's span from areaStart to areaEnd.
TSpan SpanOnArea(int64_t start, int64_t length, int64_t defaultLength, int64_t minTrack,
                 int64_t areaStart, int64_t areaEnd) {
  if (length <= 0) length = defaultLength;
  length = std::max(length, minTrack);
  // A work area of no length still gets a window a pixel long, which a user can find and size.
  length = std::min(length, std::max<int64_t>(areaEnd - areaStart, 1));
  start = std::max(areaStart, std::min(start, areaEnd - length));
  return {start, length};
}

}  // namespace

TRect BoxRect(const TWindowBox& box) {
  return {box.Left, box.Top, Narrowed(int64_t{box.Left} + box.Width),
          Narrowed(int64_t{box.Top} + box.Height)};
}

TWindowBox WindowBoxOnWorkArea(const TWindowBox& stored, TBoxSize defaultSize, TBoxSize minTrack,
                               const TRect& workArea) {
  const TSpan x = SpanOnArea(stored.Left, stored.Width, defaultSize.Width, minTrack.Width,
                             workArea.Left, workArea.Right);
  const TSpan y = SpanOnArea(stored.Top, stored.Height, defaultSize.Height, minTrack.Height,
                             workArea.Top, workArea.Bottom);
  return {Narrowed(x.Start), Narrowed(y.Start), Narrowed(x.Length), Narrowed(y.Length)};
}

int32_t PaneSizeInRange(int32_t size, int32_t room, int32_t minSize) {
  const int64_t most = std::max<int64_t>(minSize, int64_t{room} - minSize);
  return static_cast<int32_t>(std::clamp<int64_t>(size, minSize, most));
}

int32_t RoomInLargestWindow(int32_t workAreaLength, std::initializer_list<int32_t> taken) {
  int64_t room = workAreaLength;
  for (const int32_t t : taken) room -= t;
  return Narrowed(std::max<int64_t>(room, 0));
}

int32_t MemoPaneMinHeight(const TMemoPaneParts& parts) {
  int64_t sum = 0;
  for (const int32_t part : {parts.TabRows, parts.ListFrame, parts.ColumnHeader, parts.Row})
    sum += std::max(part, 0);
  return Narrowed(sum);
}

}  // namespace qx
