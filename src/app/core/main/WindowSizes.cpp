#include "app/core/main/WindowSizes.h"

#include <algorithm>
#include <vector>

namespace qx {

namespace {

int32_t Narrowed(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// One axis of a window's size: the default for none, at least the smallest a user can size it
// to, at most the desktop's (a desktop of no length still gets a window a pixel long, which a
// user can find and size).
int64_t LengthInRange(int64_t length, int64_t defaultLength, int64_t minTrack, int64_t desktop) {
  if (length <= 0) length = defaultLength;
  length = std::max(length, minTrack);
  return std::min(length, std::max<int64_t>(desktop, 1));
}

// The start of a window of length on the span from areaStart to areaEnd, moved the least
// distance to lie whole on it, or at its start when it is longer.
int64_t StartOnSpan(int64_t start, int64_t length, int64_t areaStart, int64_t areaEnd) {
  return std::max(areaStart, std::min(start, areaEnd - length));
}

struct TBox64 {
  int64_t Left, Top, Right, Bottom;
};

bool Overlap(const TBox64& a, const TRect& b) {
  return std::max<int64_t>(a.Left, b.Left) < std::min<int64_t>(a.Right, b.Right) &&
         std::max<int64_t>(a.Top, b.Top) < std::min<int64_t>(a.Bottom, b.Bottom);
}

// The square of the distance between the two rectangles (none when they touch or overlap), in
// a double: the sides may be far apart in 32 bits.
double Distance2(const TBox64& a, const TRect& b) {
  const double dx = static_cast<double>(
      std::max<int64_t>({0, int64_t{b.Left} - a.Right, a.Left - int64_t{b.Right}}));
  const double dy = static_cast<double>(
      std::max<int64_t>({0, int64_t{b.Top} - a.Bottom, a.Top - int64_t{b.Bottom}}));
  return dx * dx + dy * dy;
}

}  // namespace

TRect BoxRect(const TWindowBox& box) {
  return {box.Left, box.Top, Narrowed(int64_t{box.Left} + box.Width),
          Narrowed(int64_t{box.Top} + box.Height)};
}

TWindowBox WindowBoxOnWorkAreas(const TWindowBox& stored, TBoxSize defaultSize, TBoxSize minTrack,
                                int32_t captionHeight, std::span<const TRect> workAreas,
                                const TRect& desktop) {
  const int64_t width =
      LengthInRange(stored.Width, defaultSize.Width, minTrack.Width, desktop.Width());
  const int64_t height =
      LengthInRange(stored.Height, defaultSize.Height, minTrack.Height, desktop.Height());
  const std::span<const TRect> areas = workAreas.empty() ? std::span(&desktop, 1) : workAreas;
  const TBox64 caption{stored.Left, stored.Top, stored.Left + width,
                       stored.Top + std::clamp<int64_t>(captionHeight, 1, height)};
  const TRect* nearest = &areas.front();
  for (const TRect& area : areas) {
    if (Overlap(caption, area)) return {stored.Left, stored.Top, Narrowed(width), Narrowed(height)};
    if (Distance2(caption, area) < Distance2(caption, *nearest)) nearest = &area;
  }
  return {Narrowed(StartOnSpan(stored.Left, width, nearest->Left, nearest->Right)),
          Narrowed(StartOnSpan(stored.Top, height, nearest->Top, nearest->Bottom)), Narrowed(width),
          Narrowed(height)};
}

TPlacedBox WindowBoxOnScreen(const TWindowBox& stored, TBoxSize defaultSize, TBoxSize minTrack,
                             int32_t captionHeight, std::span<const TRect> workAreas,
                             const TRect& desktop, TWorkspaceOrigin origin) {
  const auto moved = [](const TRect& r, int64_t x, int64_t y) {
    return TRect{Narrowed(r.Left + x), Narrowed(r.Top + y), Narrowed(r.Right + x),
                 Narrowed(r.Bottom + y)};
  };
  std::vector<TRect> areas;
  areas.reserve(workAreas.size());
  for (const TRect& area : workAreas) areas.push_back(moved(area, -origin.X, -origin.Y));
  const TWindowBox box = WindowBoxOnWorkAreas(stored, defaultSize, minTrack, captionHeight, areas,
                                              moved(desktop, -origin.X, -origin.Y));
  return {box, moved(BoxRect(box), origin.X, origin.Y)};
}

int32_t PaneSizeInRange(int32_t size, const TPaneRoom& room) {
  const int64_t most = std::max<int64_t>(
      room.Least, int64_t{room.WorkArea} - room.Taken - room.Splitter - room.OtherLeast);
  return static_cast<int32_t>(std::clamp<int64_t>(size, room.Least, most));
}

int32_t MemoPaneMinHeight(const TMemoPaneParts& parts) {
  const auto part = [](int32_t value) { return int64_t{std::max(value, 0)}; };
  const int64_t shown =
      int64_t{parts.ListWidth} - part(parts.ListFrameWidth) - part(parts.ScrollBarWidth);
  const bool sideways = part(parts.ColumnsWidth) > shown;
  const int64_t sum = part(parts.TabRows) + part(parts.ListFrameHeight) + part(parts.ColumnHeader) +
                      part(parts.Row) + (sideways ? part(parts.ScrollBarHeight) : 0);
  return Narrowed(sum);
}

int32_t MemoSideLeastWidth(const TMemoPaneParts& parts) {
  const int64_t title = int64_t{std::max(parts.TabSides, 0)} + std::max(parts.TitleStart, 0);
  return Narrowed(std::max<int64_t>(std::max(parts.ScrollArrows, 0), title));
}

}  // namespace qx
