// The editor window: construction, the message switch, and what the model asks of its window.
#include "editor/win/HEditor.h"

#include <windows.h>

#include <imm.h>

#include <algorithm>

#include "editor/win/EditorColors.h"
#include "editor/win/EditorPopupMenu.h"
#include "editor/win/EditorResourcesWin.h"
#include "ui/Canvas.h"
#include "ui/Cursors.h"
#include "ui/ImageList.h"

namespace qx::editor {

namespace {

RECT ToRect(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

int BarOf(TScrollBarKind bar) {
  return bar == TScrollBarKind::Vertical ? SB_VERT : SB_HORZ;
}

}  // namespace

TEditor::TEditor() : TEditor(std::make_unique<TEditorModel>()) {}

// The clipboard starts with no owner; HandleCreated gives it the window once one exists. The model
// gets the clipboard and this window before any handle is made, so the window methods below return
// early while no handle is allocated.
TEditor::TEditor(std::unique_ptr<TEditorModel> model)
    : model_(std::move(model)), clipboard_(std::make_unique<TWinClipboard>(nullptr)) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  TWinControl::SetCursor(crIBeam);
  ui::TFont font;
  font.SetName("FixedSys");
  font.SetColor(clBlack);
  SetFont(font);
  TWinControl::SetColor(ui::clWhite);
  model_->SetClipboard(clipboard_.get());
  model_->SetWindow(this);
}

// The image slots are emptied first so that no free notification can call back into a
// half-destroyed editor. The model is cut from the window only after the handle is gone, so calls
// made while the handle goes still reach it.
TEditor::~TEditor() {
  SetImages(imageDigits_, nullptr);
  SetImages(imageMarks_, nullptr);
  if (TWinControl::HandleAllocated()) HandleGoing();
  DestroyHandle();
  model_->SetWindow(nullptr);
  FreeCaretBitmap();
}

std::unique_ptr<TEditorPopupMenu> TEditor::CreateEditorPopupMenu() {
  return std::make_unique<TEditorPopupMenu>(*this, false);
}

// Only while the built-in menu is still the editor's pop-up; nullptr before the first handle or
// once another menu was set.
TEditorPopupMenu* TEditor::EditorPopupMenu() {
  return popup_ && PopupMenu() == popup_.get() ? popup_.get() : nullptr;
}

void TEditor::CreateParams(ui::TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TEditor";
  // Nothing is repainted whole on a resize: the model invalidates what moved.
  p.ClassStyle = CS_DBLCLKS;
  p.Caption.clear();
  // These styles take effect only when the window is created, which is why SetBorderStyle goes
  // through RecreateWindow.
  if (borderStyle_ == TEditorBorderStyle::bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
  const TScrollStyle bars = model_->ScrollBars();
  if (bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth) p.Style |= WS_HSCROLL;
  if (bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth) p.Style |= WS_VSCROLL;
}

void TEditor::HandleCreated() {
  // The built-in menu is made once the editor is complete (a subclass supplies its own), and
  // becomes the editor's pop-up menu unless another was set.
  if (!popup_) {
    popup_ = CreateEditorPopupMenu();
    if (!PopupMenu()) SetPopupMenu(popup_.get());
  }
  redrawOff_ = false;
  // The clipboard is opened with this window as owner, so each new handle replaces the old one.
  clipboard_->SetOwner(Handle());
  // The text metrics were taken for the old window, so the next Metrics call measures again.
  measured_ = false;
  TEditorResources::Instance();
  // The model lays itself out in the new window and puts the caret back.
  model_->Remeasure();
  if (Focused()) model_->FocusGained();
}

void TEditor::RecreateWindow() {
  if (!TWinControl::HandleAllocated()) return;
  // The model is told of the lost focus before the window goes. Focus is then given to the new
  // handle, whose WM_SETFOCUS tells the model it has it again.
  const bool focused = Focused();
  if (focused) model_->FocusLost();
  HandleGoing();
  DestroyHandle();
  ui::TCreateParams p;
  CreateParams(p);
  CreateHandle(std::move(p));
  if (focused) ::SetFocus(Handle());
}

void TEditor::SetBorderStyle(TEditorBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  RecreateWindow();
}

void TEditor::SetColor(TColor value) {
  TWinControl::SetColor(static_cast<ui::TColor>(value));
  model_->SetColor(value);
}

void TEditor::SetImages(ui::TImageList*& slot, ui::TImageList* images) {
  if (slot == images) return;
  if (slot) slot->RemoveFreeNotification(&slot);
  slot = images;
  // The notification is keyed by the slot's address, matching the removal above, and empties the
  // slot when the image list is freed.
  if (slot) slot->AddFreeNotification(&slot, [this, &slot] { SetImages(slot, nullptr); });
  if (model_->Imagebar().Visible()) Invalidate();
}

void TEditor::SetImageDigits(ui::TImageList* images) {
  SetImages(imageDigits_, images);
}

void TEditor::SetImageMarks(ui::TImageList* images) {
  SetImages(imageMarks_, images);
}

void TEditor::ShareStrings(TEditor& other) {
  model_->ShareStrings(other.model_.get());
}

// ---- the message switch ----

LRESULT TEditor::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // When DroppedWhileHeld returns true, the message is swallowed and reaches neither the switch
  // nor the base class.
  if (DroppedWhileHeld(msg, wParam)) return 0;
  LRESULT result = 0;
  switch (msg) {
    case WM_PAINT:
      PaintMessage();
      return 0;
    case WM_ERASEBKGND: {
      // Double-buffered, the paint fills the background off the screen with the rest.
      if (doubleBuffered_) return 0;
      ui::TCanvas canvas(reinterpret_cast<HDC>(wParam));
      RECT r;
      GetClientRect(Handle(), &r);
      canvas.FillRect({r.left, r.top, r.right, r.bottom}, ToUiColor(model_->Color()));
      return 1;
    }
    case WM_SETFOCUS:
      // The base class runs first and the model second; on WM_KILLFOCUS the order is the reverse.
      result = TWinControl::WndProc(msg, wParam, lParam);
      model_->FocusGained();
      return result;
    case WM_KILLFOCUS:
      model_->FocusLost();
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return KeyDownMessage(msg, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return KeyUpMessage(msg, wParam, lParam);
    case WM_CHAR:
      return CharMessage(wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_NOTIFY:
      if (ImeMessage(msg, wParam, lParam, result)) return result;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return MouseMessage(msg, wParam, lParam);
    case WM_CAPTURECHANGED:
      // The one way out of a held button that did not come back to the editor: whoever takes
      // the capture, the system's cancel mode (the default handling lets go of the capture) or
      // the model letting go itself.
      if (reinterpret_cast<HWND>(lParam) != Handle()) model_->CancelMouse();
      break;
    case WM_SETCURSOR:
      if (ui::HandleSetCursor(Handle(), wParam, lParam, TWinControl::Cursor())) return TRUE;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (ScrollMessage(msg, wParam, lParam)) return 0;
      break;
    case WM_SIZE:
      result = TWinControl::WndProc(msg, wParam, lParam);
      model_->Remeasure();
      return result;
    case WM_SETFONT:
      // Handled entirely here; the message never reaches the base class.
      FontChanged();
      return 0;
    case WM_GETDLGCODE:
      return model_->DlgCode();
    default:
      if (TextMessage(msg, wParam, lParam, result)) return result;
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

// ---- what the model asks of the window ----

void TEditor::MeasureFont() const {
  // Cached in measured_ until FontChanged or a new handle clears it. A failed GetTextMetricsW
  // leaves it false, so the next call tries again.
  if (measured_ || !TWinControl::HandleAllocated()) return;
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  if (GetTextMetricsW(dc, &textMetrics_)) measured_ = true;
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
}

TEditorMetrics TEditor::Metrics() const {
  TEditorMetrics m;
  if (!TWinControl::HandleAllocated()) return m;
  MeasureFont();
  if (measured_) {
    m.FontHeight = textMetrics_.tmHeight + textMetrics_.tmExternalLeading;
    m.AveCharWidth = textMetrics_.tmAveCharWidth;
    m.FontItalic = textMetrics_.tmItalic != 0;
  }
  RECT r;
  GetWindowRect(Handle(), &r);
  m.Width = r.right - r.left;
  m.Height = r.bottom - r.top;
  GetClientRect(Handle(), &r);
  // The client rect starts at 0,0, so right and bottom are the width and height.
  m.ClientWidth = r.right;
  m.ClientHeight = r.bottom;
  m.VScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  m.HScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  m.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  m.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  return m;
}

void TEditor::FontChanged() {
  measured_ = false;
  const ui::TFont& font = Font();
  model_->SetFont(static_cast<TColor>(font.Color()), font.Styles());
  if (!TWinControl::HandleAllocated()) return;
  // The IME composition font follows the editor's font whenever the font changes.
  if (HIMC imc = ImmGetContext(Handle())) {
    LOGFONTW lf = font.LogFont();
    ImmSetCompositionFontW(imc, &lf);
    ImmReleaseContext(Handle(), imc);
  }
}

void TEditor::Invalidate() {
  if (TWinControl::HandleAllocated()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TEditor::InvalidateRect(const TRect& rect) {
  if (!TWinControl::HandleAllocated()) return;
  const RECT r = ToRect(rect);
  ::InvalidateRect(Handle(), &r, FALSE);
}

void TEditor::UpdateWindow() {
  if (TWinControl::HandleAllocated()) ::UpdateWindow(Handle());
}

void TEditor::ScrollClient(int dx, int dy, const TRect* scroll, const TRect& clip) {
  if (!TWinControl::HandleAllocated()) return;
  const RECT c = ToRect(clip);
  RECT s{};
  if (scroll) s = ToRect(*scroll);
  RECT update{};
  // The uncovered strip comes back in update and is invalidated without erasing. It is painted at
  // once, so it is filled before the next scroll.
  ScrollWindowEx(Handle(), dx, dy, scroll ? &s : nullptr, &c, nullptr, &update, 0);
  ::InvalidateRect(Handle(), &update, FALSE);
  ::UpdateWindow(Handle());
}

void TEditor::FrameChanged() {
  // Bars, ruler and corner are drawn from the model each time: nothing is kept of them.
}

void TEditor::SetRedraw(bool on) {
  // Acts only on a change, proceeding when on equals redrawOff_. For example, on=true while
  // redrawOff_ is true turns drawing back on; asking for the state already in force returns.
  if (!TWinControl::HandleAllocated() || on != redrawOff_) return;
  if (!on && !TWinControl::Showing()) return;
  redrawOff_ = !on;
  SendMessageW(Handle(), WM_SETREDRAW, on ? TRUE : FALSE, 0);
  // Nothing was painted while drawing was off, so the whole client is invalidated with erasing.
  if (on) ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TEditor::SetScrollInfo(TScrollBarKind bar, int min, int max, int page, int pos) {
  if (!TWinControl::HandleAllocated()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // SIF_DISABLENOSCROLL keeps a bar shown but disabled when the range fits within the page.
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = min;
  si.nMax = max;
  // nPage is unsigned, so a negative page is clamped to 0 rather than wrapping to a huge value.
  si.nPage = static_cast<UINT>(std::max(page, 0));
  si.nPos = pos;
  ::SetScrollInfo(Handle(), BarOf(bar), &si, TRUE);
}

void TEditor::SetScrollPos(TScrollBarKind bar, int pos) {
  if (TWinControl::HandleAllocated()) ::SetScrollPos(Handle(), BarOf(bar), pos, TRUE);
}

void TEditor::ShowScrollBars(TScrollStyle bars) {
  if (!TWinControl::HandleAllocated()) return;
  const bool h = bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth;
  const bool v = bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth;
  ShowScrollBar(Handle(), SB_HORZ, h);
  ShowScrollBar(Handle(), SB_VERT, v);
}

void TEditor::FreeCaretBitmap() {
  if (caretBitmap_) DeleteObject(caretBitmap_);
  caretBitmap_ = nullptr;
}

void TEditor::CreateCaret(int width, int height) {
  if (!TWinControl::HandleAllocated()) return;
  // The new bitmap is made and handed to the system before the old one is deleted. With a
  // non-positive size MakeCaretBitmap returns nullptr, and the caret is a solid block.
  HBITMAP old = caretBitmap_;
  caretBitmap_ =
      MakeCaretBitmap(ToRGB(model_->Caret().Color), ToRGB(model_->Color()), width, height);
  ::CreateCaret(Handle(), caretBitmap_, width, height);
  // The system shows the new caret's bitmap from now on: the old one can go.
  if (old) DeleteObject(old);
}

void TEditor::DestroyCaret() {
  ::DestroyCaret();
  // The bitmap is freed only after the caret using it is gone.
  FreeCaretBitmap();
}

void TEditor::ShowCaret() {
  if (TWinControl::HandleAllocated()) ::ShowCaret(Handle());
}

void TEditor::HideCaret() {
  if (TWinControl::HandleAllocated()) ::HideCaret(Handle());
}

void TEditor::SetCaretPos(int x, int y) {
  ::SetCaretPos(x, y);
}

void TEditor::SetImeWindowPos(int x, int y) {
  if (!TWinControl::HandleAllocated()) return;
  HIMC imc = ImmGetContext(Handle());
  if (!imc) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = {x, y};
  ImmSetCompositionWindow(imc, &form);
  LOGFONTW lf = Font().LogFont();
  ImmSetCompositionFontW(imc, &lf);
  ImmReleaseContext(Handle(), imc);
}

void TEditor::DrawUnderline(int y, int x1, int x2, TColor color) {
  if (!TWinControl::HandleAllocated()) return;
  HDC dc = GetDC(Handle());
  ui::TCanvas canvas(dc);
  // Drawn straight onto the window's DC, outside any paint: a one-pixel line on row y from x1 up
  // to, but not including, x2.
  canvas.FillRect({x1, y, x2, y + 1}, ToUiColor(color));
  ReleaseDC(Handle(), dc);
}

void TEditor::SetCursor(TCursor cursor, bool direct) {
  // Direct sets the system cursor now and stores nothing. Otherwise the cursor is stored, and a
  // WM_SETCURSOR that looks like a move in the client area is sent, but only when the window under
  // the mouse is the editor.
  if (direct) {
    ::SetCursor(ui::CursorHandle(cursor));
  } else {
    TWinControl::SetCursor(cursor);
    // Takes effect at once when the mouse is over the editor.
    POINT p;
    if (TWinControl::HandleAllocated() && GetCursorPos(&p) && WindowFromPoint(p) == Handle())
      SendMessageW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

void TEditor::SetCapture() {
  if (TWinControl::HandleAllocated()) ::SetCapture(Handle());
}

void TEditor::ReleaseCapture() {
  // Only a capture this window holds is released, so another window's capture is left alone. The
  // release brings a WM_CAPTURECHANGED naming another window, which makes the model cancel the
  // mouse.
  if (TWinControl::HandleAllocated() && GetCapture() == Handle()) ::ReleaseCapture();
}

}  // namespace qx::editor
