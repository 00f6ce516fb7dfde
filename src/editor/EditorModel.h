// One editor's view over a row store that several editors may share: the caret and the column
// it keeps over vertical moves, the selection, the scroll position, the Modified flag and the
// editor's events, with every rule that needs no window. The window that shows it implements
// IEditorWindow and calls the model's handlers (keys, typed characters, mouse, focus, scroll
// bars, edit-control messages); the model answers with what to draw as plain data
// (EditorPaintPlan.h) and asks the window to invalidate, scroll and place the caret.
//
// Event semantics the window and the program rely on:
// - OnChange fires once per completed text change of the store, in every editor that shows
//   it, after that editor repainted; Modified is set before it fires.
// - OnCaretMoved fires after the caret was placed, only while the window has the focus.
// - OnSelectionChange(selected) fires after every change of a shown selection (true) and
//   when one is removed (false).
// - OnTopRowChange and OnTopColChange fire after the view scrolled.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorClient.h"
#include "editor/EditorDrop.h"
#include "editor/EditorOptions.h"
#include "editor/EditorPopupItems.h"
#include "editor/EditorScreenStrings.h"
#include "editor/EditorStrings.h"
#include "editor/EditorTokens.h"
#include "editor/EditorWindowPort.h"
#include "editor/HTSearch.h"

namespace qx::editor {

enum class TEditorHitStyle : uint8_t { hsSelect, hsDraw, hsCaret };
// None; Anchored: started at the caret but not shown yet; Selected: shown; Hit: a search hit
// shown in the hit colours.
enum class TSelectionState : uint8_t { None, Anchored, Selected, Hit };
enum class TSelectionMode : uint8_t { Stream, Box };
enum class TDragState : uint8_t { None, Pending, Dragging };

// Rows FirstRow..LastRow; Start and End are byte indexes (End the last selected byte, so it
// may be -1) or columns (End exclusive), as the range says.
struct TSelectionRange {
  int FirstRow = 0, LastRow = 0, Start = 0, End = 0;
  friend constexpr bool operator==(const TSelectionRange&, const TSelectionRange&) = default;
};

// A row of what remains when a selection is cut out: its text, attribute, and the 1-based byte
// position where the selected text stood.
struct TRemainRow {
  std::string Text;
  int Attribute = 0;
  int CutPos = 1;
};

class TEditorModel : public IEditorClient {
 public:
  using TEvent = std::function<void(TEditorModel& sender)>;

  static constexpr int MaxCol = 1000;
  static constexpr int MaxCaretCol = 1001;

  explicit TEditorModel(IEditorWindow* window = nullptr);
  ~TEditorModel() override;
  TEditorModel(const TEditorModel&) = delete;
  TEditorModel& operator=(const TEditorModel&) = delete;

  // The window that shows the model; nullptr detaches it (the model keeps all its state, so a
  // window can be made again over it).
  void SetWindow(IEditorWindow* window);
  IEditorWindow& Window() const { return *window_; }

  // ---- the text ----
  TEditorStrings& Lines() { return lines_; }
  TEditorScreenStrings& Store() const { return *store_; }
  const std::shared_ptr<TEditorScreenStrings>& StorePtr() const { return store_; }
  // Leaves this editor's store (freed when no other editor shows it) and shows other's.
  // Nothing for nullptr, for this editor itself or for an editor already on the same store.
  virtual void ShareStrings(TEditorModel* other);
  int RowCount() const { return store_->Count(); }
  // The row's text; empty outside the rows.
  const std::string& RowText(int row) const;
  // The row's attribute; 2 outside the rows.
  int RowAttribute(int row) const;
  // The tokenizer's state at the row's start as the store keeps it; the unparsed state outside
  // the rows.
  TFountainParseData GetRowParseData(int row) const;
  // The row's mark word (marks 0..9, image marks 0..5 in bits 10..15); 0 outside the rows.
  uint16_t RowMarks(int row) const;
  bool WordWrap() const { return store_->WordWrap(); }
  void SetWordWrap(bool v) { store_->SetWordWrap(v); }
  TEditorWrapOption& WrapOption() { return store_->WrapOption(); }
  ColumnRules Rules() const;

