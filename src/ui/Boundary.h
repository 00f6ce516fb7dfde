#pragma once
// The exception boundary. Every function whose address Windows holds (window and subclass
// procedures, timer and hook procedures, enumeration callbacks, COM methods, exported
// functions, thread functions) runs its body inside Guarded, or inside GuardedCallback when it
// must return a value: whatever the body throws is reported through the application and
// stops there, never unwinding through the system's frames.
//
// A window message whose handler failed is answered as a refusal (RefusalResult), so a failed
// handler never does the very thing it was asked to decide: WM_CLOSE 0 (the window stays),
// WM_CREATE -1 and WM_NCCREATE FALSE (the window is not made), WM_QUERYENDSESSION TRUE (the
// session may end), WM_PAINT validates the window and returns 0 (no endless repaint),
// WM_NOTIFY and WM_COMMAND 0; any other message gets the default procedure's answer.
//
// Reports are shown in an error box, one at a time: a report that comes while a box is up
// (from a repaint or timer inside the box's own message loop, from another thread) is
// counted, and the last of them is shown once after the box closes. Inside a TNoBoxScope
// (Dialogs.h) nothing is shown.
#include <windows.h>

#include <exception>
#include <string>

namespace ui {

// Reports the exception being handled; call only inside a catch block. Never throws.
void ReportCurrentException() noexcept;
// Reports a caught exception (for callers that must answer the system before the report's
// error box comes up).
void ReportException(std::exception_ptr failure) noexcept;

template <class Fn>
void Guarded(Fn&& fn) noexcept {
  try {
    fn();
  } catch (...) {
    ReportCurrentException();
  }
}

template <class R, class Fn>
R GuardedCallback(R fallback, Fn&& fn) noexcept {
  try {
    return fn();
  } catch (...) {
    ReportCurrentException();
    return fallback;
  }
}

// The answer to msg after its handler failed; defaultProc (DefWindowProcW when nullptr) answers
// the messages that have no refusal of their own.
LRESULT RefusalResult(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                      WNDPROC defaultProc = nullptr);

// Shows text in the error box under the one-box rule above.
void ShowErrorBox(const std::string& text);
// An error box is up now.
bool ErrorBoxUp();
// Reports that came while a box was up, since the program started.
int HeldErrorReports();

}  // namespace ui
