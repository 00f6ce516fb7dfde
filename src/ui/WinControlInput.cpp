// The input side of every control: keys, mouse, focus, context menus and the notifications
// that the parent hands back to the control that sent them.
#include <windowsx.h>

#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/WinControl.h"

namespace ui {

// GetKeyState's high bit, which makes the value negative, means the key is down.
TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// A mouse message's wParam has no Alt flag, so Alt comes from GetKeyState instead.
TShiftState MouseShiftState(WPARAM wParam) {
  TShiftState s = 0;
  if (wParam & MK_SHIFT) s |= ssShift;
  if (wParam & MK_CONTROL) s |= ssCtrl;
  if (wParam & MK_LBUTTON) s |= ssLeft;
  if (wParam & MK_RBUTTON) s |= ssRight;
  if (wParam & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// Turns shift bits into shortcut modifiers, e.g. Ctrl+Shift with 'S' gives qx::ShortCut('S',
// scShift | scCtrl); the mouse buttons and ssDouble are dropped.
qx::TShortCut ShortCutOf(WORD key, TShiftState shift) {
  qx::TShortCut mods = 0;
  if (shift & ssShift) mods |= qx::scShift;
  if (shift & ssCtrl) mods |= qx::scCtrl;
  if (shift & ssAlt) mods |= qx::scAlt;
  return qx::ShortCut(key, mods);
}

// --- Reflection

bool TWinControl::ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Finds the control that a notification sent to this window belongs to. For WM_NOTIFY and
  // WM_DRAWITEM, the control id is the fallback when the handle gives no control.
  TWinControl* child = nullptr;
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // Without a control handle: a menu, an accelerator or the window's own scroll bar.
      child = FromHandle(reinterpret_cast<HWND>(lParam));
      break;
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
      child = FromHandle(nm->hwndFrom);
      if (!child) child = ChildById(static_cast<int>(nm->idFrom));
      break;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Menu items are not controls: false, with no lookup.
      if (dis->CtlType == ODT_MENU) return false;
      child = FromHandle(dis->hwndItem);
      if (!child) child = ChildById(static_cast<int>(dis->CtlID));
      break;
    }
    case WM_MEASUREITEM: {
      // Comes inside the child's CreateWindowEx: only its id is known yet.
      const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
      if (mis->CtlType == ODT_MENU) return false;
      child = ChildById(static_cast<int>(mis->CtlID));
      break;
    }
    case WM_COMPAREITEM:
      child = FromHandle(reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem);
      break;
    case WM_DELETEITEM:
      child = FromHandle(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem);
      break;
    default:  // WM_CTLCOLOR*
      child = FromHandle(reinterpret_cast<HWND>(lParam));
      break;
  }
  // Returns false when no control is found or the message names this control, so a control never
  // takes its own message as a child's.
  if (!child || child == this) return false;
  return child->Reflected(msg, wParam, lParam, result);
}

bool TWinControl::Reflected(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
  // Only the WM_CTLCOLOR* range goes to ColorMessage, with the device context taken from wParam;
  // the base declines every other message.
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)
    return ColorMessage(reinterpret_cast<HDC>(wParam), result);
  return false;
}

bool TWinControl::DialogKey(WORD, TShiftState) {
  return false;
}

bool TWinControl::DialogChar(wchar_t) {
  return false;
}

// --- Keys

bool TWinControl::KeyMessage(UINT msg, WPARAM& wParam, LPARAM) {
  // OnKeyPress may change ch through its reference. A 0 swallows the message (true); any other
  // value is written back into wParam and the message goes on.
  if (msg == WM_CHAR) {
    if (!OnKeyPress) return false;
    wchar_t ch = static_cast<wchar_t>(wParam);
    OnKeyPress(*this, ch);
    if (ch == 0) return true;
    wParam = ch;
    return false;
  }
  const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  WORD key = LOWORD(wParam);
  const TShiftState shift = KeyboardShiftState();
  // OnKeyDown serves WM_KEYDOWN and WM_SYSKEYDOWN, OnKeyUp the rest. As with WM_CHAR, a key set to
  // 0 consumes the message and a changed key is written back.
  if (auto& handler = down ? OnKeyDown : OnKeyUp) {
    handler(*this, key, shift);
    if (key == 0) return true;
    wParam = key;
  }
  // The keyboard's ways to the pop-up menu, when the control has one of ours.
  const bool menuKey = (down && key == VK_F10 && (shift & ssShift) && !(shift & ssCtrl)) ||
                       (!down && key == VK_APPS);
  if (menuKey && PopupMenu()) {
    SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), static_cast<LPARAM>(-1));
    return true;
  }
  if (down && key == VK_APPS && PopupMenu()) return true;  // shown when the key comes up
  return false;
}