  // ---- options and properties ----
  TEditorCaret& Caret() { return caret_; }
  TEditorMarks& Marks() { return marks_; }
  TEditorMargin& Margin() { return margin_; }
  TEditorImagebar& Imagebar() { return imagebar_; }
  TEditorLeftbar& Leftbar() { return leftbar_; }
  TEditorRuler& Ruler() { return ruler_; }
  TEditorViewInfo& View() { return *view_; }
  TEditorSpeed& Speed() { return speed_; }
  const TEditorCaret& Caret() const { return caret_; }
  const TEditorMarks& Marks() const { return marks_; }
  const TEditorMargin& Margin() const { return margin_; }
  const TEditorImagebar& Imagebar() const { return imagebar_; }
  const TEditorLeftbar& Leftbar() const { return leftbar_; }
  const TEditorRuler& Ruler() const { return ruler_; }
  const TEditorSpeed& Speed() const { return speed_; }
  // The assigned colouring scheme (not owned; when it goes away first, the editor lets it go
  // and colours with the view's own).
  TFountain* Fountain() const { return fountain_; }
  void SetFountain(TFountain* fountain);
  TFountain& ActiveFountain() override;
  // The reserved words of the view's own scheme; a different list is coloured at once.
  const TStringList& ReserveWordList() const { return view_->Fountain().ReserveWordList(); }
  void SetReserveWordList(const TStringList& words);
  // A read-only editor's text does not change by anything the user does: typing, the input
  // method, pasting, cutting, deleting, undo and redo, the edit-control messages that change
  // text, and text dropped on it (it answers no drop effect). Copying, the caret, the
  // selection, the marks and the box mode work as ever. The memo editor keeps to it in its own
  // commands too (ZvEditorModel.h). A change asked for while a drag of the selection is under way
  // is taken when the drag ends (released, before the drop, or cancelled): the last state asked
  // for is the one that stays, and a drop into an editor made read-only meanwhile changes nothing.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v) { wantTabs_ = v; }
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  TEditorHitStyle HitStyle() const { return hitStyle_; }
  void SetHitStyle(TEditorHitStyle v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle v);
  // The background, and the font's colour and style, which the window's font supplies.
  TColor Color() const { return color_; }
  void SetColor(TColor v);
  TColor FontColor() const { return fontColor_; }
  TFontStyles FontStyle() const { return fontStyle_; }
  void SetFont(TColor color, TFontStyles style);
  int UndoListMax() { return store_->UndoObj().ListMax(); }
  void SetUndoListMax(int v) { store_->UndoObj().SetListMax(v); }
  bool CanUndo() { return store_->UndoObj().CanUndo(); }
  bool CanRedo() { return store_->UndoObj().CanRedo(); }
  virtual void Undo();
  virtual void Redo();

  TEvent OnCaretMoved, OnChange, OnSelectionModeChange, OnTopColChange, OnTopRowChange;
  std::function<void(TEditorModel& sender, bool selected)> OnSelectionChange;

