#include "ui/Hints.h"

#include <commctrl.h>

#include "rtl/SysUtils.h"

namespace ui {

std::string ShortHint(const std::string& hint) {
  // The second byte of a double-byte character may be the bar's ("ポ").
  const size_t bar = qx::AnsiPos("|", hint);
  return bar == 0 ? hint : hint.substr(0, bar - 1);
}

THintWindow::THintWindow() = default;

THintWindow::~THintWindow() {
  DestroyHandle();
}

void THintWindow::CreateFor(TWinControl& form) {
  if (HandleAllocated() || !form.HandleAllocated()) return;
  // Not one of the form's children: the form's layout and dialog keys never meet it.
  TCreateParams p;
  CreateParams(p);
  p.Parent = form.Handle();
  SetFont(form.Font());
  CreateHandle(std::move(p));
}

void THintWindow::SetOwnerWindow(HWND owner) {
  if (HandleAllocated())
    SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void THintWindow::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = TOOLTIPS_CLASSW;
  p.SystemClass = true;
  // A window of its own above the form, owned by it: not a child.
  p.Style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX;
  p.ExStyle = WS_EX_TOPMOST;
  p.Bounds = {0, 0, 0, 0};
}

void THintWindow::HandleCreated() {
  SetMaxWidth(maxWidth_);
}

void THintWindow::SetMaxWidth(int pixels) {
  maxWidth_ = pixels;
  if (HandleAllocated()) SendMessageW(Handle(), TTM_SETMAXTIPWIDTH, 0, pixels);
}

namespace {

TTTOOLINFOW ToolOf(HWND control) {
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  // The tooltip asks this window for the text; the control's parent passes it on to us.
  info.hwnd = GetParent(control);
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = LPSTR_TEXTCALLBACKW;
  return info;
}

}  // namespace

void THintWindow::AddControl(TWinControl& control) {
  if (!HandleAllocated() || !control.HandleAllocated()) return;
  TTTOOLINFOW info = ToolOf(control.Handle());
  SendMessageW(Handle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void THintWindow::RemoveControl(HWND control) {
  if (!HandleAllocated() || !control) return;
  TTTOOLINFOW info = ToolOf(control);
  SendMessageW(Handle(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

bool THintWindow::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    std::string text;
    if (info->uFlags & TTF_IDISHWND) {
      const TWinControl* control = FromHandle(reinterpret_cast<HWND>(info->hdr.idFrom));
      if (control && control->ShowHint()) text = ShortHint(control->Hint());
    }
    // The tooltip reads the text after we return: it lives in our buffer.
    info->lpszText = const_cast<wchar_t*>(text_.Assign(text));
    info->hinst = nullptr;
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
