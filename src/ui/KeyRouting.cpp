// Where a key goes before the focused control sees it: the actions' shortcuts, dialog
// navigation, the form's key preview (the order is in Application.h).
#include <algorithm>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

namespace {

// The forms around a window, innermost first.
std::vector<TForm*> FormsAround(HWND hwnd) {
  // The parent chain is walked up to the desktop. Only windows that FromHandle maps to a TForm are
  // kept, so the controls in between are skipped: an edit on a panel of one form yields a single
  // entry.
  std::vector<TForm*> forms;
  HWND desktop = GetDesktopWindow();
  for (HWND h = hwnd; h && h != desktop; h = GetAncestor(h, GA_PARENT)) {
    if (auto* f = dynamic_cast<TForm*>(TWinControl::FromHandle(h))) forms.push_back(f);
  }
  return forms;
}

// This is the form of the top-level window, or nullptr when that window is not a TForm.
TForm* TopForm(HWND hwnd) {
  return dynamic_cast<TForm*>(TWinControl::FromHandle(GetAncestor(hwnd, GA_ROOT)));
}

// A modifier pressed alone is never looked up as a shortcut, so pressing Ctrl by itself cannot
// fire a shortcut made of Ctrl alone.
bool IsModifierKey(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only key-down messages are tried as shortcuts. All six key and character messages then go to
// dialog handling and, if it declines, to key preview. Any other message answers false at once,
// meaning it is not consumed.
bool TApplication::PreTranslate(MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (RouteShortCut(msg)) return true;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
      break;
    default:
      return false;
  }
  return RouteDialogKey(msg) || RouteKeyPreview(msg);
}

bool TApplication::RouteShortCut(const MSG& msg) {
  const WORD key = LOWORD(msg.wParam);
  if (IsModifierKey(key)) return false;
  const qx::TShortCut shortCut = ShortCutOf(key, KeyboardShiftState());
  const std::vector<TForm*> forms = FormsAround(msg.hwnd);
  // The innermost form is tried first, so a nested form's shortcut wins over the same shortcut on
  // an outer form.
  for (TForm* f : forms) {
    if (f->ExecuteShortCut(shortCut)) return true;
  }
  // The main form's shortcuts reach every window of the program, but not past a modal form.
  TForm* main = MainForm();
  // A main form already among the surrounding forms has been tried. A disabled main form, as while
  // a modal form is shown, gets no shortcuts.
  if (!main || std::find(forms.begin(), forms.end(), main) != forms.end()) return false;
  return IsWindowEnabled(main->Handle()) && main->ExecuteShortCut(shortCut);
}

bool TApplication::RouteDialogKey(const MSG& msg) {
  TForm* form = TopForm(msg.hwnd);
  if (!form) return false;
  // WM_GETDLGCODE takes a pointer to a modifiable message, so a copy of the const message is
  // passed.
  MSG copy = msg;
  const UINT code = static_cast<UINT>(
      SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&copy)));
  if (code & DLGC_WANTMESSAGE) return false;
  switch (msg.message) {
    case WM_KEYDOWN: {
      const WORD key = LOWORD(msg.wParam);
      // DLGC_WANTALLKEYS always keeps the key in the control, and each key adds its own flag: Tab
      // sent to a control answering DLGC_WANTTAB stays in that control. Keys not listed are never
      // dialog keys.
      UINT wanted = DLGC_WANTALLKEYS;
      switch (key) {
        case VK_TAB:
          wanted |= DLGC_WANTTAB;
          break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          wanted |= DLGC_WANTARROWS;
          break;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_EXECUTE:
        case VK_CANCEL:
          break;
        default:
          return false;
      }
      if (code & wanted) return false;
      // Enter presses the focused button itself.
      if (key == VK_RETURN && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
        return true;
      }
      return form->DialogKey(key, KeyboardShiftState());
    }
    case WM_CHAR:
      if (code & DLGC_WANTCHARS) return false;
      return form->DialogChar(static_cast<wchar_t>(msg.wParam));
    // Alt+character (WM_SYSCHAR) goes to the form even when the control wants characters.
    case WM_SYSCHAR:
      return form->DialogChar(static_cast<wchar_t>(msg.wParam));
    default:
      return false;
  }
}

bool TApplication::RouteKeyPreview(MSG& msg) {
  TForm* form = TopForm(msg.hwnd);
  // The form's own keys reach its handlers through its window procedure.
  if (!form || !form->KeyPreview() || msg.hwnd == form->Handle()) return false;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
      auto& handler = down ? form->OnKeyDown : form->OnKeyUp;
      if (!handler) return false;
      // The handler may change the key. Setting it to 0 consumes the message; any other value is
      // written back, so the control receives the changed key.
      WORD key = LOWORD(msg.wParam);
      handler(*form, key, KeyboardShiftState());
      if (key == 0) return true;
      msg.wParam = key;
      return false;
    }
    case WM_CHAR: {
      if (!form->OnKeyPress) return false;
      wchar_t ch = static_cast<wchar_t>(msg.wParam);
      form->OnKeyPress(*form, ch);
      // Setting the character to 0 swallows it; any other value reaches the control instead of the
      // typed one.
      if (ch == 0) return true;
      msg.wParam = ch;
      return false;
    }
    default:
      return false;
  }
}

}  // namespace ui
