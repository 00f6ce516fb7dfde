#pragma once
// The main window's and the floating edit window's places and sizes, and the main window's pane
// sizes, read from the settings and brought into the range a user could have set by placing and
// sizing the windows on the screen and dragging the splitters, so that a hand-edited or damaged
// settings file cannot start a window off the screen or without its panes, and what goes back
// to the file is in range. A value in range is used as it is. All arithmetic is in 64 bits:
// stored values may be anywhere in the 32-bit range.
#include <cstdint>
#include <initializer_list>

#include "rtl/graphics/Color.h"

namespace qx {

// A window's place and size as the settings hold them.
struct TWindowBox {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

struct TBoxSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The rectangle of a stored box, its right and bottom cut at the largest coordinate: for finding
// the monitor it is nearest.
TRect BoxRect(const TWindowBox& box);

// Where a window stored as box starts on the work area of its monitor: a width or height no user
// could have given (zero or less) is the default one, one below the system's minimum tracking
// size (the smallest a user can size the window to) that minimum, one larger than the work area
// the work area's; a window then not wholly on the work area moves onto it by the least distance.
TWindowBox WindowBoxOnWorkArea(const TWindowBox& stored, TBoxSize defaultSize, TBoxSize minTrack,
                               const TRect& workArea);

// The width or height of a pane beside a splitter, as a drag of the splitter could have left
// it: at least the splitter's minimum, and leaving the pane on the splitter's other side at
// least as much of room, the length the two share (the splitter not counted). A room too small
// for both leaves the pane its minimum.
int32_t PaneSizeInRange(int32_t size, int32_t room, int32_t minSize);

// The length two panes beside a splitter share in the largest window a user can have, one the
// size of the work area: its width or height less what the window's frame (caption, menu) and
// the other strips across that length take; none when they take it all.
int32_t RoomInLargestWindow(int32_t workAreaLength, std::initializer_list<int32_t> taken);

// What the memo list's pane must show whole for a row of memos to show below its tabs.
struct TMemoPaneParts {
  int32_t TabRows = 0;       // the tab control's height less its display area
  int32_t ListFrame = 0;     // the list view's border
  int32_t ColumnHeader = 0;  // its column header
  int32_t Row = 0;           // one row of memos
};

// The smallest height of the memo list's pane: the sum of its parts (a part a control could not
// tell, below zero, counts none).
int32_t MemoPaneMinHeight(const TMemoPaneParts& parts);

}  // namespace qx
