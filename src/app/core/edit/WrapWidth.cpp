/*
 * Maps a stored wrap mode to the flags the edit window applies, computes the window-edge wrap
 * column from pixel widths, and derives wheel scrolling, each function standing alone without
 * shared state.
 */
#include "app/core/edit/WrapWidth.h"

#include <algorithm>
#include <limits>

namespace qx {

std::optional<TWrapModeView> WrapModeView(uint8_t Mode) {
  TWrapModeView v;
  switch (static_cast<TWrapMode>(Mode)) {
    case TWrapMode::NoWrap:
      break;
    case TWrapMode::AtWrapCount:
      v.WordWrap = true;
      v.UseWrapCount = true;
      break;
    case TWrapMode::AtWindowEdge:
      v.WordWrap = true;
      v.AdjustToWidth = true;
      v.ScrollBars = TEditorScrollBars::Vertical;
      break;
    // Any byte outside the three enumerators lands here and gives nullopt, so the caller keeps its
    // current view.
    default:
      return std::nullopt;
  }
  v.DownButton = static_cast<TWrapMode>(Mode);
  return v;
}

std::optional<int32_t> AdjustedWrapByte(const TWrapWidthInput& In) {
  if (In.CharWidth == 0) return std::nullopt;
  // Computed in 64 bits so the subtractions cannot overflow. Example: width 500, margin 20, column
  // width 8 gives 500-20-4=476, then 476/8=59 minus 1 is 58 columns, or 56 with the wrap mark
  // shown.
  int64_t width = static_cast<int64_t>(In.EditorWidth) - In.LeftMargin - In.CharWidth / 2;
  if (In.VerticalScrollBar) width -= In.ScrollBarWidth;
  const int64_t columns = width / In.CharWidth - (In.WrapMarkVisible ? 3 : 1);
  return static_cast<int32_t>(std::clamp<int64_t>(columns, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t WheelScrollLines(uint32_t SystemValue) {
  const auto lines = static_cast<int32_t>(SystemValue);
  return lines < 1 ? 3 : lines;
}

int32_t WheelTopRow(int32_t TopRow, int32_t Lines, bool Down) {
  // Widened to 64 bits so a top row near the int32 limits plus or minus Lines is clamped instead
  // of wrapping around.
  const int64_t row = static_cast<int64_t>(TopRow) + (Down ? Lines : -static_cast<int64_t>(Lines));
  return static_cast<int32_t>(std::clamp<int64_t>(row, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace qx
