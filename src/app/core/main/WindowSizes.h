#pragma once
// The main window's and the floating edit window's places and sizes, and the main window's pane
// sizes, read from the settings and brought into the range a user could have set by placing and
// sizing the windows on the screen and dragging the splitters, so that a hand-edited or damaged
// settings file cannot start a window out of the user's reach or without its panes, and what
// goes back to the file is in range. A value in range is used as it is. All arithmetic is in 64
// bits: stored values may be anywhere in the 32-bit range.
#include <cstdint>
#include <span>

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

// Where a window stored as box starts, all in screen coordinates: a width or height no user
// could have given (zero or less) is the default one, one below the system's minimum tracking
// size (the smallest a user can size the window to) that minimum, one larger than the whole
// desktop (the box around every monitor) the desktop's. A window whose caption, the strip
// captionHeight high at its top, lies even partly on a work area stays where it is with its size:
// the user can reach it there. One whose caption lies on no work area moves onto the work area
// nearest its caption by the least distance that puts it whole there, or its top left corner on
// the area's when it is larger. No work areas at all count as one, the desktop.
TWindowBox WindowBoxOnWorkAreas(const TWindowBox& stored, TBoxSize defaultSize, TBoxSize minTrack,
                                int32_t captionHeight, std::span<const TRect> workAreas,
                                const TRect& desktop);

// Where workspace coordinates start on the screen: the top left of the primary monitor's work
// area (left of or below a taskbar there, not 0,0).
struct TWorkspaceOrigin {
  int32_t X = 0;
  int32_t Y = 0;
};

// A window placed as WindowBoxOnWorkAreas places it, its box stored in workspace coordinates (as
// the system gives and takes a top-level window's normal rectangle) and the work areas and the
// desktop given in screen coordinates (as the system tells them): these are measured in the
// box's coordinates, so the box is weighed against the monitors it lies on. The box to write
// back, and the window's rectangle on the screen, where a window is moved and sized.
struct TPlacedBox {
  TWindowBox Box;
  TRect Screen;
};

TPlacedBox WindowBoxOnScreen(const TWindowBox& stored, TBoxSize defaultSize, TBoxSize minTrack,
                             int32_t captionHeight, std::span<const TRect> workAreas,
                             const TRect& desktop, TWorkspaceOrigin origin);

// The length a pane beside a splitter shares with the splitter and the side beyond it, in the
// largest window a user can have, one the size of the work area, with what each must keep.
struct TPaneRoom {
  int32_t WorkArea = 0;    // the work area's width or height
  int32_t Taken = 0;       // what the window's frame and the strips across that length take
  int32_t Splitter = 0;    // the splitter's own width or height
  int32_t Least = 0;       // the least the splitter leaves the pane
  int32_t OtherLeast = 0;  // the least the side beyond the splitter keeps
};

// The width or height of a pane beside a splitter, as a drag of the splitter could have left
// it in the largest window: at least its least size, and leaving the splitter and the side
// beyond it their own. A room too small for both leaves the pane its least size.
int32_t PaneSizeInRange(int32_t size, const TPaneRoom& room);

// The side right of the file list, as the windows measure it at the width it has: the filter
// tabs and, in their display area, the memo list.
struct TMemoPaneParts {
  int32_t TabRows = 0;          // the tabs' rows at this width and the frame of their display area
  int32_t TabSides = 0;         // what that frame takes of the width
  int32_t ScrollArrows = 0;     // the tabs' scroll arrows, when they do not fit in one row
  int32_t ListFrameWidth = 0;   // the list view's border, across
  int32_t ListFrameHeight = 0;  // and down
  int32_t ColumnHeader = 0;     // its column header
  int32_t Row = 0;              // one row of memos
  int32_t ListWidth = 0;        // the list's width now
  int32_t ColumnsWidth = 0;     // its columns side by side
  int32_t ScrollBarWidth = 0;   // a vertical scroll bar's width
  int32_t ScrollBarHeight = 0;  // a horizontal scroll bar's height
  int32_t TitleStart = 0;       // the list's border, what a row draws before a title and its start
};

// The smallest height of the memo list's pane: the tabs' rows, the list's border, its column
// header and a whole row of memos, and the scroll bar under them when the columns are wider than
// the list shows them beside a vertical scroll bar (at that height the rows after the first are
// out of sight). A part a control could not tell, below zero, counts none.
int32_t MemoPaneMinHeight(const TMemoPaneParts& parts);

// The least width of the side right of the file list: room for the tabs' scroll arrows, and for
// the start of a memo's title inside the tabs' frame.
int32_t MemoSideLeastWidth(const TMemoPaneParts& parts);

}  // namespace qx
