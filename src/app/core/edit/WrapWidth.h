// The three wrap modes of the memo edit window and the wrap width that follows the window
// edge, as values the window hands to its editor and buttons.
#pragma once
#include <cstdint>
#include <optional>

namespace qx {

enum class TWrapMode : uint8_t { NoWrap = 0, AtWrapCount = 1, AtWindowEdge = 2 };

enum class TEditorScrollBars : uint8_t { Vertical, Both };

struct TWrapModeView {
  bool WordWrap = false;
  bool UseWrapCount = false;   // wrap byte := the WrapCount setting
  bool AdjustToWidth = false;  // wrap byte from the width (AdjustedWrapByte), also on resize
  TWrapMode DownButton = TWrapMode::NoWrap;
  TEditorScrollBars ScrollBars = TEditorScrollBars::Both;
};

// What a stored wrap mode means; any other value changes nothing.
std::optional<TWrapModeView> WrapModeView(uint8_t Mode);

struct TWrapWidthInput {
  int32_t EditorWidth = 0;  // client width of the editor
  int32_t LeftMargin = 0;   // margin + image bar + left bar
  int32_t CharWidth = 0;    // the editor's column width
  bool VerticalScrollBar = false;
  int32_t ScrollBarWidth = 0;  // the system's vertical scroll bar size
  bool WrapMarkVisible = false;
};

// The wrap byte for the window-edge mode; nothing when the column width is 0 (no font yet).
// The editor clamps the value into its own range.
std::optional<int32_t> AdjustedWrapByte(const TWrapWidthInput& In);

// Rows one wheel notch scrolls: the system setting read as a signed number, so that "a page
// per notch" (0xFFFFFFFF) falls with 0 under "below 1 gives 3".
int32_t WheelScrollLines(uint32_t SystemValue);
// The top row after a notch down (or up), without overflowing.
int32_t WheelTopRow(int32_t TopRow, int32_t Lines, bool Down);

}  // namespace qx
