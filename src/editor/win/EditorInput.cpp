// The editor's input: keys, typed characters, the input method, the mouse and the scroll bars,
// decoded and handed to the model.
#include <windows.h>

#include <imm.h>
#include <windowsx.h>

#include <string>

#include "editor/EditorWideText.h"
#include "editor/win/EditorPopupMenu.h"
#include "editor/win/HEditor.h"

namespace qx::editor {

namespace {

bool IsHeld(ui::TShiftState s, ui::TShiftState key) {
  return (s & key) != 0;
}

TPoint PointOf(LPARAM lParam) {
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

// While the button is held or the selection is dragged, keys and typed characters would edit
// the text under the mouse: they are dropped, but for what steers the drag.
bool TEditor::DroppedWhileHeld(UINT msg, WPARAM wParam) {
  if (!model_->ButtonHeld()) return false;
  const bool drag = model_->DragState() != TDragState::None;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!drag) return true;
      if (wParam == VK_CONTROL) model_->DragCopyKey(true);
      if (wParam == VK_ESCAPE) model_->CancelMouse();
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (drag && wParam == VK_CONTROL) {
        model_->DragCopyKey(false);
        return false;
      }
      return true;
    default:
      break;
  }
  // Characters, dead keys, double clicks, the other buttons and the wheel.
  return (msg >= WM_CHAR && msg <= 0x0108) || (msg >= WM_LBUTTONDBLCLK && msg <= WM_MOUSEWHEEL);
}

LRESULT TEditor::KeyDownMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const ui::TShiftState shift = ui::KeyboardShiftState();
  // The shortcuts of the editor's own menu come first.
  if (msg == WM_KEYDOWN) {
    if (TEditorPopupMenu* menu = EditorPopupMenu();
        menu && menu->ShortCutKey(ui::ShortCutOf(LOWORD(wParam), shift)))
      return 0;
  }
  WPARAM key = wParam;
  if (KeyMessage(msg, key, lParam)) return 0;
  if (msg == WM_SYSKEYDOWN) return Default(msg, key, lParam);
  const bool repeating = (lParam & (1 << 30)) != 0;
  model_->KeyDown(LOWORD(key), IsHeld(shift, ui::ssShift), IsHeld(shift, ui::ssCtrl), repeating);
  return 0;
}

LRESULT TEditor::KeyUpMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  WPARAM key = wParam;
  if (KeyMessage(msg, key, lParam)) return 0;
  if (msg == WM_KEYUP) model_->KeyUp();
  return Default(msg, key, lParam);
}

LRESULT TEditor::CharMessage(WPARAM wParam, LPARAM lParam) {
  WPARAM ch = wParam;
  if (KeyMessage(WM_CHAR, ch, lParam)) return 0;
  const std::string bytes = TypedCharBytes(static_cast<char16_t>(ch));
  if (bytes.empty()) return 0;
  const ui::TShiftState shift = ui::KeyboardShiftState();
  model_->TypeChar(bytes, IsHeld(shift, ui::ssShift), IsHeld(shift, ui::ssCtrl));
  return 0;
}

bool TEditor::ImeMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_IME_STARTCOMPOSITION:
      model_->ApplyPendingImePos();
      return false;
    case WM_IME_NOTIFY:
      if (wParam == IMN_OPENCANDIDATE) model_->CandidateListOpened();
      if (wParam == IMN_CLOSECANDIDATE) model_->CandidateListClosed();
      return false;
    case WM_IME_COMPOSITION:
      break;
    default:
      return false;
  }
  if (!(lParam & GCS_RESULTSTR)) return false;
  // The result is read here and goes in once; it is not handed on, so the system makes no
  // WM_IME_CHAR and WM_CHAR of it.
  result = 0;
  HIMC imc = ImmGetContext(Handle());
  if (!imc) return true;
  const LONG reported = ImmGetCompositionStringW(imc, GCS_RESULTSTR, nullptr, 0);
  std::u16string text(static_cast<size_t>(TEditorModel::ImeResultUnits(reported)), u'\0');
  if (!text.empty()) {
    const LONG read = ImmGetCompositionStringW(imc, GCS_RESULTSTR, text.data(),
                                               static_cast<DWORD>(text.size() * sizeof(char16_t)));
    text.resize(std::min(text.size(), static_cast<size_t>(TEditorModel::ImeResultUnits(read))));
  }
  ImmReleaseContext(Handle(), imc);
  model_->InsertImeResult(TypedTextBytes(text));
  return true;
}

LRESULT TEditor::MouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const TPoint point = PointOf(lParam);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A press focuses the editor first, so the caret it places is shown and kept in view.
      if (!Focused()) FocusIfCan();
      if (msg == WM_LBUTTONDOWN) {
        LeftButtonDown(point, wParam);
        break;
      }
      return TWinControl::WndProc(msg, wParam, lParam);
    case WM_MOUSEMOVE:
      MouseMoved(point, wParam);
      break;
    case WM_LBUTTONUP:
      LeftButtonUp(point, wParam);
      break;
    default:
      break;
  }
  return 0;
}

void TEditor::LeftButtonDown(TPoint point, WPARAM keys) {
  model_->MouseDown(point, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
  TWinControl::MouseMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(point.X, point.Y));
}

void TEditor::MouseMoved(TPoint point, WPARAM keys) {
  model_->MouseMove(point, (keys & MK_CONTROL) != 0);
  TWinControl::MouseMessage(WM_MOUSEMOVE, keys, MAKELPARAM(point.X, point.Y));
}

void TEditor::LeftButtonUp(TPoint point, WPARAM keys) {
  TWinControl::MouseMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.X, point.Y));
  model_->MouseUp(point, (keys & MK_CONTROL) != 0);
}

bool TEditor::ScrollMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the editor's own bars; a child's bar would name its window.
  if (lParam != 0) return false;
  const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
  const auto code = static_cast<uint16_t>(LOWORD(wParam));
  int track = 0;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    // The 32-bit position: the message's own is cut to 16 bits.
    track = GetScrollInfo(Handle(), bar, &si) ? si.nTrackPos : HIWORD(wParam);
  }
  if (msg == WM_VSCROLL) {
    model_->VScroll(code, track);
  } else {
    model_->HScroll(code, track);
  }
  return true;
}

}  // namespace qx::editor
