/*
 * Finds the shell's taskbar window by its class, passing over any window of this process, and
 * reads from it two things: the tray icons it shows, taken from the tooltips of the shell's
 * process, and which windows of a process get a button. StandInTaskbar registers a window of that
 * same class on a thread of its own. Its window procedure forwards each WM_COPYDATA to the shell's
 * taskbar, or counts it as refused and answers FALSE while refusing is set. The constructor blocks
 * until the thread has made the window or five seconds have passed. The destructor closes the
 * window, joins the thread and unregisters the class.
 */
#include "Taskbar.h"

#include <algorithm>

#include "RemoteBuffer.h"
#include "WindowFinder.h"

namespace testsupport {

namespace {

constexpr wchar_t kTaskbarClass[] = L"Shell_TrayWnd";

// The shell's taskbar: the first of its class that is not a stand-in of the test's own.
HWND ShellTaskbar() {
  for (HWND w = FindWindowExW(nullptr, nullptr, kTaskbarClass, nullptr); w;
       w = FindWindowExW(nullptr, w, kTaskbarClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    // A window of this process is skipped, so a StandInTaskbar alive at the time is not taken for
    // the shell's.
    if (process != GetCurrentProcessId()) return w;
  }
  return nullptr;
}

}  // namespace

std::map<std::string, HWND> ShownTrayIcons() {
  std::map<std::string, HWND> shown;
  HWND tray = ShellTaskbar();
  DWORD shell = 0;
  if (!tray || !GetWindowThreadProcessId(tray, &shell)) return shown;
  for (HWND tooltip : TopLevelWindows(shell, L"tooltips_class32"))
    for (const ToolTipTool& tool : ToolTipTools(tooltip)) shown[tool.text] = tool.window;
  return shown;
}

std::vector<HWND> TaskbarButtonWindows(DWORD processId, const std::vector<HWND>& madeTopLevel) {
  std::vector<HWND> candidates = TopLevelWindows(processId);
  // Adds windows that are no longer top-level, without repeating those still listed.
  for (HWND w : madeTopLevel)
    if (std::find(candidates.begin(), candidates.end(), w) == candidates.end())
      candidates.push_back(w);
  std::vector<HWND> buttons;
  for (HWND w : candidates) {
    if (!IsWindow(w) || !IsWindowVisible(w)) continue;
    const LONG exStyle = GetWindowLongW(w, GWL_EXSTYLE);
    const bool app = (exStyle & WS_EX_APPWINDOW) != 0;
    // An owned window or a tool window gets no button unless it has WS_EX_APPWINDOW.
    const bool plain = !GetWindow(w, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW);
    if (app || plain) buttons.push_back(w);
  }
  return buttons;
}

StandInTaskbar::StandInTaskbar() : shell_(ShellTaskbar()) {
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, ready] { Run(ready); });
  // Waits five seconds at most; Ready tells whether the window was made.
  WaitForSingleObject(ready, 5000);
  CloseHandle(ready);
}

StandInTaskbar::~StandInTaskbar() {
  if (HWND w = window_) PostMessageW(w, WM_CLOSE, 0, 0);
  if (thread_.joinable()) thread_.join();
  // Unregistered only after the join, once the window of the class no longer exists.
  UnregisterClassW(kTaskbarClass, GetModuleHandleW(nullptr));
}

LRESULT CALLBACK StandInTaskbar::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<StandInTaskbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (msg) {
    case WM_COPYDATA:
      if (!self) return FALSE;
      if (self->refusing_) {
        ++self->refused_;
        return FALSE;
      }
      // The caller gets the shell's own answer, or FALSE when no shell taskbar was found.
      return self->shell_ ? SendMessageW(self->shell_, WM_COPYDATA, wParam, lParam) : FALSE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, msg, wParam, lParam);
  }
}

void StandInTaskbar::Run(HANDLE ready) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kTaskbarClass;
  RegisterClassW(&wc);
  // Made last and topmost, it is the first of its class that a search finds.
  HWND w = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTaskbarClass, L"", WS_POPUP, 0, 0, 0,
                           0, nullptr, nullptr, wc.hInstance, nullptr);
  if (w) SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = w;
  SetEvent(ready);
  // Without a window there is no loop; window_ stays null, so Ready is false.
  if (!w) return;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  // Cleared once the loop ends, so Ready turns false after the window is gone.
  window_ = nullptr;
}

}  // namespace testsupport
