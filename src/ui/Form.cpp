#include "ui/Form.h"

#include "ui/Application.h"

namespace ui {

void TForm::CreateForm(const std::string& caption, int width, int height) {
  CreateHandle(className_, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, nullptr, CW_USEDEFAULT,
               CW_USEDEFAULT, width, height, caption);
  if (OnCreate) OnCreate(*this);
}

void TForm::Close() {
  if (!HandleAllocated()) return;
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(*this, canClose);
  if (!canClose) return;
  if (OnClose) OnClose(*this);
  // Through the window's own messages, so that HandleDestroyed runs.
  DestroyWindow(Handle());
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    default:
      return TWinControl::WndProc(msg, wParam, lParam);
  }
}

void TForm::HandleDestroyed() {
  if (OnDestroy) OnDestroy(*this);
  if (mainForm_) TApplication::Instance().Terminate(0);
}

}  // namespace ui
