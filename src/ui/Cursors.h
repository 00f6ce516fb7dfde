#pragma once
// Mouse cursors by number: negative numbers are the system's cursors, positive ones slots the
// program fills from its resources (slot 1 the copy-drag cursor, ...). A screen cursor set here
// overrides every window's own cursor over the client areas of the program's windows until it
// is set back to crDefault (an hourglass during a long operation, the hand over a link).
#include <windows.h>

namespace ui {

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The cursor of a number: a system cursor, a filled slot, or the arrow for an empty slot.
// crDefault has none (nullptr): the window's class cursor applies.
HCURSOR CursorHandle(TCursor cursor);
// Fills slot (a positive number) with handle; the program keeps it for the run.
void SetCursorSlot(TCursor slot, HCURSOR handle);
// Fills slot with the cursor resource id of the program's module; false (slot unchanged) when
// the module has no such cursor.
bool LoadCursorSlot(TCursor slot, int resourceId);

TCursor ScreenCursor();
// Takes effect at once when the mouse is over one of the program's windows.
void SetScreenCursor(TCursor cursor);

// WM_SETCURSOR of a window whose own cursor is own: sets the screen cursor, or the own one over
// the window's client area, and returns true; false leaves the message to the default handling.
bool HandleSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam, TCursor own);

}  // namespace ui
