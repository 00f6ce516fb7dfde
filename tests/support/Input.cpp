#include "Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Pump.h"
#include "WindowFinder.h"

namespace testsupport {

INPUT MouseAt(DWORD flags, POINT screen) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 over the primary screen.
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  in.mi.dx = static_cast<LONG>((screen.x * 65536 + w / 2) / w);
  in.mi.dy = static_cast<LONG>((screen.y * 65536 + h / 2) / h);
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return in;
}

namespace {

bool IsExtended(UINT vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_INSERT:
    case VK_DELETE:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

}  // namespace

INPUT KeyInput(UINT vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

namespace {

// A window as a failure names it: its class, its text and, for a child, its control id.
std::wstring Named(HWND window) {
  if (!window) return L"no window";
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  std::wstring name = L"window " + ClassOf(window) + L" \"" + text + L"\"";
  if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
    name += L" (id " + std::to_wstring(GetDlgCtrlID(window)) + L")";
  return name;
}

bool Send(std::vector<INPUT>& inputs) {
  UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent == inputs.size()) return true;
  ADD_FAILURE() << "SendInput took " << sent << " of " << inputs.size() << " inputs";
  return false;
}

bool ToScreen(HWND window, POINT clientPoint, POINT& screen) {
  screen = clientPoint;
  if (ClientToScreen(window, &screen)) return true;
  ADD_FAILURE() << "no screen point for a client point of " << Named(window);
  return false;
}

// The input helpers' own wait for the foreground: a key or click sent while another window is
// there would go to that window.
bool ToFront(HWND window) {
  if (BringToFront(window)) return true;
  ADD_FAILURE() << "waited for " << Named(GetAncestor(window, GA_ROOT))
                << " to come to the foreground; it is " << Named(GetForegroundWindow());
  return false;
}

// A button pressed or released at a screen point. The input moves the pointer there itself: a
// program of another thread may have put the pointer back on an earlier point by then
// (under Wine each move of SendInput warps the pointer of the X server, and that program turns
// the X server's report of each warp into a move of its own when it gets to it).
INPUT ButtonAt(DWORD button, POINT screen) {
  return MouseAt(MOUSEEVENTF_MOVE | button, screen);
}

// A window of another thread comes to the top once its thread handles the activation, a moment
// after it became the foreground window: until then a press at a point of it that another
// window of the program covered still goes to that window. Waits (a while) until the point is
// the window's; this thread's messages are dispatched meanwhile only when it is not yet, so that
// a modifier pressed before a click of a window of this thread is taken with the click.
bool WaitUntilOnTop(HWND window, POINT screen) {
  const HWND top = GetAncestor(window, GA_ROOT);
  const auto onTop = [&] { return GetAncestor(WindowFromPoint(screen), GA_ROOT) == top; };
  if (onTop() || WaitUntil(onTop, 2000)) return true;
  ADD_FAILURE() << "waited for " << Named(top) << " to be on top at the screen point (" << screen.x
                << ", " << screen.y << "); " << Named(WindowFromPoint(screen)) << " is there";
  return false;
}

bool ButtonClicks(HWND window, POINT clientPoint, MouseButton button, int clicks) {
  POINT screen;
  if (!ToFront(window) || !ToScreen(window, clientPoint, screen)) return false;
  if (!WaitUntilOnTop(window, screen)) return false;
  DWORD down = MOUSEEVENTF_LEFTDOWN, up = MOUSEEVENTF_LEFTUP;
  if (button == MouseButton::Right) down = MOUSEEVENTF_RIGHTDOWN, up = MOUSEEVENTF_RIGHTUP;
  if (button == MouseButton::Middle) down = MOUSEEVENTF_MIDDLEDOWN, up = MOUSEEVENTF_MIDDLEUP;
  std::vector<INPUT> inputs{MouseAt(MOUSEEVENTF_MOVE, screen)};
  for (int i = 0; i < clicks; ++i) {
    inputs.push_back(ButtonAt(down, screen));
    inputs.push_back(ButtonAt(up, screen));
  }
  return Send(inputs);
}

// Keys go to the window that has the focus when they are queued. A program's thread gives the
// focus to its control only when it handles its activation, which comes after the foreground
// changed, or again after a late activation from the window system: for a target of another
// thread the keys wait (a while) until the focus is in it.
bool WaitForFocusIn(HWND target) {
  const DWORD thread = GetWindowThreadProcessId(target, nullptr);
  if (thread == 0 || thread == GetCurrentThreadId()) return true;
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const auto focusIn = [&] {
    return GetGUIThreadInfo(thread, &info) && info.hwndFocus &&
           (info.hwndFocus == target || IsChild(target, info.hwndFocus));
  };
  if (WaitUntil(focusIn, 1000)) return true;
  ADD_FAILURE() << "waited for the focus to go into " << Named(target) << "; it is in "
                << Named(info.hwndFocus);
  return false;
}

}  // namespace

bool BringToFront(HWND window, DWORD timeoutMs) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return false;
  if (GetForegroundWindow() == top) return true;
  // Asked again while waiting: a late report of the X server about an earlier switch can hand
  // the foreground back to the window it came from after the first request was granted.
  const DWORD start = GetTickCount();
  do {
    SetForegroundWindow(top);
    if (WaitUntil([&] { return GetForegroundWindow() == top; }, 1000)) return true;
  } while (GetTickCount() - start < timeoutMs);
  return false;
}

