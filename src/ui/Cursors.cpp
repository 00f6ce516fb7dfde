/*
 * Maps cursor numbers to cursor handles and keeps one program-wide screen cursor. Negative numbers
 * are looked up in a fixed table of system cursor ids, and positive numbers in a map of slots
 * filled by SetCursorSlot or LoadCursorSlot; both stores are function-local statics.
 * SetScreenCursor records the override and, when the mouse is over a window of this thread,
 * replays hit-testing and WM_SETCURSOR so the change shows at once. HandleSetCursor applies the
 * override from a window's own WM_SETCURSOR handling.
 */
#include "ui/Cursors.h"

#include <map>

namespace ui {

namespace {

struct SystemCursor {
  TCursor number;
  LPCWSTR id;
};
// Several numbers share a system id (crDrag and crMultiDrag the arrow, crHSplit the west-east
// sizer). Numbers missing from the table, such as -5 or -17, fall through to the arrow.
const SystemCursor kSystemCursors[] = {
    {crArrow, IDC_ARROW},          {crCross, IDC_CROSS},     {crIBeam, IDC_IBEAM},
    {crSizeNESW, IDC_SIZENESW},    {crSizeNS, IDC_SIZENS},   {crSizeNWSE, IDC_SIZENWSE},
    {crSizeWE, IDC_SIZEWE},        {crUpArrow, IDC_UPARROW}, {crHourGlass, IDC_WAIT},
    {crDrag, IDC_ARROW},           {crNoDrop, IDC_NO},       {crHSplit, IDC_SIZEWE},
    {crVSplit, IDC_SIZENS},        {crMultiDrag, IDC_ARROW}, {crNo, IDC_NO},
    {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},       {crHandPoint, IDC_HAND},
    {crSizeAll, IDC_SIZEALL},
};

std::map<TCursor, HCURSOR>& Slots() {
  static std::map<TCursor, HCURSOR> slots;
  return slots;
}

TCursor& Screen() {
  static TCursor screen = crDefault;
  return screen;
}

// The window of this thread under the mouse, nullptr when the mouse is elsewhere.
HWND OurWindowUnderMouse(POINT& pt) {
  if (!GetCursorPos(&pt)) return nullptr;
  HWND h = WindowFromPoint(pt);
  // Only windows created by this very thread count, since the thread id returned is compared with
  // the current one.
  return h && GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId() ? h : nullptr;
}

}  // namespace

HCURSOR CursorHandle(TCursor cursor) {
  if (cursor == crDefault) return nullptr;
  if (cursor == crNone) return nullptr;
  if (cursor < 0) {
    for (const SystemCursor& c : kSystemCursors) {
      if (c.number == cursor) return LoadCursorW(nullptr, c.id);
    }
  } else if (auto it = Slots().find(cursor); it != Slots().end()) {
    return it->second;
  }
  // Reached by an unknown negative number or an empty positive slot.
  return LoadCursorW(nullptr, IDC_ARROW);
}

void SetCursorSlot(TCursor slot, HCURSOR handle) {
  if (slot > 0) Slots()[slot] = handle;
}

bool LoadCursorSlot(TCursor slot, int resourceId) {
  HCURSOR h = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId));
  // A slot of 0 or below is refused even when the resource loaded.
  if (!h || slot <= 0) return false;
  SetCursorSlot(slot, h);
  return true;
}

TCursor ScreenCursor() {
  return Screen();
}

void SetScreenCursor(TCursor cursor) {
  // An unchanged cursor sends no messages.
  if (Screen() == cursor) return;
  Screen() = cursor;
  POINT pt;
  HWND under = OurWindowUnderMouse(pt);
  if (!under) return;
  // The window under the mouse chooses again, as if the mouse had moved.
  const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  // wParam names the window itself, so HandleSetCursor treats the message as being for that
  // window, and the mouse message given is WM_MOUSEMOVE.
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
               MAKELPARAM(static_cast<WORD>(hit), WM_MOUSEMOVE));
}

bool HandleSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam, TCursor own) {
  // Outside the client area (borders, caption) the default handling keeps its sizing and arrow
  // cursors.
  if (LOWORD(lParam) != HTCLIENT) return false;
  TCursor c = Screen();
  // The own cursor only for the window itself: a parent is asked first on a child's behalf.
  if (c == crDefault && reinterpret_cast<HWND>(wParam) == hwnd) c = own;
  if (c == crDefault) return false;
  ::SetCursor(CursorHandle(c));
  return true;
}

}  // namespace ui
