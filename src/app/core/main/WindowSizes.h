#pragma once
// The main window's sizes read from the settings, brought into the range a user could have set
// by sizing the window and dragging its splitters, so that a hand-edited or damaged settings
// file cannot start a window without its panes, and what goes back to the file is in range. A
// size in range is used as it is.
#include <cstdint>

namespace qx {

// The window's width or height: at least the system's minimum tracking size, the smallest the
// user can size the window to.
int32_t WindowSizeInRange(int32_t size, int32_t minTrackSize);

// The width or height of a pane beside a splitter, as a drag of the splitter could have left
// it: at least the splitter's minimum, and leaving the pane on the splitter's other side at
// least as much of room, the length the two share (the splitter not counted). A room too small
// for both leaves the pane its minimum.
int32_t PaneSizeInRange(int32_t size, int32_t room, int32_t minSize);

}  // namespace qx
