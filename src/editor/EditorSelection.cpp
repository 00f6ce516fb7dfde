// The selection: its state machine (anchored, shown, a search hit), its byte and column ranges
// in stream and box form, what remains when it is cut out, and the text it holds.
#include <algorithm>
#include <climits>

#include "editor/EditorModel.h"

namespace qx::editor {

namespace {
int Len(const std::string& s) {
  return static_cast<int>(s.size());
}
// Bytes [from, to) of s, both clipped into s.
std::string_view Part(std::string_view s, int from, int to) {
  const int n = static_cast<int>(s.size());
  from = std::clamp(from, 0, n);
  to = std::clamp(to, from, n);
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}
}  // namespace

int TEditorModel::ColToByteRight(std::string_view cells, int c) {
  // c is 1-based: cell c is cells[c - 1].
  if (Cell(cells, c - 1) == '5') {
    ++c;
  } else {
    while (Cell(cells, c - 1) == '3') ++c;
  }
  return c - CountChar(cells, '3', c);
}

int TEditorModel::ColToByteLeft(std::string_view cells, int c) {
  // The left-going twin steps right over a '4' cell, or back over a run of '3' cells, before the
  // same subtraction.
  if (Cell(cells, c - 1) == '4') {
    ++c;
  } else {
    while (Cell(cells, c - 1) == '3') --c;
  }
  return c - CountChar(cells, '3', c);
}

std::string TEditorModel::RowsToText(const std::vector<TRemainRow>& rows) {
  size_t size = 0;
  // Two bytes per row reserves room for every break. A break is written only after rows of
  // attribute 0.
  for (const auto& r : rows) size += r.Text.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& r : rows) {
    text += r.Text;
    if (r.Attribute == 0) text += "\r\n";
  }
  return text;
}

bool TEditorModel::SelectionDrawn() const {
  return selState_ == TSelectionState::Selected ||
         (selState_ == TSelectionState::Hit && hitStyle_ == TEditorHitStyle::hsDraw);
}

// ---- the state machine ----

void TEditorModel::StartSelection() {
  // Any shown selection or hit is cleared first. With no rows, nothing is anchored.
  if (SelectedOrHit()) CleanSelection();
  if (RowCount() < 1) return;
  selState_ = TSelectionState::Anchored;
  anchorRow_ = row_;
  // The caret may stand past its row's end. The byte is clamped to the row, and so is the column
  // except in box mode, where a box may reach past the text.
  anchorByte_ = std::min(Len(RowText(row_)), ByteIndex(row_, col_));
  anchorCol_ = selMode_ == TSelectionMode::Box ? col_ : std::min(col_, RowWidth(row_));
  selBytes_ = {row_, row_, anchorByte_, anchorByte_};
  // prevCols_ starts as the empty range at the anchor, so the first repaint draws the whole new
  // selection.
  selCols_ = prevCols_ = {row_, row_, anchorCol_, anchorCol_};
}

void TEditorModel::ShowSelection() {
  // Only an Anchored selection is shown. hitMode_, set by ShowHit, makes it a hit instead of a
  // plain selection.
  if (selState_ != TSelectionState::Anchored) return;
  HideUnderline();
  selState_ = hitMode_ ? TSelectionState::Hit : TSelectionState::Selected;
  UpdateSelection();
}

void TEditorModel::UpdateSelection() {
  if (!SelectedOrHit()) return;
  const int b = std::min(ByteIndex(row_, col_), Len(RowText(row_)));
  const int first = std::min(anchorRow_, row_), last = std::max(anchorRow_, row_);
  selBytes_.FirstRow = selCols_.FirstRow = first;
  selBytes_.LastRow = selCols_.LastRow = last;
  // End is inclusive. Anchor byte 2 and caret byte 5 on one row give Start 2, End 4. A caret at
  // byte 1 before anchor 4 gives Start 1, End 3. A caret on the anchor gives End = Start - 1, an
  // empty range.
  if (anchorRow_ < row_ || (anchorRow_ == row_ && b > anchorByte_)) {
    selBytes_.Start = anchorByte_;
    selBytes_.End = b - 1;
  } else {
    selBytes_.Start = b;
    selBytes_.End = anchorByte_ - 1;
  }
  if (selMode_ == TSelectionMode::Box) {
    selCols_.Start = std::min(anchorCol_, col_);
    selCols_.End = std::max(anchorCol_, col_);
  } else if (anchorRow_ == row_) {
    const int w = RowWidth(row_);
    selCols_.Start = std::min({anchorCol_, col_, w});
    selCols_.End = std::min(std::max(anchorCol_, col_), w);
  } else if (anchorRow_ > row_) {
    selCols_.Start = std::min(col_, RowWidth(row_));
    selCols_.End = std::min(anchorCol_, RowWidth(anchorRow_));
  } else {
    selCols_.Start = std::min(anchorCol_, RowWidth(anchorRow_));
    selCols_.End = std::min(col_, RowWidth(row_));
  }
  if (SelectionDrawn()) RepaintSelection();
  if (OnSelectionChange) OnSelectionChange(*this, true);
}

