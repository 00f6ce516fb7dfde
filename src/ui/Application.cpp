#include "ui/Application.h"

#include "rtl/SysUtils.h"
#include "ui/Dialogs.h"

namespace ui {

TApplication& TApplication::Instance() {
  static TApplication app;
  return app;
}

TApplication::TApplication() : instance_(GetModuleHandleW(nullptr)) {}

bool TApplication::DispatchOne(MSG& msg) {
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return false;
  }
  // Window procedures hold their own boundary; this one covers hooks of the loop itself.
  Guarded([&] {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  });
  return true;
}

int TApplication::Run() {
  MSG msg{};
  while (!terminated_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      terminated_ = true;
      break;
    }
    DispatchOne(msg);
  }
  return static_cast<int>(msg.wParam);
}

void TApplication::ProcessMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!DispatchOne(msg)) {
      // Leave the quit for the main loop to see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
  }
}

void TApplication::Terminate(int exitCode) {
  PostQuitMessage(exitCode);
}

void TApplication::HandleException(const std::exception& e) {
  std::string message;
  if (auto* ours = dynamic_cast<const qx::Exception*>(&e))
    message = ours->Message();
  else
    message = e.what();
  if (OnException) {
    OnException(*this, message);
    return;
  }
  ShowErrorMessage(message);
}

void TApplication::HandleUnknownException() {
  std::string message = "予期しないエラーが発生しました。";
  if (OnException) {
    OnException(*this, message);
    return;
  }
  ShowErrorMessage(message);
}

}  // namespace ui