  // ---- geometry (kept from the window's metrics) ----
  int ColWidth() const { return colWidth_; }
  int FontHeight() const { return fontHeight_; }
  int RowHeight() const { return margin_.Underline + fontHeight_ + margin_.Line(); }
  int VisibleRows() const { return visibleRows_; }
  int VisibleCols() const { return visibleCols_; }
  int LeftMargin() const;
  int TopMargin() const;
  int ImagebarWidth() const { return imagebarWidth_; }
  int LeftbarWidth() const { return leftbarWidth_; }
  int LeftbarDigits() const { return leftbarDigits_; }
  int RulerHeight() const { return rulerHeight_; }
  int Width() const { return metrics_.Width; }
  int Height() const { return metrics_.Height; }
  // The point lies in the client area (not on the border, nor on the scroll bars).
  bool InClient(TPoint p) const {
    return p.X >= 0 && p.Y >= 0 && p.X < metrics_.ClientWidth && p.Y < metrics_.ClientHeight;
  }
  int HorzOffset() const { return topCol_ * colWidth_; }
  bool ItalicMode() const { return italicMode_; }
  // Reads the window's metrics again and lays the text area out (WM_SIZE, a font change).
  void UpdateFontMetrics();
  void UpdateVisibleCols();
  // UpdateFontMetrics on a new size. A view that grew wider keeps its sideways scroll within
  // what the rows in view (and the caret on one of them) need: where they fit, it shows them
  // from their start.
  void Remeasure();
  void UpdateScrollBars();

  // ---- caret and positions ----
  int Row() const { return row_; }
  int Col() const { return col_; }
  int TopRow() const override { return topRow_; }
  int TopCol() const { return topCol_; }
  int CaretRow() const override { return row_; }
  int CaretCol() const override { return col_; }
  void SetRow(int row) override;
  void SetCol(int col) override;
  void SetRowCol(int row, int col);
  void SetTopRow(int row) override;
  void SetTopCol(int col);
  void SetCaretFromOffset(int startRow, int offset) override;
  // The byte offset of (row, col) from startRow: line breaks count 2, wraps 0, a caret past a
  // row's end counts the columns past it.
  int OffsetFromRow(int startRow, int row, int col) const;
  // The row holding a byte offset counted from startRow, and what is left of the offset in it
  // (the row count when the offset lies beyond the text).
  std::pair<int, int> RowFromOffset(int startRow, int offset) const;
  // Byte index of a cell inside its logical line; -1 outside the rows.
  int LineCharIndex(int row, int col) const;
  int RowToLine(int row) const;
  // One cell per column: '1' word byte, '2' delimiter or TAB, '3' TAB filler, '4'/'5' the two
  // bytes of a double-byte character; at most 1000 columns (1001 when a character starts at
  // column 999).
  std::string AttributeString(int row) const;
  // Display width of the row, counted up to a little past the widest caret column.
  int RowWidth(int row) const;
  int ExpandTabLength(std::string_view s) const;
  // s with its TABs as spaces to their stops, up to limit columns (a character is never cut);
  // whole tells whether all of s fitted.
  std::string ExpandTab(std::string_view s, int limit = INT_MAX, bool* whole = nullptr) const;
  // Width of the leading blanks (space 1, full-width space 2, TAB to its stop); -1 for "".
  int GetIndentWidth(std::string_view s) const;
  // The byte index of a column of a row (columns past the end count one byte each).
  int ByteIndex(int row, int col) const;
  int CaretByte() const { return ByteIndex(row_, col_); }
  // Column and row under a client pixel; nearest rounds to the closer column edge.
  void PosToRowCol(int x, int y, bool nearest, int& col, int& row) const;
  // The character under a client pixel: its row and byte index; false when there is none.
  bool PointToRowCol(TPoint point, int& row, int& byteIndex) const;
  TPoint CaretPos() const;
  bool CaretOutOfView() const;

  // The caret and underline brackets: every operation that moves text or scrolls holds them,
  // so the caret stays hidden and the caret-row underline is drawn once at the end.
  void BeginCaretUpdate() override;
  void EndCaretUpdate() override;
  void HideUnderline() override;
  void ShowUnderline() override;
  void CaretMoved() override;
  // The system caret shows only outside every update, with the focus and inside the view.
  void ShowCaret();
  void HideCaret();
  int CaretUpdateCount() const { return caretUpdateCount_; }
  bool CaretShown() const { return caretShown_; }
  int UnderlineHideCount() const { return underlineHideCount_; }
  // The y of the caret-row underline, -1 when it is not drawn now.
  int UnderlineY(int row) const;
  bool UnderlineShown() const;
  void ScrollToCaret();
  void UpdateCaretPos();
  void CreateCaretShape();