void TEditorModel::ExtendSelection() {
  // A hit is not extended; only the Anchored and Selected states change.
  if (selState_ == TSelectionState::Anchored) {
    ShowSelection();
  } else if (selState_ == TSelectionState::Selected) {
    UpdateSelection();
  }
}

void TEditorModel::CleanSelection() {
  if (!SelectedOrHit()) return;
  const bool caretHit = HitShown() && hitStyle_ == TEditorHitStyle::hsCaret;
  selState_ = TSelectionState::None;
  hitLength_ = 0;
  // The wide caret of a hit becomes the normal caret again.
  if (caretHit) CaretMoved();
  const TSelectionRange painted = prevCols_;
  // prevCols_ collapses to an empty range, so the next repaint starts from nothing.
  prevCols_ = {painted.FirstRow, painted.FirstRow, 0, 0};
  if (HasWindow() && (painted.FirstRow != painted.LastRow || painted.Start != painted.End)) {
    // The painted rows, from one row above the first, are clipped to the view, then invalidated
    // and painted at once.
    const int a = std::max(painted.FirstRow - 1, topRow_);
    const int b = std::min(painted.LastRow, topRow_ + visibleRows_);
    if (a <= b) {
      const int top = TopMargin();
      window_->InvalidateRect({LeftMargin(), top + (a - topRow_) * RowHeight(), Width(),
                               top + (b - topRow_ + 1) * RowHeight()});
      window_->UpdateWindow();
    }
  }
  ShowUnderline();
  savedColValid_ = false;
  if (OnSelectionChange) OnSelectionChange(*this, false);
}

void TEditorModel::ResetSelection() {
  CleanSelection();
  // CleanSelection skips an Anchored selection that was never shown; this line clears that state
  // too.
  selState_ = TSelectionState::None;
}

void TEditorModel::RepaintSelection() {
  const TSelectionRange was = prevCols_, now = selCols_;
  // prevCols_ is updated before the window check, so later diffs start from the range now held
  // even when nothing is painted.
  prevCols_ = now;
  if (!HasWindow() || !window_->Showing()) return;
  const bool box = selMode_ == TSelectionMode::Box;
  // The columns [from, to) of a row inside a range; to is INT_MAX for "to the right edge".
  auto span = [box](const TSelectionRange& s, int row) -> std::pair<int, int> {
    if (row < s.FirstRow || row > s.LastRow) return {0, 0};
    if (box) return {s.Start, s.End};
    // Stream rows between the two ends are selected to the right edge.
    const int from = row == s.FirstRow ? s.Start : 0;
    const int to = row == s.LastRow ? s.End : INT_MAX;
    return {from, std::max(from, to)};
  };
  const int top = TopMargin(), left = LeftMargin();
  auto repaint = [&](int row) {
    if (row < topRow_ || row > topRow_ + visibleRows_) return;
    const auto a = span(was, row), b = span(now, row);
    const bool noA = a.first >= a.second, noB = b.first >= b.second;
    // Only the columns that changed are invalidated. Old {3, 10} and new {3, 14} repaint columns
    // 10 to 14. A row gaining or losing its span repaints that whole span.
    if ((noA && noB) || a == b) return;
    int from, to;
    if (noA || noB) {
      from = noA ? b.first : a.first;
      to = noA ? b.second : a.second;
    } else if (a.first == b.first) {  // only the end moved
      from = std::min(a.second, b.second);
      to = std::max(a.second, b.second);
    } else if (a.second == b.second) {  // only the start moved
      from = std::min(a.first, b.first);
      to = std::max(a.first, b.first);
    } else {
      from = std::min(a.first, b.first);
      to = std::max(a.second, b.second);
    }
    const int x1 = std::max(left, left + (from - topCol_) * colWidth_);
    const int x2 =
        to == INT_MAX ? Width() : std::min(Width(), left + (to - topCol_) * colWidth_ + colWidth_);
    if (x2 <= x1) return;
    const int y = top + (row - topRow_) * RowHeight();
    window_->InvalidateRect({x1, y, x2, y + RowHeight()});
  };
  // Only rows near the old and new ends can change, unless a box changed its columns.
  const bool allRows = box && (was.Start != now.Start || was.End != now.End);
  const int lo = std::min(was.FirstRow, now.FirstRow), hi = std::max(was.LastRow, now.LastRow);
  const int from = std::max(lo, topRow_), to = std::min(hi, topRow_ + visibleRows_);
  for (int r = from; r <= to; ++r) {
    // Only rows between the old and new first rows, or between the old and new last rows, can
    // change. Moving the end from row 8 to row 10 repaints rows 8 to 10 only.
    const bool nearEnd =
        (r >= std::min(was.FirstRow, now.FirstRow) && r <= std::max(was.FirstRow, now.FirstRow)) ||
        (r >= std::min(was.LastRow, now.LastRow) && r <= std::max(was.LastRow, now.LastRow));
    if (allRows || nearEnd) repaint(r);
  }
  window_->UpdateWindow();
}

