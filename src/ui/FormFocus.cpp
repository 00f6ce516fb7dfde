// The focus inside a form: its active control, activation, dialog navigation, and docking
// into a host panel and floating again with the focus where it was.
#include <cwctype>

#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/Hints.h"
#include "ui/WinText.h"

namespace ui {

namespace {

std::wstring WindowText(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

// Presses a push button as the dialog manager does: its click notification, without taking
// the focus from where it is. Check boxes and radio buttons take the focus and toggle.
void PressButton(HWND button) {
  const UINT code = static_cast<UINT>(SendMessageW(button, WM_GETDLGCODE, 0, 0));
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  } else {
    ::SetFocus(button);
    SendMessageW(button, BM_CLICK, 0, 0);
  }
}

struct MnemonicSearch {
  wchar_t ch;
  HWND found;
};

BOOL CALLBACK FindMnemonic(HWND hwnd, LPARAM lParam) {
  return GuardedCallback<BOOL>(TRUE, [&] {
    auto* s = reinterpret_cast<MnemonicSearch*>(lParam);
    if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
    const UINT code = static_cast<UINT>(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0));
    if (!(code & (DLGC_BUTTON | DLGC_STATIC))) return TRUE;
    if ((code & DLGC_STATIC) && (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOPREFIX)) return TRUE;
    const wchar_t m = MnemonicOf(WindowText(hwnd));
    if (m && std::towupper(m) == std::towupper(s->ch)) {
      s->found = hwnd;
      return FALSE;
    }
    return TRUE;
  });
}

}  // namespace

// --- Active control and activation

TWinControl* TForm::ActiveControl() const {
  if (!activeControl_ || !hwnd_ || !IsChild(hwnd_, activeControl_)) return nullptr;
  return FromHandle(activeControl_);
}

void TForm::SetActiveControl(TWinControl* control) {
  activeControl_ = control ? control->Handle() : nullptr;
  if (control && hwnd_ && GetActiveWindow() == GetAncestor(hwnd_, GA_ROOT)) control->FocusIfCan();
}

void TForm::FocusMoved(TWinControl& control) {
  const HWND h = control.Handle();
  if (activeControl_ == h) return;
  TWinControl* old = ActiveControl();
  activeControl_ = h;
  if (old) old->DoExit();
  control.DoEnter();
}

bool TForm::ActivateMessage(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    if (OnDeactivate) OnDeactivate(*this);
    return false;
  }
  // The focus goes back where it was before the handler runs, which may ask for it.
  bool focused = false;
  if (TWinControl* c = ActiveControl(); c && !HIWORD(wParam)) focused = c->FocusIfCan();
  if (OnActivate) OnActivate(*this);
  return focused;
}

void TForm::ShownWhileActive() {
  // Activated while hidden (brought to the foreground as the owner of a notification icon's
  // menu, say), the form could give the focus to none of its controls, and the system left it on
  // the form's own window, where no control's keys reach. Shown, the form takes the activation's
  // turn now, as one activated once it shows does.
  if (docked_ || !hwnd_ || GetActiveWindow() != hwnd_) return;
  const HWND focus = GetFocus();
  if (focus && focus != hwnd_) return;
  ActivateMessage(MAKEWPARAM(WA_ACTIVE, 0));
}

void TForm::SetDefaultButton(TWinControl* button) {
  defaultButton_ = button ? button->Handle() : nullptr;
}

void TForm::SetCancelButton(TWinControl* button) {
  cancelButton_ = button ? button->Handle() : nullptr;
}

// --- Dialog navigation

bool TForm::SelectNext(bool backwards) {
  HWND focus = GetFocus();
  if (focus && !IsChild(hwnd_, focus)) focus = nullptr;
  HWND next = GetNextDlgTabItem(hwnd_, focus, backwards ? TRUE : FALSE);
  if (!next) return false;
  if (next != focus) {
    ::SetFocus(next);
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
      SendMessageW(next, EM_SETSEL, 0, -1);
  }
  return true;
}

bool TForm::OfferDialogKey(TWinControl& control, WORD key, TShiftState shift) {
  for (TWinControl* c : std::vector<TWinControl*>(control.Controls())) {
    // A docked form's own navigation is no control's: only its controls are asked.
    if (!dynamic_cast<TForm*>(c) && c->HandleAllocated() && IsWindowVisible(c->Handle()) &&
        c->DialogKey(key, shift))
      return true;
    if (OfferDialogKey(*c, key, shift)) return true;
  }
  return false;
}

bool TForm::OfferDialogChar(TWinControl& control, wchar_t ch) {
  for (TWinControl* c : std::vector<TWinControl*>(control.Controls())) {
    if (!dynamic_cast<TForm*>(c) && c->HandleAllocated() && IsWindowVisible(c->Handle()) &&
        c->DialogChar(ch))
      return true;
    if (OfferDialogChar(*c, ch)) return true;
  }
  return false;
}

bool TForm::DialogKey(WORD key, TShiftState shift) {
  const bool plain = (shift & (ssCtrl | ssAlt)) == 0;
  switch (key) {
    case VK_TAB:
      if (plain && SelectNext((shift & ssShift) != 0)) return true;
      break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (plain) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) {
          HWND next = GetNextDlgGroupItem(hwnd_, focus, key == VK_LEFT || key == VK_UP);
          if (next && next != focus) {
            ::SetFocus(next);
            return true;
          }
        }
      }
      break;
    default:
      break;
  }
  if (OfferDialogKey(*this, key, shift)) return true;
  if (!plain || (shift & ssShift)) return false;
  TWinControl* button = key == VK_RETURN   ? DefaultButton()
                        : key == VK_ESCAPE ? CancelButton()
                                           : nullptr;
  if (!button || !button->HandleAllocated() || !button->CanFocus()) return false;
  PressButton(button->Handle());
  return true;
}

