/*
 * Turns exceptions that escaped a handler into reports through the application, and gives the
 * system a refusing answer for a message whose handler failed. ReportException rethrows the stored
 * exception to tell a std::exception from anything else, then hands it to TApplication.
 * ShowErrorBox lets only one error box be up at a time through a mutex-guarded gate; ErrorBoxUp
 * and HeldErrorReports read the gate's state.
 */
#include "ui/Boundary.h"

#include <exception>
#include <mutex>

#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace ui {

void ReportCurrentException() noexcept {
  ReportException(std::current_exception());
}

void ReportException(std::exception_ptr failure) noexcept {
  if (!failure) return;
  try {
    // An exception_ptr can only show its type by being rethrown. The outer try keeps the noexcept
    // promise when the handler itself throws.
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      TApplication::Instance().HandleException(e);
    } catch (...) {
      TApplication::Instance().HandleUnknownException();
    }
  } catch (...) {
    // Reporting failed too (no memory for the text, a failing report handler): nothing more
    // can be done that is safe here.
  }
}

LRESULT RefusalResult(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC defaultProc) {
  switch (msg) {
    case WM_CLOSE:
    case WM_NOTIFY:
    case WM_COMMAND:
      return 0;
    case WM_CREATE:
      return -1;
    case WM_NCCREATE:
      return FALSE;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    default:
      return (defaultProc ? defaultProc : DefWindowProcW)(hwnd, msg, wParam, lParam);
  }
}

namespace {

struct BoxGate {
  std::mutex lock;
  bool up = false;
  int pending = 0;
  int held = 0;
  std::string last;
};

BoxGate& Gate() {
  static BoxGate gate;
  return gate;
}

}  // namespace

void ShowErrorBox(const std::string& text) {
  BoxGate& g = Gate();
  {
    std::lock_guard<std::mutex> hold(g.lock);
    // A box is already up, possibly on this very thread from the box's own message loop. Only the
    // newest text is kept; pending counts what waits for this box, held counts for the program's
    // whole run.
    if (g.up) {
      ++g.pending;
      ++g.held;
      g.last = text;
      return;
    }
    g.up = true;
  }
  std::string current = text;
  for (;;) {
    try {
      ShowErrorMessage(current);
    } catch (...) {
      // A failing box reopens the gate and drops whatever waited, so a later report can still show
      // a box.
      std::lock_guard<std::mutex> hold(g.lock);
      g.up = false;
      g.pending = 0;
      throw;
    }
    std::lock_guard<std::mutex> hold(g.lock);
    if (g.pending == 0) {
      g.up = false;
      return;
    }
    // Reports that came during the box collapse to the last one. Example: three reports during one
    // box leave pending at 3 and the third text in last, which the next pass shows once.
    current = std::move(g.last);
    g.pending = 0;
  }
}

bool ErrorBoxUp() {
  std::lock_guard<std::mutex> hold(Gate().lock);
  return Gate().up;
}

int HeldErrorReports() {
  std::lock_guard<std::mutex> hold(Gate().lock);
  return Gate().held;
}

}  // namespace ui
