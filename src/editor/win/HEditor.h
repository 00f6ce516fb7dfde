// The editor control: a Unicode window over one editor's model (TEditorModel). The window owns
// the HWND, the system caret, the drawing, the scroll bars, the input method and the clipboard;
// every rule of the editor is the model's. Its window class is named "TEditor" (a subclass
// registers its own class name), so another program finds the editor by class.
//
// What callers rely on:
// - Text crosses the window as UTF-16 (WM_CHAR, WM_SETTEXT, WM_GETTEXT, EM_GETLINE,
//   EM_REPLACESEL in their W forms) and is CP932 bytes inside. A typed character goes in whole
//   as its CP932 bytes, as one undo step; a character without a CP932 form is not inserted.
//   The offsets of the EM_ messages are byte offsets (a line break counts 2, a wrap 0).
// - An input method's result goes in once, whole: it is read from the input context and never
//   handed on to become WM_IME_CHAR and WM_CHAR.
// - While the left button is held on the editor (the window has the capture) or the selection
//   is being dragged, typed characters and keys are dropped; losing the capture, the system's
//   cancel-mode and losing the focus all end that state.
// - Model() holds the text, the options and the events (OnChange, OnCaretMoved, ...); their
//   sender is the model. OnDrawLine fires after each painted row part.
// - Changing the border style makes the window again; text, undo, marks and caret stay (they
//   live in the model and its row store, not in the window).
// - Double-buffered, a repaint is drawn whole off the screen and shown at once: the window's
//   erasing leaves the screen alone (WM_ERASEBKGND answers 0), nothing half-drawn is seen.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/EditorModel.h"
#include "editor/EditorPaintPlan.h"
#include "ui/WinControl.h"

namespace ui {
class TCanvas;
class TImageList;
}  // namespace ui

namespace qx::editor {

class TEditorPopupMenu;
class TWinClipboard;

enum class TEditorBorderStyle : uint8_t { bsNone, bsSingle };

class TEditor : public ui::TWinControl, protected IEditorWindow {
 public:
  TEditor();
  ~TEditor() override;

  TEditorModel& Model() { return *model_; }
  const TEditorModel& Model() const { return *model_; }

  TEditorBorderStyle BorderStyle() const { return borderStyle_; }
  // Makes the window again with the new border when it exists.
  void SetBorderStyle(TEditorBorderStyle value);
  TScrollStyle ScrollBars() const { return model_->ScrollBars(); }
  void SetScrollBars(TScrollStyle value) { model_->SetScrollBars(value); }
  // The background of the text; the font (TWinControl::SetFont) gives the text's colour.
  void SetColor(TColor value);
  // Images of the row marks 0..9 and of the six image marks; nullptr (or a list without the
  // image) uses the program's own. Not owned: a list that goes first is let go (and the
  // program's own images shown).
  void SetImageDigits(ui::TImageList* images);
  void SetImageMarks(ui::TImageList* images);
  ui::TImageList* ImageDigits() const { return imageDigits_; }
  ui::TImageList* ImageMarks() const { return imageMarks_; }
  // Shows other's text (the row store is shared; undo and marks with it).
  void ShareStrings(TEditor& other);
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
  // The built-in pop-up menu, made with the window; nullptr before, and while another menu is
  // set with SetPopupMenu.
  TEditorPopupMenu* EditorPopupMenu();

  // Fired after each painted part of a row: the row's text with TABs expanded, the pixel x of
  // its column 0 and its top, the row, the painted part and whether it is selected.
  std::function<void(TEditor& sender, const std::string& lineStr, int x, int y, int index,
                     const TRect& rect, bool selected)>
      OnDrawLine;

 protected:
  explicit TEditor(std::unique_ptr<TEditorModel> model);