  // ---- focus, input method ----
  void FocusGained();
  // Also releases what only lives while the window has the focus: the candidate-list bracket
  // and a held mouse button.
  void FocusLost();
  bool Focused() const override { return window_->Focused(); }
  // The candidate list opens and closes any number of times; the caret stays hidden while
  // it is open, and one close (or the focus loss) ends that.
  void CandidateListOpened();
  void CandidateListClosed();
  bool CandidateListOpen() const { return candidateListOpen_; }
  // The number of UTF-16 units of a composition result the input method reported in bytes;
  // 0 (no result) for an error code or an empty result.
  static int ImeResultUnits(long reportedBytes);
  // A result string of the input method, inserted once, whole.
  void InsertImeResult(std::string_view text);
  void ApplyPendingImePos();

  // ---- keys and typing ----
  // WM_KEYDOWN of a navigation key or Delete; false for keys the model leaves alone.
  virtual bool KeyDown(uint16_t key, bool shift, bool ctrl, bool repeating);
  void KeyUp();
  // Moves (row, col) to the previous (-1) or next (+1) word stop of Ctrl+Left/Right; true when
  // it moved.
  virtual bool GetWordStop(int& row, int& col, int direction);
  // One typed character as its code-page-932 bytes (one or two); Backspace, TAB and Enter
  // arrive as their control codes. Characters without a use are ignored.
  virtual void TypeChar(std::string_view bytes, bool shift, bool ctrl);
  void InsertString(std::string_view s);
  // Replaces the selection (or inserts at the caret) by text; an empty text deletes the
  // selection. nullptr is an empty text.
  void SetSelTextBuf(const char* text);
  void SetSelText(std::string_view text);
  void Enter(bool shift);
  void Tab();
  void Backspace();
  void DeleteKey();
  // The leading blanks (space, TAB, full-width space) of s.
  static std::string LeadingBlanks(std::string_view s);
  std::string PrevLineIndent(int row) const;

  // ---- scrolling ----
  int MaxTopRow() const { return std::max(0, RowCount() + visibleRows_ - 1); }
  int MaxTopCol() const { return std::max(0, MaxCol - visibleCols_ / 2); }
  int PageStep(bool repeating) const;
  void ScrollPage(int delta);
  void VScroll(uint16_t code, int trackPos);
  void HScroll(uint16_t code, int trackPos);
  void ScrollTextRows(int row, int delta);
  void ScrollImagebarRows(int row, int delta);

  // ---- tokens at a place, search, row marks and the pop-up (EditorMarks.cpp) ----
  // The token under a client point; none (kind 0, no text) when no character is there. scheme:
  // the active scheme's tokenizer from the line's stored state, whose bracket state is kept
  // only with keepBracket; otherwise the neutral tokenizer.
  TTokenAt TokenAtPos(TPoint point, bool scheme, bool keepBracket);
  // Selects the token under the point; nothing when there is none.
  void SelectTokenAtPos(TPoint point, bool scheme, bool keepBracket);
  uint8_t TokenFromPos(TPoint point) { return TokenAtPos(point, true, false).Kind; }
  std::string TokenStringFromPos(TPoint point) { return TokenAtPos(point, true, false).Token; }
  uint8_t TokenFromCaret() { return TokenFromPos(CaretPos()); }
  std::string TokenStringFromCaret() { return TokenStringFromPos(CaretPos()); }
  void SelectTokenFromCaret() { SelectTokenAtPos(CaretPos(), false, false); }
  // Finds the pattern after the shown selection or hit (before it, backwards), or from the
  // caret, and shows the match as a hit in view; false when there is none.
  virtual bool Search(std::string_view pattern, TSearchOptions options);
  // Mark 0..9 moves to the row (from wherever it was); other numbers are ignored.
  virtual void PutRowMark(int row, int mark);
  virtual void DeleteRowMark(int row, int mark);
  // The caret to the mark's row, brought to the middle of the window when it is out of view.
  virtual void GotoRowMark(int mark);
  // The caret row's mark on, or off when the row holds it already.
  void ToggleRowMark(int mark);
  // The first row holding mark 0..9; -1 when none.
  int RowOfMark(int mark) const;
  TPopupState PopupState(bool clipboardHasText) const;