bool Key(UINT vk, unsigned modifiers, HWND target) {
  if (target && (!ToFront(target) || !WaitForFocusIn(target))) return false;
  std::vector<INPUT> inputs;
  if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  if (modifiers & kAlt) inputs.push_back(KeyInput(VK_MENU, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (modifiers & kAlt) inputs.push_back(KeyInput(VK_MENU, true));
  if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  return Send(inputs);
}

bool KeyDown(UINT vk) {
  std::vector<INPUT> inputs{KeyInput(vk, false)};
  return Send(inputs);
}

bool KeyUp(UINT vk) {
  std::vector<INPUT> inputs{KeyInput(vk, true)};
  return Send(inputs);
}

bool TypeText(const std::wstring& text, HWND target) {
  if (target && (!ToFront(target) || !WaitForFocusIn(target))) return false;
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = c;
    in.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(in);
    in.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  return inputs.empty() || Send(inputs);
}

bool Click(HWND window, POINT clientPoint, MouseButton button) {
  return ButtonClicks(window, clientPoint, button, 1);
}

bool DoubleClick(HWND window, POINT clientPoint) {
  return ButtonClicks(window, clientPoint, MouseButton::Left, 2);
}

bool MoveMouse(HWND window, POINT clientPoint) {
  POINT screen;
  if (!ToScreen(window, clientPoint, screen)) return false;
  std::vector<INPUT> inputs{MouseAt(MOUSEEVENTF_MOVE, screen)};
  return Send(inputs);
}

namespace {

bool HasCapture(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(thread, &info) && info.hwndCapture != nullptr;
}

// The first point on the way from a to b that lies past the system's drag distance from a (b
// when the whole way is shorter).
POINT PastDragDistance(POINT a, POINT b) {
  const LONG dx = b.x - a.x, dy = b.y - a.y;
  double share = 1.0;
  if (dx != 0) share = std::min(share, (GetSystemMetrics(SM_CXDRAG) + 1.0) / std::abs(dx));
  if (dy != 0) share = std::min(share, (GetSystemMetrics(SM_CYDRAG) + 1.0) / std::abs(dy));
  return {a.x + std::lround(dx * share), a.y + std::lround(dy * share)};
}

bool DragPath(HWND window, const std::vector<POINT>& points, unsigned modifiers, Steps steps,
              const std::function<void(size_t)>& atPoint) {
  if (points.size() < 2 || !ToFront(window)) return false;
  std::vector<POINT> screen(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    if (!ToScreen(window, points[i], screen[i])) return false;
  }
  // A press before the window is on top would go to the window still above it: the drag
  // would start elsewhere and take the activation back.
  if (!WaitUntilOnTop(window, screen.front())) return false;
  std::vector<INPUT> inputs;
  auto flush = [&] {
    const bool sent = inputs.empty() || Send(inputs);
    inputs.clear();
    return sent;
  };
  auto press = [&](bool up) {
    if (up) {
      if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, true));
      if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, true));
      return;
    }
    if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, false));
    if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  };
  // A window of another thread takes the mouse capture when its drag starts: the moves and the
  // release are given a window when they are queued, so those sent before that would go to the
  // window under the pointer instead of the one that captures them.
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const bool other = thread != GetCurrentThreadId();
  const bool apart = steps == Steps::Apart || other;
  // Moves that come apart warp the pointer of the X server, whose own key state (no modifier
  // held) then overrides Wine's: the modifiers are pressed after the last move instead.
  if (!apart) press(false);
  POINT at = screen.front();
  inputs.push_back(MouseAt(MOUSEEVENTF_MOVE, at));
  inputs.push_back(ButtonAt(MOUSEEVENTF_LEFTDOWN, at));
  if (other) {
    // The press and a move just past the drag distance, over the window still: there its drag
    // starts (a list view's only once it has seen such a move, the press took no capture). The
    // rest goes once it has the capture.
    at = PastDragDistance(at, screen[1]);
    inputs.push_back(MouseAt(MOUSEEVENTF_MOVE, at));
    if (!flush()) return false;
    if (!WaitUntil([thread] { return HasCapture(thread); }, 1000)) {
      ADD_FAILURE() << "waited for the thread of " << Named(window)
                    << " to take the mouse capture at the drag's start";
      return false;
    }
  }
  for (size_t i = 1; i < screen.size(); ++i) {
    // Steps, so that a drag threshold is passed before the point is reached.
    constexpr int kSteps = 8;
    const POINT from = at, to = screen[i];
    for (int k = 1; k <= kSteps; ++k) {
      inputs.push_back(MouseAt(MOUSEEVENTF_MOVE, {from.x + (to.x - from.x) * k / kSteps,
                                                  from.y + (to.y - from.y) * k / kSteps}));
      if (steps == Steps::AtOnce) continue;
      if (!flush() || !InputTaken(window)) return false;
    }
    at = to;
    if (apart && i + 1 == screen.size()) press(false);
    if (atPoint) {
      if (!flush()) return false;
      atPoint(i);
    }
  }
  inputs.push_back(ButtonAt(MOUSEEVENTF_LEFTUP, at));
  press(true);
  if (!flush()) return false;
  if (other) {
    // The release is handled once the window has let the capture go (a drop follows in the
    // same message) and has answered a message since.
    if (!WaitUntil([thread] { return !HasCapture(thread); })) {
      ADD_FAILURE() << "waited for the thread of " << Named(window)
                    << " to let the mouse capture go after the drag's release";
      return false;
    }
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer)) return true;
    ADD_FAILURE() << "waited for " << Named(window) << " to answer a message after the drag";
    return false;
  }
  return true;
}

}  // namespace

bool Drag(HWND window, POINT from, POINT to, unsigned modifiers, Steps steps,
          const std::function<void()>& whileHeld) {
  std::function<void(size_t)> atTarget;
  if (whileHeld) atTarget = [&](size_t) { whileHeld(); };
  return DragPath(window, {from, to}, modifiers, steps, atTarget);
}

bool DragThrough(HWND window, const std::vector<POINT>& points, unsigned modifiers,
                 const std::function<void(size_t point)>& atPoint) {
  return DragPath(window, points, modifiers, Steps::AtOnce, atPoint);
}

bool InputTaken(HWND window, DWORD timeoutMs) {
  if (!IsWindowVisible(window)) return false;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
  if (WaitUntil([window] { return !GetUpdateRect(window, nullptr, FALSE); }, timeoutMs))
    return true;
  ADD_FAILURE() << "waited for " << Named(window)
                << " to paint, which it does once its thread has taken the input sent before";
  return false;
}

POINT ClientCentre(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace testsupport