  void CreateParams(ui::TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleCreated() override;
  // The window goes (its own destroy, or before it is made again): what was registered for it.
  virtual void HandleGoing() {}
  virtual std::unique_ptr<TEditorPopupMenu> CreateEditorPopupMenu();
  // The rows first..last are about to be painted (a subclass works out what it adds to them).
  virtual void RowsToPaint(int /*first*/, int /*last*/) {}
  // Paints what a subclass adds over a painted row (its text already drawn), and fires
  // OnDrawLine.
  virtual void DoDrawLine(ui::TCanvas& canvas, const TRowPlan& row, const TRect& part,
                          bool selected);
  virtual void RenderRuler(ui::TCanvas& canvas, const TRulerPlan& ruler);
  // The columns [colA, colB) of a painted row's text drawn again in the colours and style,
  // clipped to them and to the text area; transparent: no background.
  void DrawTextColumns(ui::TCanvas& canvas, const TRowPlan& row, int colA, int colB,
                       TFontStyles style, TColor color, TColor bkColor, bool transparent);
  void DrawEndMark(ui::TCanvas& canvas, TEndMark mark, int x, int y, TColor color);
  // The client x of a column.
  int ColumnX(int col) const;
  // A left press: the model's, then the events; a subclass may start its own drag after.
  virtual void LeftButtonDown(TPoint point, WPARAM keys);
  virtual void MouseMoved(TPoint point, WPARAM keys);
  virtual void LeftButtonUp(TPoint point, WPARAM keys);
  // Rebuilds the window (border style change); the model keeps everything.
  void RecreateWindow();

  // IEditorWindow: what the model asks of the window.
  bool HandleAllocated() const override { return TWinControl::HandleAllocated(); }
  bool Focused() const override { return TWinControl::Focused(); }
  // Drawing turned off hides the window from the system (WM_SETREDRAW clears its visible
  // style): it still counts as showing then.
  bool Showing() const override { return redrawOff_ || TWinControl::Showing(); }
  TEditorMetrics Metrics() const override;
  void Invalidate() override;
  void InvalidateRect(const TRect& rect) override;
  void UpdateWindow() override;
  void ScrollClient(int dx, int dy, const TRect* scroll, const TRect& clip) override;
  void FrameChanged() override;
  void SetRedraw(bool on) override;
  void SetScrollInfo(TScrollBarKind bar, int min, int max, int page, int pos) override;
  void SetScrollPos(TScrollBarKind bar, int pos) override;
  void ShowScrollBars(TScrollStyle bars) override;
  void CreateCaret(int width, int height) override;
  void DestroyCaret() override;
  void ShowCaret() override;
  void HideCaret() override;
  void SetCaretPos(int x, int y) override;
  void SetImeWindowPos(int x, int y) override;
  void DrawUnderline(int y, int x1, int x2, TColor color) override;
  void SetCursor(TCursor cursor, bool direct) override;
  void SetCapture() override;
  void ReleaseCapture() override;

 private:
  // Message groups (EditorInput.cpp, EditorPaint.cpp, EditorEditMessages.cpp).
  bool DroppedWhileHeld(UINT msg, WPARAM wParam);
  LRESULT KeyDownMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT KeyUpMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT CharMessage(WPARAM wParam, LPARAM lParam);
  bool ImeMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT MouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  bool ScrollMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  bool TextMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void PaintMessage();
  void Render(ui::TCanvas& canvas, const TRect& update);
  void RenderRow(ui::TCanvas& canvas, const TRowPlan& row, const TRect& update);
  void RenderBars(ui::TCanvas& canvas, const TBarsPlan& bars, const TRect& update);
  void RenderFrame(ui::TCanvas& canvas, const TFramePlan& frame);
  void FontChanged();
  void MeasureFont() const;
  void FreeCaretBitmap();
  void SetImages(ui::TImageList*& slot, ui::TImageList* images);

  std::unique_ptr<TEditorModel> model_;
  std::unique_ptr<TWinClipboard> clipboard_;
  std::unique_ptr<TEditorPopupMenu> popup_;
  TEditorBorderStyle borderStyle_ = TEditorBorderStyle::bsSingle;
  ui::TImageList* imageDigits_ = nullptr;
  ui::TImageList* imageMarks_ = nullptr;
  HBITMAP caretBitmap_ = nullptr;
  bool redrawOff_ = false;
  bool doubleBuffered_ = false;
  // Text metrics of the font, measured when first asked after a font change.
  mutable bool measured_ = false;
  mutable TEXTMETRICW textMetrics_{};
};

}  // namespace qx::editor