  // ---- a drop of OLE drag and drop (EditorDropTarget.cpp; the window reads the data) ----
  // The caret follows the mouse over the editor while something is dragged over it.
  void CaretToMouse(TPoint point);
  // The effect to answer for text dragged over the editor (EditorDrop.h).
  TDropEffect TextDropEffect(bool ownDrag, bool ctrl, TDropEffect allowed) const {
    return DropEffect(TDropKind::Text, ownDrag, ctrl, allowed, readOnly_);
  }
  // Text dropped at a client point with the effect answered; ownDrag: it is this editor's
  // selection being dragged.
  void DropText(std::string_view text, bool ownDrag, TPoint point, TDropEffect effect);

  // ---- selection ----
  TSelectionState SelectionState() const { return selState_; }
  TSelectionMode SelectionMode() const { return selMode_; }
  bool Selected() const { return selState_ == TSelectionState::Selected; }
  bool SelectedOrHit() const {
    return selState_ == TSelectionState::Selected || selState_ == TSelectionState::Hit;
  }
  bool HitShown() const { return selState_ == TSelectionState::Hit; }
  // Drawn in the selection colours: selected, or a hit drawn in the hit colours.
  bool SelectionDrawn() const;
  const TSelectionRange& SelBytes() const { return selBytes_; }
  const TSelectionRange& SelCols() const { return selCols_; }
  void StartSelection();
  void ShowSelection();
  void UpdateSelection();
  void ExtendSelection();
  void CleanSelection() override;
  void DeleteSelection();
  void ClearSelection() { DeleteSelection(); }
  std::vector<TRemainRow> SelectionRemains() const;
  bool PosInSelection(int row, int col) const;
  virtual bool CanSelDrag() const;
  void SelectRow(int row);
  void ExtendRowSelection(int row);
  void SelectAll();
  void ToggleBoxSelectionMode(bool box);
  std::string GetSelText() const;
  int GetSelLength() const;
  int GetSelStart() const;
  void SetSelStart(int offset);
  void SetSelLength(int length);
  // Shows a search hit of length bytes at the caret, as the hit style says.
  void ShowHit(int length);
  int HitLength() const { return hitLength_; }
  void SetRowMarks(int row, uint16_t marks);
  // 1-based column c of a cell string to a 1-based byte position: a column inside a character
  // moves right of it (Right) or onto its last byte (Left).
  static int ColToByteRight(std::string_view cells, int c);
  static int ColToByteLeft(std::string_view cells, int c);
  // Joins rows, CR LF after each row of attribute 0.
  static std::string RowsToText(const std::vector<TRemainRow>& rows);

  // ---- mouse (the window passes client coordinates) ----
  void MouseDown(TPoint point, bool shift, bool ctrl);
  // A left press at the point lands on a selection that can be dragged (its cell in row, col):
  // with the manual drag mode the window starts an OLE drag of it.
  bool PressOnSelection(TPoint point, int& row, int& col) const;
  bool PressOnSelection(TPoint point) const;
  void MouseMove(TPoint point, bool ctrl);
  void MouseUp(TPoint point, bool ctrl);
  // The capture went elsewhere (the system's cancel mode lets go of it too), the focus left,
  // or Escape during a drag: no button stays held, the capture goes and a drag ends without a
  // drop.
  void CancelMouse();
  // While true the window drops typed characters and keys, as the button is held or the
  // selection is being dragged.
  bool ButtonHeld() const { return buttonDown_ || dragState_ != TDragState::None; }
  TDragState DragState() const { return dragState_; }
  // Ctrl pressed or released during a drag shows the copy or the move cursor.
  void DragCopyKey(bool ctrl);
  // 0 text, 1 left margin, 2 ruler, 3 over the selection, 4 drag, 5 drag with copy.
  void SetMouseCursor(int kind);
  int MouseCursorKind() const { return mouseCursor_; }
  void MoveSelectionTo(int row, int col);
  virtual void CopySelectionTo(int row, int col);

