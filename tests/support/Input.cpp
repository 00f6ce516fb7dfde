#include "Input.h"

#include <vector>

#include "Pump.h"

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

INPUT KeyInput(UINT vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = static_cast<WORD>(vk);
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

bool Send(std::vector<INPUT>& inputs) {
  UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  return sent == inputs.size();
}

bool ToScreen(HWND window, POINT clientPoint, POINT& screen) {
  screen = clientPoint;
  return ClientToScreen(window, &screen) != 0;
}

bool ButtonClicks(HWND window, POINT clientPoint, MouseButton button, int clicks) {
  POINT screen;
  if (!BringToFront(window) || !ToScreen(window, clientPoint, screen)) return false;
  DWORD down = MOUSEEVENTF_LEFTDOWN, up = MOUSEEVENTF_LEFTUP;
  if (button == MouseButton::Right) down = MOUSEEVENTF_RIGHTDOWN, up = MOUSEEVENTF_RIGHTUP;
  if (button == MouseButton::Middle) down = MOUSEEVENTF_MIDDLEDOWN, up = MOUSEEVENTF_MIDDLEUP;
  std::vector<INPUT> inputs{MouseAt(MOUSEEVENTF_MOVE, screen)};
  for (int i = 0; i < clicks; ++i) {
    inputs.push_back(MouseAt(down, screen));
    inputs.push_back(MouseAt(up, screen));
  }
  return Send(inputs);
}

// Keys go to the window that has the focus when they are queued. A program's thread gives the
// focus to its control only when it handles its activation, which comes after the foreground
// changed, or again after a late activation from the window system: for a target of another
// thread the keys wait (a while) until the focus is in it.
void WaitForFocusIn(HWND target) {
  const DWORD thread = GetWindowThreadProcessId(target, nullptr);
  if (thread == 0 || thread == GetCurrentThreadId()) return;
  WaitUntil(
      [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) && info.hwndFocus &&
               (info.hwndFocus == target || IsChild(target, info.hwndFocus));
      },
      1000);
}

// Whether a press at the screen point goes to window (or to a window inside it).
bool ShowsAt(HWND window, POINT screen) {
  const HWND under = WindowFromPoint(screen);
  return under && (under == window || IsChild(window, under));
}

}  // namespace

bool BringToFront(HWND window, DWORD timeoutMs) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return false;
  if (GetForegroundWindow() == top) return true;
  SetForegroundWindow(top);
  return WaitUntil([&] { return GetForegroundWindow() == top; }, timeoutMs);
}

bool Key(UINT vk, unsigned modifiers, HWND target) {
  if (target && !BringToFront(target)) return false;
  if (target) WaitForFocusIn(target);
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
  if (target && !BringToFront(target)) return false;
  if (target) WaitForFocusIn(target);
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

bool Drag(HWND window, POINT from, POINT to, unsigned modifiers, DWORD pauseMs,
          const std::function<void()>& whileHeld) {
  POINT a, b;
  if (!BringToFront(window) || !ToScreen(window, from, a) || !ToScreen(window, to, b)) return false;
  // The foreground changes at once, but under Wine a window is raised above the windows that
  // cover it only when its own thread handles its activation, a moment later: a press sent
  // before that goes to the window still on top at the point.
  if (!WaitUntil([&] { return ShowsAt(window, a); })) return false;
  std::vector<INPUT> inputs;
  auto press = [&](bool up) {
    if (up) {
      if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, true));
      if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, true));
      return;
    }
    if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, false));
    if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  };
  // A window of another thread takes the mouse capture when it handles the press: the moves
  // and the release are given a window when they are queued, so those sent before that would go
  // to the window under the pointer instead of the one that captures them. The press goes
  // alone, and the rest once the capture is there (or after a while for a window that takes none).
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const bool apart = pauseMs != 0 || thread != GetCurrentThreadId();
  // Moves that come apart warp the pointer of the X server, whose own key state (no modifier
  // held) then overrides Wine's: the modifiers are pressed after the last move instead.
  if (!apart) press(false);
  inputs.push_back(MouseAt(MOUSEEVENTF_MOVE, a));
  inputs.push_back(MouseAt(MOUSEEVENTF_LEFTDOWN, a));
  if (thread != GetCurrentThreadId()) {
    if (!Send(inputs)) return false;
    inputs.clear();
    WaitUntil(
        [thread] {
          GUITHREADINFO info{};
          info.cbSize = sizeof(info);
          return GetGUIThreadInfo(thread, &info) && info.hwndCapture != nullptr;
        },
        1000);
  }
  // Steps, so that a drag threshold is passed before the target is reached.
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    const POINT p{a.x + (b.x - a.x) * i / kSteps, a.y + (b.y - a.y) * i / kSteps};
    inputs.push_back(MouseAt(MOUSEEVENTF_MOVE, p));
    if (pauseMs == 0) continue;
    if (!Send(inputs)) return false;
    inputs.clear();
    Sleep(pauseMs);
  }
  if (apart) press(false);
  if (whileHeld) {
    if (!Send(inputs)) return false;
    inputs.clear();
    whileHeld();
  }
  inputs.push_back(MouseAt(MOUSEEVENTF_LEFTUP, b));
  press(true);
  return Send(inputs);
}

POINT ClientCentre(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace testsupport
