/*
 * Runs the application's message loop as a single instance and gives it a hidden message-only
 * window that fires timers and runs work other threads hand in. Post queues a function under a
 * lock and posts a private message, and the window's procedure then calls RunPosted, which runs
 * the batch on the GUI thread. Run repeats HandleMessage: one message is taken and routed, or,
 * when the queue is empty, idle handlers and action updates run before the thread waits.
 * Exceptions caught around routing, idle and posted work end in Report, which either calls
 * OnException or shows an error box.
 */
#include "ui/Application.h"

#include <commctrl.h>

#include "rtl/SysUtils.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/WinControl.h"
#include "ui/core/Actions.h"

namespace ui {

namespace {
// Private message, in the application's WM_APP range, that tells the utility window to run the
// posted work.
constexpr UINT kRunPosted = WM_APP + 0x3F00;
}  // namespace

// A message-only window for the timers and the posted work of the application.
class TUtilityWindow : public TWinControl {
 public:
  TUtilityWindow() {
    TCreateParams p;
    p.ClassName = L"TQxUtilityWindow";
    // A message-only window is never shown, yet it still receives posted messages and timers.
    p.Parent = HWND_MESSAGE;
    CreateHandle(std::move(p));
  }
  ~TUtilityWindow() override { DestroyHandle(); }

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_TIMER:
        TTimer::Fire(wParam);
        return 0;
      case kRunPosted:
        TApplication::Instance().RunPosted();
        return 0;
      default:
        return TWinControl::WndProc(msg, wParam, lParam);
    }
  }
};

TApplication& TApplication::Instance() {
  // Built on the first call; its window belongs to that thread, which must therefore be the GUI
  // thread.
  static TApplication app;
  return app;
}

TApplication::TApplication() : instance_(GetModuleHandleW(nullptr)) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  GetStartupInfoW(&si);
  // The show command is taken only when the launcher supplied one; otherwise the default stays.
  if (si.dwFlags & STARTF_USESHOWWINDOW) showCommand_ = si.wShowWindow;
  // Made here, on the GUI thread: other threads post work to it.
  utility_ = std::make_unique<TUtilityWindow>();
}

HWND TApplication::UtilityWindow() {
  return utility_->Handle();
}

TForm* TApplication::MainForm() const {
  return mainForm_;
}

void TApplication::SetMainForm(TForm* form) {
  mainForm_ = form;
}

TForm* TApplication::ActiveForm() const {
  return dynamic_cast<TForm*>(TWinControl::FromHandle(GetActiveWindow()));
}

// --- The loop

bool TApplication::ProcessMessage(MSG& msg) {
  // Returns without waiting; false tells HandleMessage that the queue is empty and idle work can
  // run.
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // WM_QUIT is not dispatched: it ends Run through terminated_ and gives the exit code.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    exitCode_ = static_cast<int>(msg.wParam);
    return true;
  }
  // Window procedures hold their own boundary; this one covers the routing.
  Guarded([&] {
    if (PreTranslate(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  });
  return true;
}

void TApplication::Idle() {
  // The handler may clear done to be called again right away instead of waiting for a message.
  bool done = true;
  Guarded([&] {
    if (OnIdle) OnIdle(*this, done);
  });
  Guarded([] { TActionList::UpdateAll(&ReportException); });
  // After a quit the wait is skipped, so Run can return.
  if (done && !terminated_) WaitMessage();
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle();
}

int TApplication::Run() {
  while (!terminated_) HandleMessage();
  return exitCode_;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Terminate(int exitCode) {
  // Nothing stops at once; the loop ends when WM_QUIT is taken.
  PostQuitMessage(exitCode);
}

void TApplication::Post(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> hold(postedLock_);
    posted_.push_back(std::move(fn));
  }
  PostMessageW(UtilityWindow(), kRunPosted, 0, 0);
}

void TApplication::RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> hold(postedLock_);
    // Functions run outside the lock, so they may call Post; those calls run on a later message.
    batch.swap(posted_);
  }
  for (auto& fn : batch) Guarded(fn);
}

void TApplication::DeleteLater(std::unique_ptr<TWinControl> control) {
  // A shared holder makes the lambda copyable, as std::function requires; the control is destroyed
  // when the posted work runs.
  auto holder = std::make_shared<std::unique_ptr<TWinControl>>(std::move(control));
  Post([holder] { holder->reset(); });
}

void TApplication::ActivateApp(bool active) {
  // A repeated state fires no handler.
  if (active_ == active) return;
  active_ = active;
  auto& handler = active ? OnActivate : OnDeactivate;
  if (handler) handler(*this);
}

// --- Reports

void TApplication::Report(const std::string& message) {
  if (OnException) {
    OnException(*this, message);
    return;
  }
  ShowErrorBox(message);
}

void TApplication::HandleException(const std::exception& e) {
  if (auto* ours = dynamic_cast<const qx::Exception*>(&e))
    Report(ours->Message());
  else
    Report(e.what());
}

void TApplication::HandleUnknownException() {
  Report("予期しないエラーが発生しました。");
}

}  // namespace ui