  // ---- clipboard ----
  void SetClipboard(IClipboard* clipboard) { clipboard_ = clipboard; }
  IClipboard* Clipboard() const { return clipboard_; }
  // Each reports whether the clipboard did its part; a failed copy deletes nothing, a
  // clipboard that cannot be read changes nothing.
  bool CopyToClipboard();
  bool CutToClipboard();
  bool PasteFromClipboard();
  // The clipboard's text as a block, whether or not it was copied as one.
  bool BoxPasteFromClipboard();
  // The lines of text as a block at the caret's column (or over the selection).
  void BoxPaste(std::string_view text);

  // ---- edit-control messages (offsets are bytes: a line break counts 2, a wrap 0) ----
  int GetTextLen() const;
  // The row holding an offset; -1: the caret's row, or the selection's first.
  int LineFromChar(int offset) const;
  // The offset of a row's start; -1 for rows outside the text (-1: the caret's row).
  int LineIndex(int row) const;
  // The length of the row holding an offset; -1: the bytes on the selection's rows that are
  // not selected, or the caret row's length.
  int LineLength(int offset) const;
  // The selection's start and end offsets, exact through the pointers; the packed result is
  // -1 when either does not fit in 16 bits.
  int32_t GetSel(int32_t* start, int32_t* end) const;
  // (0, -1) selects everything, a negative start removes the selection, a negative end
  // stands for the text's end.
  void SetSel(int start, int end);
  // Copies the row's bytes (no terminating zero) into buffer; 0 for a row outside the text or
  // no buffer.
  int GetLine(int row, char* buffer, int size) const;
  void ReplaceSel(const char* text);
  bool SetTextMessage(const char* text);
  // Copies the text with a terminating zero, cut to size - 1 bytes; 0 and nothing written for
  // no buffer or no room.
  int GetTextMessage(char* buffer, int size) const;
  // MAKELONG(offset, row) of the character under a point; -1 outside the client area.
  int32_t CharFromPos(TPoint point) const;
  TPoint PosFromChar(int offset) const;
  void ScrollCaretIntoView();
  void CaretIntoView() override { ScrollCaretIntoView(); }
  bool UndoMessage();
  bool CanUndoMessage() { return !readOnly_ && CanUndo(); }
  void EmptyUndoBuffer();
  void SetModifyMessage(bool modified);
  void ClearMessage();
  void CopyMessage();
  void CutMessage();
  void PasteMessage();
  // WM_GETDLGCODE: arrows and characters always, TAB and Enter as WantTabs and WantReturns say.
  uint32_t DlgCode() const;

  // ---- the store's client side ----
  int TabSpaceCount() const override { return caret_.TabSpaceCount(); }
  const TDelimiterSet& Delimiters() const override { return DefaultDelimiters(); }
  int ScreenRows() const override;
  bool InitBracketsFull() const override { return speed_.InitBracketsFull; }
  bool Destroying() const override { return destroying_; }
  void DoChange(std::optional<TUpdateRange> range) override;
  void InvalidateRow(int row) override;
  void Refresh() override;
  void SetRedraw(bool on) override;
  bool Visible() const override { return window_->Showing(); }
  void InvalidateRowRange(int row1, int row2);
  void InvalidateLeftbar(int row1, int row2);
  // The option objects and the schemes report here.
  virtual void PropertyChanged(TObject* sender);
  bool UpdateLeftbarColumn();
  void UpdateLeftbarWidth();
  void UpdateImagebarWidth();
  void UpdateRulerHeight();