// --- Mouse

bool TWinControl::MouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Signed coordinates in client space; for WM_MOUSEWHEEL, Windows gives screen coordinates, which
  // are passed on unchanged.
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  TShiftState shift = MouseShiftState(wParam);
  switch (msg) {
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(*this, shift, x, y);
      return false;
    case WM_MOUSEWHEEL: {
      // OnMouseWheel comes first. Only when it leaves handled false does OnMouseWheelDown
      // (negative delta) or OnMouseWheelUp (positive) run, and a delta of 0 reaches only
      // OnMouseWheel.
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      const POINT pos{x, y};
      bool handled = false;
      if (OnMouseWheel) OnMouseWheel(*this, shift, delta, pos, handled);
      if (!handled && delta < 0 && OnMouseWheelDown) OnMouseWheelDown(*this, shift, pos, handled);
      if (!handled && delta > 0 && OnMouseWheelUp) OnMouseWheelUp(*this, shift, pos, handled);
      return handled;
    }
    default:
      break;
  }
  // The right and middle message ranges each cover down, up and double-click; any other message
  // counts as the left button.
  TMouseButton button = TMouseButton::mbLeft;
  if (msg >= WM_RBUTTONDOWN && msg <= WM_RBUTTONDBLCLK) button = TMouseButton::mbRight;
  if (msg >= WM_MBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) button = TMouseButton::mbMiddle;
  const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
  const bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  // clickPending_ is set by a single left press and cleared by a release or a double-click, so
  // down, up, dblclk, up gives one OnClick and one OnDblClick.
  if (up) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
    if (button == TMouseButton::mbLeft && clickPending_) {
      clickPending_ = false;
      const POINT pt{x, y};
      const RECT rc = ToRECT(ClientRect());
      // A release outside the client rectangle drops the click, and controls with systemClass_ set
      // never raise OnClick here.
      if (!systemClass_ && PtInRect(&rc, pt) && OnClick) OnClick(*this);
    }
    return false;
  }
  // ssDouble tells OnMouseDown that this press is a double-click.
  if (dbl) shift |= ssDouble;
  if (button == TMouseButton::mbLeft) clickPending_ = !dbl;
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
  if (dbl && button == TMouseButton::mbLeft && OnDblClick) OnDblClick(*this);
  return false;
}

bool TWinControl::ContextMenuMessage(WPARAM, LPARAM lParam) {
  TPopupMenu* menu = PopupMenu();
  if (!menu) return false;
  // lParam -1 means the keyboard: the menu opens at the client origin in screen coordinates, and
  // OnContextPopup gets (-1, -1).
  const bool keyboard = lParam == static_cast<LPARAM>(-1);
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  POINT client{-1, -1};
  if (keyboard) {
    screen = {0, 0};
    ClientToScreen(hwnd_, &screen);
  } else {
    // A right click on a caption or border keeps the system's menu.
    if (SendMessageW(hwnd_, WM_NCHITTEST, 0, lParam) != HTCLIENT) return false;
    client = screen;
    ScreenToClient(hwnd_, &client);
  }
  bool handled = false;
  // An OnContextPopup that sets handled replaces the menu, but the message still counts as
  // consumed.
  if (OnContextPopup) OnContextPopup(*this, client, handled);
  if (handled) return true;
  // The menu learns which control opened it before it pops up at the screen point.
  menu->SetPopupComponent(this);
  menu->Popup(screen.x, screen.y);
  return true;
}

// --- Focus

void TWinControl::FocusMessage(UINT msg) {
  // A control on a form reports only WM_SETFOCUS, to the form's FocusMoved, and WM_KILLFOCUS does
  // nothing there. The form itself reports nothing. Only a control without a root form raises
  // OnEnter or OnExit on its own.
  TForm* root = RootForm();
  if (root == this) return;
  if (root) {
    if (msg == WM_SETFOCUS) root->FocusMoved(*this);
    return;
  }
  if (msg == WM_SETFOCUS)
    DoEnter();
  else
    DoExit();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(*this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(*this);
}

}  // namespace ui
