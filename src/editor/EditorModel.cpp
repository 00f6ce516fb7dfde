/*
 * Keeps one editor's view state over a row store it may share with other editors, and turns option
 * and text changes into new measurements and repaints. Every option object, and the assigned
 * scheme, reports to PropertyChanged, which resets colouring when a scheme changed, re-measures
 * font, margins and visible rows and columns, and repaints through the window. The store reports
 * edits through DoChange, which repaints the touched rows in UpdateScreen, resizes the line-number
 * bar when its digits change and fires OnChange. Painting steps first check HasWindow, and a null
 * window stands in whenever none is given.
 */
#include "editor/EditorModel.h"

#include <algorithm>

namespace qx::editor {

TEditorModel::TEditorModel(IEditorWindow* window)
    : window_(window ? window : &TNullEditorWindow::Instance()),
      store_(TEditorScreenStrings::Create()),
      lines_(*this, [this]() -> TEditorScreenStrings& { return *store_; }) {
  // The store keeps a list of its editors; the destructor and ShareStrings take this one off it
  // again.
  store_->AddEditor(this);
  view_ = TEditorViewInfo::Create();
  // Each option object's change reaches PropertyChanged.
  for (TNotifyPersistent* o : std::initializer_list<TNotifyPersistent*>{
           &caret_, &marks_, &margin_, &imagebar_, &leftbar_, &ruler_, view_.get()})
    BindOption(*o);
  // Remembered so PropertyChanged can tell when the tab width really changed.
  lastTabSpaceCount_ = caret_.TabSpaceCount();
  metrics_ = window_->Metrics();
  UpdateFontMetrics();
}

TEditorModel::~TEditorModel() {
  // Set first so that SetFountain(nullptr) detaches from the scheme but skips resetting colouring,
  // re-measuring and repainting.
  destroying_ = true;
  SetFountain(nullptr);
  store_->RemoveEditor(this);
}

void TEditorModel::BindOption(TNotifyPersistent& option) {
  option.OnChange = [this](TObject* sender) { PropertyChanged(sender); };
}

void TEditorModel::SetWindow(IEditorWindow* window) {
  // A null window becomes the shared null window; the caret is marked not shown and everything is
  // measured again for the new window.
  window_ = window ? window : &TNullEditorWindow::Instance();
  caretShown_ = false;
  Remeasure();
}

// ---- the text ----

const std::string& TEditorModel::RowText(int row) const {
  // Rows outside the text, such as -1 or RowCount(), read as empty; the getters below likewise
  // give attribute 2, unparsed state and no marks for them.
  static const std::string empty;
  return row >= 0 && row < store_->Count() ? store_->Get(row) : empty;
}

int TEditorModel::RowAttribute(int row) const {
  return row >= 0 && row < store_->Count() ? store_->GetRowAttribute(row) : 2;
}

TFountainParseData TEditorModel::GetRowParseData(int row) const {
  return row >= 0 && row < store_->Count() ? store_->RowParseState(row)
                                           : TFountainParseData::Unparsed();
}

uint16_t TEditorModel::RowMarks(int row) const {
  return row >= 0 && row < store_->Count() ? store_->GetRowMarks(row) : 0;
}

ColumnRules TEditorModel::Rules() const {
  ColumnRules r;
  r.TabSpaceCount = caret_.TabSpaceCount();
  r.WordWrap = store_->WordWrap();
  r.WrapByte = store_->WrapOption().WrapByte();
  r.Delimiters = &Delimiters();
  return r;
}

void TEditorModel::ShareStrings(TEditorModel* other) {
  // Null, itself, or an editor already on the same store changes nothing.
  if (!other || other == this || other->store_ == store_) return;
  ResetSelection();
  store_->RemoveEditor(this);
  store_ = other->store_;
  store_->AddEditor(this);
  // Caret and top row may lie past the new store's end, so they are clamped before the refresh.
  ClampToStore();
  Refresh();
}

void TEditorModel::ClampToStore() {
  const int count = store_->Count();
  // With 5 rows the caret may reach row 5, the empty line after a final break, unless the last
  // row's attribute is 2, which stops it at 4; the top row may reach the count.
  const int limit = count > 0 && store_->GetRowAttribute(count - 1) == 2 ? count - 1 : count;
  row_ = std::clamp(row_, 0, std::max(limit, 0));
  topRow_ = std::clamp(topRow_, 0, count);
  savedColValid_ = false;
}

// ---- options ----

TFountain& TEditorModel::ActiveFountain() {
  // The assigned scheme wins; without one, the view's own.
  return fountain_ ? *fountain_ : view_->Fountain();
}

void TEditorModel::SetFountain(TFountain* fountain) {
  if (fountain == fountain_) return;
  if (fountain_) {
    // Both hooks come off the old scheme before the pointer moves, so it no longer calls back into
    // this editor.
    fountain_->NotifyEventList().Remove(this);
    fountain_->RemoveFreeNotification(this);
  }
  fountain_ = fountain;
  if (fountain_) {
    fountain_->NotifyEventList().Add(this, [this](TObject* sender) { PropertyChanged(sender); });
    // A scheme that goes before the editor leaves it with the view's own.
    fountain_->AddFreeNotification(this, [this](TObject*) { SetFountain(nullptr); });
  }
  if (destroying_) return;
  // Another scheme colours differently: every row's colouring state is reset and the metrics,
  // italic mode included, worked out again.
  store_->InitParseStates();
  UpdateFontMetrics();
  if (HasWindow()) window_->Invalidate();
}

void TEditorModel::SetReserveWordList(const TStringList& words) {
  // The same words in another order or case are the same list: the scheme keeps its words
  // sorted and compares them as it matches them.
  const TStringList& own = ReserveWordList();
  bool same = true;
  // Both ways are checked and duplicates are not counted, so {a, a} and {a} are the same list and
  // nothing is set.
  for (int i = 0; same && i < words.Count(); ++i) same = own.IndexOf(words[i]) >= 0;
  for (int i = 0; same && i < own.Count(); ++i) same = words.IndexOf(own[i]) >= 0;
  // The scheme tells the view, and the view this editor, which colours the rows again.
  if (!same) view_->Fountain().SetReserveWordList(words);
}

void TEditorModel::SetReadOnly(bool v) {
  // While a drag is in progress the value is only held in readOnlyAfterDrag_; a later call outside
  // a drag drops what was held.
  if (dragState_ != TDragState::None) {
    readOnlyAfterDrag_ = v;
    return;
  }
  readOnlyAfterDrag_.reset();
  if (v == readOnly_) return;
  readOnly_ = v;
  // Turning read-only on with a selection puts back the default cursor when the cursor is
  // automatic.
  if (v && Selected() && caret_.AutoCursor) window_->SetCursor(caret_.Cursors.DefaultCursor, false);
}

void TEditorModel::SetHitStyle(TEditorHitStyle v) {
  if (v == hitStyle_) return;
  // The selection is cleaned under the old style before the new one applies.
  CleanSelection();
  hitStyle_ = v;
}

void TEditorModel::SetScrollBars(TScrollStyle v) {
  scrollBars_ = v;
  if (!HasWindow()) return;
  window_->ShowScrollBars(v);
  Remeasure();
}

void TEditorModel::SetColor(TColor v) {
  if (v == color_) return;
  color_ = v;
  if (HasWindow()) {
    window_->FrameChanged();
    window_->Invalidate();
  }
}

void TEditorModel::SetFont(TColor color, TFontStyles style) {
  fontColor_ = color;
  fontStyle_ = style;
  if (!HasWindow()) return;
  // A new font moves every column: a view scrolled sideways starts again at column 0.
  if (topCol_ > 0) SetCol(0);
  UpdateFontMetrics();
  UpdateScrollBars();
  window_->FrameChanged();
  window_->Invalidate();
  CaretMoved();
}

// Undo and Redo both do nothing when read-only and clean the selection before the store steps.
void TEditorModel::Undo() {
  if (readOnly_) return;
  CleanSelection();
  store_->Undo();
}

void TEditorModel::Redo() {
  if (readOnly_) return;
  CleanSelection();
  store_->Redo();
}

void TEditorModel::PropertyChanged(TObject* sender) {
  // The margin's underline follows whether the marks' underline is visible.
  if (sender == &marks_) margin_.Underline = marks_.Underline.Visible() ? 1 : 0;
  const bool scheme = sender == view_.get() || dynamic_cast<TFountain*>(sender);
  // Colours and tokens may have changed: every row's colouring state is worked out again.
  if (scheme) store_->InitParseStates();
  if (sender == &caret_) {
    // A new tab width moves where wrapped rows end.
    if (caret_.TabSpaceCount() != lastTabSpaceCount_) {
      lastTabSpaceCount_ = caret_.TabSpaceCount();
      // Only the store's first editor tells it, so editors sharing a store do not each report the
      // same change.
      if (store_->FirstEditor() == this) store_->TabSpaceCountChanged();
    }
    // Any caret option change clears the undo history, not only a new tab width.
    store_->UndoObj().Clear();
  }
  UpdateFontMetrics();
  if (!HasWindow()) return;
  UpdateScrollBars();
  // Only the bars around the text change the frame; every sender repaints the client.
  if (sender == &leftbar_ || sender == &margin_ || sender == &ruler_ || sender == &imagebar_)
    window_->FrameChanged();
  window_->Invalidate();
  // A caret option moves the caret; other senders scroll to it and place it again.
  if (sender == &caret_) {
    CaretMoved();
  } else {
    ScrollToCaret();
    UpdateCaretPos();
  }
}

// ---- geometry ----

int TEditorModel::LeftMargin() const {
  return margin_.Left() + imagebarWidth_ + leftbarWidth_;
}

int TEditorModel::TopMargin() const {
  return margin_.Top() + rulerHeight_;
}

int TEditorModel::ScreenRows() const {
  // A row height below 1 counts as 1, so the division never fails.
  return metrics_.ScreenHeight / std::max(RowHeight(), 1);
}

void TEditorModel::UpdateImagebarWidth() {
  imagebarWidth_ = imagebar_.Visible() ? imagebar_.LeftMargin() + imagebar_.DigitWidth() +
                                             imagebar_.MarkWidth() + imagebar_.RightMargin()
                                       : 0;
}

bool TEditorModel::UpdateLeftbarColumn() {
  int digits = leftbar_.Column();
  if (HasWindow() && leftbar_.Visible() && leftbar_.ShowNumber()) {
    const int count = RowCount();
    // The largest number shown: last row index, or in line mode the last row's line, plus 1 unless
    // numbering starts at 0, plus 1 when the last row's attribute is not 2; 1000 rows numbered
    // from 1 ending in attribute 2 give 1000, four digits.
    const int last = leftbar_.ShowNumberMode() == TEditorShowNumberMode::nmRow
                         ? count - 1
                         : RowToLine(std::max(count - 1, 0));
    // The empty line after a final line break is numbered too.
    const int64_t largest =
        static_cast<int64_t>(last) + (leftbar_.ZeroBase() ? 0 : 1) + (RowAttribute(count - 1) != 2);
    int n = 1;
    for (int64_t v = largest; v >= 10; v /= 10) ++n;
    // Never fewer digits than the Column option, never more than 8.
    digits = std::min(8, std::max(leftbar_.Column(), n));
  }
  // Returns whether the digit count changed, which DoChange uses to decide on re-measuring.
  const bool changed = digits != leftbarDigits_;
  leftbarDigits_ = digits;
  return changed;
}

void TEditorModel::UpdateLeftbarWidth() {
  // Four digits at a column width of 8 give 32 pixels plus the bar's two margins and 2.
  leftbarWidth_ = leftbar_.Visible() ? leftbar_.LeftMargin() + leftbarDigits_ * colWidth_ +
                                           leftbar_.RightMargin() + 2
                                     : 0;
}

void TEditorModel::UpdateRulerHeight() {
  rulerHeight_ = ruler_.Visible() ? (ruler_.Edge() ? 11 : 10) : 0;
}

void TEditorModel::UpdateFontMetrics() {
  metrics_ = window_->Metrics();
  fontHeight_ = metrics_.FontHeight;
  // Kept at least 1, since UpdateVisibleCols divides by it.
  colWidth_ = std::max(metrics_.AveCharWidth + margin_.Character(), 1);
  TFountain& f = ActiveFountain();
  italicMode_ = (fontStyle_ & fsItalic) || metrics_.FontItalic;
  // Italic mode comes from the chosen style, the window's font, or, for a switched scheme, an
  // italic style among its colours.
  if (!italicMode_) {
    if (auto* s = dynamic_cast<TSwitchedFountain*>(&f))
      italicMode_ = f.HasItalicFontStyle(s->SchemeColors());
  }
  // The bars are sized before the visible rows and columns, which subtract TopMargin and
  // LeftMargin built from them.
  UpdateRulerHeight();
  UpdateLeftbarColumn();
  UpdateLeftbarWidth();
  UpdateImagebarWidth();
  int height = metrics_.Height - TopMargin() - 5;
  if (scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth)
    height -= metrics_.HScrollHeight;
  // At least one row always counts as visible.
  visibleRows_ = std::max(1, height / std::max(RowHeight(), 1));
  UpdateVisibleCols();
}

void TEditorModel::UpdateVisibleCols() {
  int width = metrics_.Width - LeftMargin() - colWidth_ / 2;
  // The vertical bar takes the text area's width.
  if (scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth)
    width -= metrics_.VScrollWidth;
  visibleCols_ = std::max(0, width / colWidth_);
}

void TEditorModel::Remeasure() {
  const int oldCols = visibleCols_;
  UpdateFontMetrics();
  // When the view got wider, topCol_ is capped at the needed columns less the visible ones: 120
  // needed and 100 visible allow at most 20.
  if (visibleCols_ > oldCols) SetTopCol(std::min(topCol_, ColsNeededInView() - visibleCols_));
  UpdateScrollBars();
  if (HasWindow()) window_->Invalidate();
}

void TEditorModel::Refresh() {
  UpdateFontMetrics();
  UpdateScrollBars();
  if (!HasWindow()) return;
  window_->FrameChanged();
  window_->Invalidate();
}

void TEditorModel::SetRedraw(bool on) {
  if (HasWindow()) window_->SetRedraw(on);
}

// ---- change notification and repainting ----

void TEditorModel::DoChange(std::optional<TUpdateRange> range) {
  // Only a text change repaints rows, sets modified_ and fires OnChange; an update without one
  // still refreshes the number bar and scroll bars.
  if (range) UpdateScreen(*range);
  if (HasWindow() && leftbar_.Visible() && leftbar_.ShowNumber()) {
    const int oldWidth = leftbarWidth_;
    if (UpdateLeftbarColumn()) {
      UpdateLeftbarWidth();
      UpdateVisibleCols();
      // The frame is repainted only when the digit count changed and the pixel width moved with
      // it.
      if (leftbarWidth_ != oldWidth) {
        window_->FrameChanged();
        window_->Invalidate();
      }
    }
  }
  UpdateScrollBars();
  if (range) {
    modified_ = true;
    Fire(OnChange);
  }
}

void TEditorModel::UpdateScreen(const TUpdateRange& range) {
  if (!HasWindow()) return;
  const int f = range.FirstRow, o = range.OldCount, n = range.NewCount, p = range.ParsedCount;
  const int v = visibleRows_;
  // A change of more rows than are visible repaints the whole text area at once instead of
  // scrolling.
  if (std::abs(n - o) > v) {
    window_->InvalidateRect({0, TopMargin(), Width(), Height()});
    window_->UpdateWindow();
    return;
  }
  // Rows below the new ones whose colouring changed are repainted too.
  const int last = f + n + std::max(0, p - n);
  const int lastRow = RowCount() - 1;
  if (o != n) {
    // Rows before last are repainted and everything from last scrolls by n - o (the image bar
    // too); when last is past the final row the two rows from it are repainted as well.
    InvalidateRowRange(f, last - 1);
    if (imagebar_.Visible()) ScrollImagebarRows(last, n - o);
    ScrollTextRows(last, n - o);
    if (last > lastRow) InvalidateRowRange(last, last + 1);
  } else {
    // With the count unchanged the range stops before last, or runs one past it when last is
    // beyond the final row.
    InvalidateRowRange(f, last <= lastRow ? last - 1 : last + 1);
  }
  // Numbers are repainted from last down in line mode, or when the row count changed and the text
  // ends within the view.
  if (leftbar_.Visible() && leftbar_.ShowNumber() &&
      (leftbar_.ShowNumberMode() == TEditorShowNumberMode::nmLine ||
       (o != n && RowCount() <= topRow_ + v)))
    InvalidateLeftbar(last, topRow_ + v);
}

void TEditorModel::InvalidateRow(int row) {
  // Rows above the view or more than visibleRows_ below its top are skipped; the strip starts at
  // the left margin and is one font height tall.
  if (!HasWindow() || row < topRow_ || row > topRow_ + visibleRows_) return;
  const int y = TopMargin() + (row - topRow_) * RowHeight();
  window_->InvalidateRect({LeftMargin(), y, Width(), y + fontHeight_});
}

void TEditorModel::InvalidateRowRange(int row1, int row2) {
  if (!HasWindow()) return;
  // The ends may come in either order and are clipped to the view, the row just below the last
  // full one included; UpdateWindow paints at once.
  const int a = std::max(std::min(row1, row2), topRow_);
  const int b = std::min(std::max(row1, row2), topRow_ + visibleRows_);
  if (a > b) return;
  const int top = TopMargin();
  window_->InvalidateRect(
      {0, top + (a - topRow_) * RowHeight(), Width(), top + (b - topRow_ + 1) * RowHeight()});
  window_->UpdateWindow();
}

void TEditorModel::InvalidateLeftbar(int row1, int row2) {
  if (!HasWindow() || !leftbar_.Visible()) return;
  // Same clipping as InvalidateRowRange, limited to the number bar's column.
  const int a = std::max(std::min(row1, row2), topRow_);
  const int b = std::min(std::max(row1, row2), topRow_ + visibleRows_);
  if (a > b) return;
  const int top = TopMargin();
  window_->InvalidateRect({imagebarWidth_, top + (a - topRow_) * RowHeight(),
                           imagebarWidth_ + leftbarWidth_, top + (b - topRow_ + 1) * RowHeight()});
  window_->UpdateWindow();
}

void TEditorModel::SetRowMarks(int row, uint16_t marks) {
  if (row < 0 || row >= RowCount()) return;
  const uint16_t old = store_->GetRowMarks(row);
  if (old == marks) return;
  // Newly set and newly cleared bits go to the store separately: old 0b0101 to new 0b0110 sets bit
  // 1 and clears bit 0.
  store_->SetMarkBits(static_cast<uint16_t>(marks & ~old));
  store_->ClearMarkBits(static_cast<uint16_t>(old & ~marks));
  store_->SetRowMarks(row, marks);
  // Only the image bar's strip of that row is repainted, and only when the bar shows and the row
  // is in view.
  if (!HasWindow() || !imagebar_.Visible() || row < topRow_ || row > topRow_ + visibleRows_) return;
  const int y = TopMargin() + (row - topRow_) * RowHeight();
  window_->InvalidateRect({0, y, imagebarWidth_, y + RowHeight()});
  window_->UpdateWindow();
}

}  // namespace qx::editor