 protected:
  bool HasWindow() const { return window_->HandleAllocated(); }
  bool HasFocus() const { return HasWindow() && window_->Focused(); }
  void AdjustCaretCol(bool byRow, int direction);
  void RememberCol(bool byRow, int col);
  // The rows that an edit at a row writes back from: the row above when it continues the same
  // logical line, else the row itself.
  int EditStartRow(int row) const;
  // Replaces count rows at index by text and puts the caret at offset from startRow, the
  // whole inside the caret bracket (and the underline bracket when rows may move).
  void Edit(int index, int count, const std::string& text, int startRow, int offset, bool rowsMove);
  // The selection's rows replaced by what remains, with text inserted at the first cut.
  void ReplaceSelection(std::string_view text);
  void ScrollClient(int dx, int dy, const TRect* scroll, const TRect& clip);
  // The columns the rows in view take, and the caret's cell when it is on one of them.
  int ColsNeededInView() const;
  void RepaintSelection();
  void InvalidateRulerCol(int col);
  void DrawUnderlineAt(int row, bool erase);
  void BindOption(TNotifyPersistent& option);
  void Fire(const TEvent& event) {
    if (event) event(*this);
  }

 private:
  void ClampToStore();
  void UpdateScreen(const TUpdateRange& range);
  void ResetSelection();
  // A drag has ended: the read-only state asked for meanwhile is taken now.
  void ReadOnlyAfterDrag();

  IEditorWindow* window_;
  TEditorMetrics metrics_;
  std::shared_ptr<TEditorScreenStrings> store_;
  TEditorStrings lines_;

  TEditorCaret caret_;
  TEditorMarks marks_;
  TEditorMargin margin_;
  TEditorImagebar imagebar_;
  TEditorLeftbar leftbar_;
  TEditorRuler ruler_;
  std::unique_ptr<TEditorViewInfo> view_;
  TEditorSpeed speed_;
  TFountain* fountain_ = nullptr;
  bool readOnly_ = false, wantReturns_ = true, wantTabs_ = true, modified_ = false;
  bool destroying_ = false;
  TEditorHitStyle hitStyle_ = TEditorHitStyle::hsSelect;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  TColor color_ = clWhite, fontColor_ = clBlack;
  TFontStyles fontStyle_ = 0;
  int lastTabSpaceCount_ = 8;

  int colWidth_ = 8, fontHeight_ = 16, visibleRows_ = 1, visibleCols_ = 0;
  bool italicMode_ = false;
  int imagebarWidth_ = 0, leftbarDigits_ = 4, leftbarWidth_ = 0, rulerHeight_ = 0;

  int row_ = 0, col_ = 0, topRow_ = 0, topCol_ = 0;
  int savedCol_ = 0;
  bool savedColValid_ = false;
  bool caretShown_ = false, keyRepeating_ = false, imePosPending_ = false, suppress_ = false;
  bool candidateListOpen_ = false;
  int caretUpdateCount_ = 0, underlineHideCount_ = 0;

  TSelectionState selState_ = TSelectionState::None;
  TSelectionMode selMode_ = TSelectionMode::Stream;
  bool hitMode_ = false;
  int anchorRow_ = 0, anchorByte_ = 0, anchorCol_ = 0;
  TSelectionRange selBytes_, selCols_, prevCols_;
  int hitLength_ = 0;
  IClipboard* clipboard_ = nullptr;
  int mouseCursor_ = -1;

 protected:
  // Mouse state, kept for the window's message filter and the drag.
  TDragState dragState_ = TDragState::None;
  // A read-only change asked for while a drag was under way: taken when the drag ends, so that
  // the state the owner asked for last is the one that stays.
  std::optional<bool> readOnlyAfterDrag_;
  bool buttonDown_ = false;
  TPoint pressPoint_;
  bool rowSelecting_ = false;
  int rowSelAnchor_ = 0, rowSelLast_ = 0;
  bool rowSelBelow_ = true;
};

}  // namespace qx::editor