// ---- ranges and texts ----

std::vector<TRemainRow> TEditorModel::SelectionRemains() const {
  std::vector<TRemainRow> rows;
  // The result is empty for a hit or for no selection.
  if (!Selected()) return rows;
  if (selMode_ == TSelectionMode::Stream) {
    const std::string& first = RowText(selBytes_.FirstRow);
    TRemainRow r;
    // Stream mode gives one row: the text before Start on the first row, joined to the text after
    // End on the last. For "hello" with Start 2 and "world" with End 1, this gives "herld" with
    // CutPos 3.
    r.Text = std::string(Part(first, 0, selBytes_.Start));
    if (selBytes_.LastRow < RowCount()) {
      const std::string& last = RowText(selBytes_.LastRow);
      r.Text += Part(last, selBytes_.End + 1, Len(last));
    }
    // The remaining row takes the last row's attribute.
    r.Attribute = RowAttribute(selBytes_.LastRow);
    r.CutPos = std::clamp(selBytes_.Start, 0, Len(first)) + 1;
    rows.push_back(std::move(r));
    return rows;
  }
  for (int row = selCols_.FirstRow; row <= selCols_.LastRow; ++row) {
    const std::string& text = RowText(row);
    const std::string cells = AttributeString(row);
    // In box mode, from is the 1-based first byte of the cut and to is the byte where the rest
    // begins. to is kept at least from - 1, so the cut is never negative.
    const int from = std::min(ColToByteRight(cells, selCols_.Start + 1), Len(text) + 1);
    const int to = std::max(ColToByteLeft(cells, selCols_.End), from - 1);
    TRemainRow r;
    r.Text = std::string(Part(text, 0, from - 1));
    r.Text += Part(text, to, Len(text));
    r.Attribute = RowAttribute(row);
    r.CutPos = from;
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string TEditorModel::GetSelText() const {
  if (!Selected()) return {};
  std::string text;
  if (selMode_ == TSelectionMode::Box) {
    for (int row = selCols_.FirstRow; row <= selCols_.LastRow; ++row) {
      const std::string& s = RowText(row);
      const std::string cells = AttributeString(row);
      const int from = ColToByteRight(cells, selCols_.Start + 1);
      const int to = ColToByteLeft(cells, selCols_.End);
      text += Part(s, from - 1, to);
      text += "\r\n";
    }
    return text;
  }
  const int first = selBytes_.FirstRow, last = selBytes_.LastRow;
  if (first == last) return std::string(Part(RowText(first), selBytes_.Start, selBytes_.End + 1));
  text += Part(RowText(first), selBytes_.Start, Len(RowText(first)));
  // Middle rows are copied whole. Every row but one of attribute 1 adds a break, the first row
  // included.
  for (int row = first; row < last; ++row) {
    if (row > first) text += RowText(row);
    if (RowAttribute(row) != 1) text += "\r\n";
  }
  // End is inclusive, so the last row gives bytes 0 to End.
  text += Part(RowText(last), 0, selBytes_.End + 1);
  return text;
}

int TEditorModel::GetSelLength() const {
  if (!Selected()) return 0;
  int length = 0;
  // Counts what GetSelText returns, with two bytes for each break.
  if (selMode_ == TSelectionMode::Box) {
    for (int row = selCols_.FirstRow; row <= selCols_.LastRow; ++row) {
      const std::string cells = AttributeString(row);
      length += static_cast<int>(Part(RowText(row), ColToByteRight(cells, selCols_.Start + 1) - 1,
                                      ColToByteLeft(cells, selCols_.End))
                                     .size()) +
                2;
    }
    return length;
  }
  const int first = selBytes_.FirstRow, last = selBytes_.LastRow;
  if (first == last)
    return static_cast<int>(Part(RowText(first), selBytes_.Start, selBytes_.End + 1).size());
  for (int row = first; row < last; ++row) {
    const std::string& s = RowText(row);
    length += row == first ? static_cast<int>(Part(s, selBytes_.Start, Len(s)).size()) : Len(s);
    if (RowAttribute(row) != 1) length += 2;
  }
  return length + static_cast<int>(Part(RowText(last), 0, selBytes_.End + 1).size());
}

int TEditorModel::GetSelStart() const {
  if (RowCount() == 0) return 0;
  // The byte is clamped because the caret may be past its row's end. A hit counts as a selection
  // here.
  int row = row_, byte = std::min(ByteIndex(row_, col_), Len(RowText(row_)));
  if (SelectedOrHit()) {
    row = selBytes_.FirstRow;
    byte = std::clamp(selBytes_.Start, 0, Len(RowText(row)));
  }
  // The result is the offset of the row's start from the start of the text, plus the byte within
  // that row.
  return OffsetFromRow(0, row, 0) + byte;
}

bool TEditorModel::PosInSelection(int row, int col) const {
  if (!Selected() || row < selCols_.FirstRow || row > selCols_.LastRow) return false;
  // The end column is exclusive in both modes.
  if (selMode_ == TSelectionMode::Box) return col >= selCols_.Start && col < selCols_.End;
  if (row == selCols_.FirstRow && col < selCols_.Start) return false;
  if (row == selCols_.LastRow && col > selCols_.End - 1) return false;
  return true;
}

bool TEditorModel::CanSelDrag() const {
  return !readOnly_ && Selected() && selMode_ == TSelectionMode::Stream && caret_.SelMove;
}

// ---- selecting ----

void TEditorModel::SetSelStart(int offset) {
  CleanSelection();
  if (RowCount() == 0) return;
  if (offset < 1) {
    SetRowCol(0, 0);
    return;
  }
  SetCaretFromOffset(0, offset);
}

void TEditorModel::SetSelLength(int length) {
  if (RowCount() == 0) return;
  // Switches to stream mode first, unless a drag is in progress.
  ToggleBoxSelectionMode(false);
  if (length < 1) {
    // A length below 1 collapses an existing selection onto its start.
    if (Selected()) {
      SetRowCol(selCols_.FirstRow, selCols_.Start);
      CleanSelection();
    }
    return;
  }
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  // The new selection is anchored at the old selection's start, not at the caret.
  if (Selected()) SetRowCol(selCols_.FirstRow, selCols_.Start);
  StartSelection();
  const int byte = std::min(ByteIndex(row_, col_), Len(RowText(row_)));
  // Walked from the caret's row: the selection may end in any later row.
  const long long target = static_cast<long long>(byte) + length;
  // For example, caret byte 3 and length 5 walk 8 bytes from the caret's row. The sum is done in
  // 64 bits and capped at INT_MAX.
  SetCaretFromOffset(row_, static_cast<int>(std::min<long long>(target, INT_MAX)));
  ExtendSelection();
}

void TEditorModel::ShowHit(int length) {
  hitLength_ = length;
  if (length <= 0) return;
  // Any style but hsSelect makes ShowSelection enter the Hit state. The ScopeExit clears hitMode_
  // when the block ends.
  hitMode_ = hitStyle_ != TEditorHitStyle::hsSelect;
  {
    ScopeExit reset([this] { hitMode_ = false; });
    const int startRow = row_, startCol = col_;
    StartSelection();
    const int byte = std::min(ByteIndex(row_, col_), Len(RowText(row_)));
    SetCaretFromOffset(row_, byte + length);
    ExtendSelection();
    if (hitStyle_ == TEditorHitStyle::hsCaret && HasFocus()) {
      // The caret stands at the hit's start, as wide as the hit.
      const int width = std::max(2, (selCols_.End - selCols_.Start) * colWidth_);
      suppress_ = true;
      SetRowCol(startRow, startCol);
      suppress_ = false;
      ScrollToCaret();
      HideCaret();
      window_->DestroyCaret();
      window_->CreateCaret(width, fontHeight_);
      UpdateCaretPos();
      ShowCaret();
    }
  }
  // The length is stored again because clearing an older hit inside StartSelection sets hitLength_
  // to 0.
  hitLength_ = length;
}

void TEditorModel::SelectAll() {
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  // SetSelStart(0) clears any selection and puts the caret at the origin. The length is the size
  // of the whole text, capped at INT_MAX.
  SetSelStart(0);
  SetSelLength(store_->Count() ? static_cast<int>(std::min<size_t>(
                                     store_->RowsToText(0, store_->Count()).size(), INT_MAX))
                               : 0);
}

void TEditorModel::ToggleBoxSelectionMode(bool box) {
  const TSelectionMode mode = box ? TSelectionMode::Box : TSelectionMode::Stream;
  if (mode == selMode_ || dragState_ != TDragState::None) return;
  selMode_ = mode;
  if (SelectedOrHit()) {
    if (box && caret_.AutoCursor) window_->SetCursor(caret_.Cursors.DefaultCursor, false);
    anchorCol_ = std::max(anchorCol_, 0);
    // Leaving box mode pulls the anchor column back into its row.
    if (!box) anchorCol_ = std::min(anchorCol_, RowWidth(anchorRow_));
    UpdateSelection();
    if (HasWindow()) window_->Invalidate();
  }
  Fire(OnSelectionModeChange);
}

namespace {
// The row the whole-row selection may reach: the empty line after a final line break, or the
// last row when the text has none.
int RowSelectLimit(const TEditorModel& m, int row) {
  const int count = m.RowCount();
  const int limit = count > 0 && m.RowAttribute(count - 1) == 2 ? count - 1 : count;
  return std::clamp(row, 0, limit);
}
}  // namespace

void TEditorModel::SelectRow(int row) {
  if (RowCount() < 1) return;
  row = RowSelectLimit(*this, row);
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  // A last row with no break has no next row to reach, so it is selected from its end back to its
  // start. Any other row is selected from its start to the next row's start, which takes in its
  // break.
  const bool lastWithoutBreak = row == RowCount() - 1 && RowAttribute(row) == 2;
  if (!lastWithoutBreak) {
    SetRowCol(row, 0);
    StartSelection();
    SetRowCol(row + 1, 0);
  } else {
    SetRowCol(row, RowWidth(row));
    StartSelection();
    SetRowCol(row, 0);
  }
  ShowSelection();
  // The caret goes to the row's start; the shown selection stays as it is.
  SetRowCol(row, 0);
  // Sets the row-selection state that ExtendRowSelection reads, with the clicked row as the
  // anchor.
  rowSelecting_ = true;
  rowSelAnchor_ = rowSelLast_ = row;
  rowSelBelow_ = true;
}

void TEditorModel::ExtendRowSelection(int row) {
  if (!rowSelecting_ || RowCount() < 1) return;
  row = RowSelectLimit(*this, row);
  const int a = rowSelAnchor_;
  auto lastWithoutBreak = [this](int r) { return r == RowCount() - 1 && RowAttribute(r) == 2; };
  // Where the selection stands at the clicked row's upper and lower edges.
  auto setAnchor = [this](int r, int c) {
    anchorRow_ = r;
    anchorByte_ = std::min(Len(RowText(r)), ByteIndex(r, c));
    anchorCol_ = selMode_ == TSelectionMode::Box ? c : std::min(c, RowWidth(r));
  };
  int caretRow = row, caretCol = 0;
  // For rows at or below the anchor, the anchor sits at the anchor row's start and the caret at
  // the start of the row after the clicked one. For rows above, the anchor sits at the next row's
  // start and the caret at the clicked row's start. With anchor 5, clicking row 8 selects rows 5
  // to 8, and clicking row 2 selects rows 2 to 5.
  if (lastWithoutBreak(a)) {
    setAnchor(a, RowWidth(a));
  } else if (row >= a) {
    setAnchor(a, 0);
    // A clicked last row with no break ends at its width instead.
    if (lastWithoutBreak(row)) {
      caretCol = RowWidth(row);
    } else {
      caretRow = row + 1;
    }
  } else {
    // The clicked row's lower edge: the next row's start (the row after the text has none).
    setAnchor(std::min(a + 1, RowCount()), 0);
  }
  rowSelBelow_ = row >= a;
  rowSelLast_ = row;
  SetRowCol(caretRow, caretCol);
  ExtendSelection();
}

}  // namespace qx::editor