bool TForm::DialogChar(wchar_t ch) {
  if (OfferDialogChar(*this, ch)) return true;
  MnemonicSearch search{ch, nullptr};
  EnumChildWindows(hwnd_, &FindMnemonic, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return false;
  const UINT code = static_cast<UINT>(SendMessageW(search.found, WM_GETDLGCODE, 0, 0));
  if (code & DLGC_STATIC) {
    // A label names the control after it.
    if (HWND next = GetNextDlgTabItem(hwnd_, search.found, FALSE)) ::SetFocus(next);
  } else {
    PressButton(search.found);
  }
  return true;
}

// --- Window state

bool TForm::TopMost() const {
  return hwnd_ && (GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void TForm::SetTopMost(bool value) {
  if (hwnd_)
    SetWindowPos(hwnd_, value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowPlacement TForm::Placement() const {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  TWindowPlacement p;
  if (!hwnd_ || !GetWindowPlacement(hwnd_, &wp)) return p;
  p.NormalBounds = FromRECT(wp.rcNormalPosition);
  p.ShowCmd = wp.showCmd;
  p.MinPosition = wp.ptMinPosition;
  p.MaxPosition = wp.ptMaxPosition;
  return p;
}

void TForm::SetPlacement(const TWindowPlacement& placement) {
  if (!hwnd_) return;
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  wp.showCmd = placement.ShowCmd;
  wp.ptMinPosition = placement.MinPosition;
  wp.ptMaxPosition = placement.MaxPosition;
  wp.rcNormalPosition = ToRECT(placement.NormalBounds);
  SetWindowPlacement(hwnd_, &wp);
}

SIZE TForm::MinTrackSize() const {
  MINMAXINFO info{};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  if (hwnd_) SendMessageW(hwnd_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return {info.ptMinTrackSize.x, info.ptMinTrackSize.y};
}

// --- Docking

HWND TForm::FocusInside() const {
  HWND focus = GetFocus();
  return focus && (focus == hwnd_ || IsChild(hwnd_, focus)) ? focus : nullptr;
}

void TForm::RestoreFocus(HWND focus) {
  if (!focus || !IsWindow(focus)) return;
  if (!docked_) SetForegroundWindow(hwnd_);
  ::SetFocus(focus);
}

void TForm::Dock(TWinControl& host) {
  if (!hwnd_ || !host.HandleAllocated()) return;
  const HWND focus = FocusInside();
  constexpr DWORD kTopLevelBits = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                  WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME;
  constexpr DWORD kTopLevelExBits =
      WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_APPWINDOW | WS_EX_TOPMOST;
  ShowWindow(hwnd_, SW_HIDE);
  const DWORD style = GetWindowLongW(hwnd_, GWL_STYLE);
  const DWORD exStyle = GetWindowLongW(hwnd_, GWL_EXSTYLE);
  // A child before it has a parent, as SetParent asks.
  SetWindowLongW(hwnd_, GWL_STYLE,
                 static_cast<LONG>((style & ~kTopLevelBits) | WS_CHILD | WS_CLIPSIBLINGS));
  SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>(exStyle & ~kTopLevelExBits));
  SetParent(hwnd_, host.Handle());
  SetWindowLongPtrW(hwnd_, GWLP_ID, 0);
  docked_ = reparented_ = true;
  visible_ = true;
  AttachTo(&host);
  align_ = TAlign::alClient;
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  host.Realign();
  // The hints go with the window the form is now part of.
  if (hints_) hints_->SetOwnerWindow(GetAncestor(hwnd_, GA_ROOT));
  ShowWindow(hwnd_, SW_SHOW);
  RestoreFocus(focus);
}

void TForm::Float(TWinControl* owner, const TRect& bounds) {
  if (!hwnd_) return;
  const HWND focus = FocusInside();
  TWinControl* host = docked_ ? parent_ : nullptr;
  ShowWindow(hwnd_, SW_HIDE);
  if (docked_) {
    DetachFromParent();
    align_ = TAlign::alNone;
    SetParent(hwnd_, nullptr);
    // A top-level window once it has left its parent, as SetParent asks.
    const DWORD style = GetWindowLongW(hwnd_, GWL_STYLE);
    SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>((style & ~WS_CHILD) | FrameStyle()));
    SetWindowLongW(hwnd_, GWL_EXSTYLE,
                   static_cast<LONG>(GetWindowLongW(hwnd_, GWL_EXSTYLE) | FrameExStyle()));
    docked_ = false;
  }
  reparented_ = true;
  owner_ = owner ? owner->Handle() : nullptr;
  SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
  bounds_ = bounds;
  SetWindowPos(hwnd_, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (host) host->Realign();
  if (hints_) hints_->SetOwnerWindow(hwnd_);
  visible_ = true;
  ShowWindow(hwnd_, focus ? SW_SHOW : SW_SHOWNA);
  RestoreFocus(focus);
}

}  // namespace ui
