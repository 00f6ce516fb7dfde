// The caret on the cell grid: the rules that keep it on a legal cell after every move, the
// conversions between cells, bytes, offsets and pixels, and the system caret's brackets.
#include <algorithm>

#include "editor/EditorModel.h"

namespace qx::editor {

namespace {
// The columns a caret ever needs measured: widths are only compared with caret columns.
constexpr int WidthCap = TEditorModel::MaxCaretCol + 8;
}  // namespace

// ---- cells and widths ----

std::string TEditorModel::AttributeString(int row) const {
  const std::string& text = RowText(row);
  std::string cells;
  // Bounds the reserve by MaxCaretCol + 8, so a very long row does not reserve its whole length.
  cells.reserve(std::min<size_t>(text.size() + 8, MaxCaretCol + 8));
  GetAttributeString(text, Rules(), cells, MaxCol, TLastCharacter::Whole);
  return cells;
}

int TEditorModel::ExpandTabLength(std::string_view s) const {
  // Measuring stops at WidthCap, since a width is only compared with caret columns.
  return qx::editor::ExpandTabLength(s, Rules(), WidthCap);
}

int TEditorModel::RowWidth(int row) const {
  return std::min(ExpandTabLength(RowText(row)), WidthCap);
}

// Copies s with each tab turned into TabWidth spaces for the column it lands on, stopping once the
// output reaches limit; a tab or a two-byte character may carry the output past limit, and whole
// reports whether all of s was used.
std::string TEditorModel::ExpandTab(std::string_view s, int limit, bool* whole) const {
  const ColumnRules rules = Rules();
  std::string out;
  out.reserve(std::min<size_t>(s.size(), static_cast<size_t>(std::max(limit, 0))) + 8);
  size_t i = 0;
  for (; i < s.size() && static_cast<int>(out.size()) < limit; ++i) {
    if (s[i] == '\t') {
      out.append(static_cast<size_t>(TabWidth(static_cast<int>(out.size()), rules)), ' ');
    } else if (IsLeadByteCp932(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) {
      out.append(s.substr(i, 2));
      ++i;
    } else {
      out += s[i];
    }
  }
  if (whole) *whole = i >= s.size();
  return out;
}

int TEditorModel::GetIndentWidth(std::string_view s) const {
  // An empty string gives -1, but a row of only blanks gives its whole width.
  if (s.empty()) return -1;
  const ColumnRules rules = Rules();
  int col = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') {
      ++col;
    } else if (s[i] == '\t') {
      col += TabWidth(col, rules);
    } else if (s[i] == '\x81' && i + 1 < s.size() && s[i + 1] == '\x40') {
      col += 2;
      ++i;
    } else {
      break;
    }
  }
  return col;
}

int TEditorModel::ByteIndex(int row, int col) const {
  if (col <= 0) return 0;
  const std::string cells = AttributeString(row);
  // The column minus the '3' cells among the first col + 1 cells gives the byte index.
  return col - CountChar(cells, '3', col + 1);
}

// ---- offsets ----

std::pair<int, int> TEditorModel::RowFromOffset(int startRow, int offset) const {
  return store_->RowFromOffset(startRow, offset);
}

int TEditorModel::OffsetFromRow(int startRow, int row, int col) const {
  const TEditorScreenStrings& s = *store_;
  int offset = 0;
  for (int r = std::max(startRow, 0); r < row && r < s.Count(); ++r) {
    const int attr = s.GetRowAttribute(r);
    // Attribute 0 adds two bytes after a row's text, attribute 2 adds one and attribute 1 none;
    // rows "ab" (0) and "cde" (1) before row 2 give 2+2+3 = 7.
    offset += static_cast<int>(s.Get(r).size()) + (attr == 0 ? 2 : attr == 2 ? 1 : 0);
  }
  return offset + ByteIndex(row, col);
}

void TEditorModel::SetCaretFromOffset(int startRow, int offset) {
  // A negative offset is the start of the row: no negative number of bytes is taken.
  auto [row, remaining] = RowFromOffset(startRow, std::max(offset, 0));
  int col = 0;
  if (row < RowCount()) {
    const std::string& text = RowText(row);
    const size_t take =
        static_cast<size_t>(std::clamp(remaining, 0, static_cast<int>(text.size())));
    // A column past the row's width is held at RowWidth; a row at or past RowCount keeps column 0.
    col = std::min(ExpandTabLength(std::string_view(text).substr(0, take)), RowWidth(row));
  }
  // suppress_ goes back to its value on entry, so only the outermost caller runs CaretMoved, once,
  // after row and column are both set.
  const bool outer = !suppress_;
  suppress_ = true;
  SetRow(row);
  SetCol(col);
  suppress_ = !outer;
  if (outer) CaretMoved();
}

int TEditorModel::LineCharIndex(int row, int col) const {
  if (row < 0 || row >= RowCount()) return -1;
  const std::string cells = AttributeString(row);
  int c = col;
  // Steps back from a '5' cell and over '3' cells to the first cell of the character under col.
  if (Cell(cells, c) == '5') --c;
  while (Cell(cells, c) == '3') --c;
  int index = std::min(std::max(c, 0) - CountChar(cells, '3', std::max(c, 0) + 1),
                       static_cast<int>(RowText(row).size()));
  // Rows of attribute 1 above this one belong to the same line, so their bytes are added to give
  // the index within the line.
  for (int r = row - 1; r >= 0 && store_->GetRowAttribute(r) == 1; --r)
    index += static_cast<int>(store_->Get(r).size());
  return index;
}

int TEditorModel::RowToLine(int row) const {
  // Unwrapped, each row is a line: no walk over the rows.
  return store_->WordWrap() ? store_->RowToLine(row) : row;
}

// ---- the caret's column rules ----

void TEditorModel::RememberCol(bool byRow, int col) {
  // Only the first clipped move of a run of vertical moves is remembered, so the run returns
  // to the column it started from.
  if (byRow && !savedColValid_) {
    savedCol_ = col;
    savedColValid_ = true;
  }
}

void TEditorModel::AdjustCaretCol(bool byRow, int direction) {
  const std::string cells = AttributeString(row_);
  const int w = static_cast<int>(cells.size());
  // A horizontal move ends a run of vertical moves; a vertical move goes back to the column the
  // run started from.
  if (!byRow) savedColValid_ = false;
  if (byRow && savedColValid_) col_ = savedCol_;
  // Past the row's end, without FreeCaret, the caret goes to the end; FreeRow lets a vertical
  // keyboard move stay out there, and with the mouse button down the end is what is remembered.
  if (!caret_.FreeCaret && w < col_) {
    if (caret_.KeepCaret) RememberCol(byRow, buttonDown_ ? w : col_);
    if (!(caret_.FreeRow && byRow && !buttonDown_)) {
      col_ = w;
      if (!caret_.KeepCaret) savedColValid_ = false;
    }
  }
  if (Cell(cells, col_) == '5') {
    RememberCol(byRow, col_);
    // direction decides whether the caret leaves a '5' cell forward or back: SetRow passes -1,
    // SetCol the way the column moved.
    col_ += direction;
  }
  if (!caret_.InTab && Cell(cells, col_) == '3') {
    RememberCol(byRow, col_);
    while (Cell(cells, col_) == '3') col_ += direction;
  }
  if (store_->WordWrap() && w <= col_) {
    RememberCol(byRow, col_);
    const int attr = RowAttribute(row_);
    const int wrapByte = store_->WrapOption().WrapByte();
    // With w 10 and wrapByte 20, a column of 25 on a row of attribute 0 becomes max(10, 19) = 19.
    if (attr != 1 && col_ >= wrapByte) col_ = std::max(w, wrapByte - 1);
    // The end of a wrapped row is the start of the next one; an empty wrapped row has none.
    if (attr == 1) col_ = std::max(w - 1, 0);
    if (Cell(cells, col_) == '5') --col_;
    if (!caret_.InTab) {
      while (Cell(cells, col_) == '3') --col_;
    }
  }
  // A column past MaxCol is clamped to MaxCol unless the cell before MaxCol is '4'.
  if (col_ > MaxCol && Cell(cells, MaxCol - 1) != '4') col_ = MaxCol;
  // Whatever the caret was given, by a setter or by a column kept over vertical moves.
  col_ = std::clamp(col_, 0, MaxCaretCol);
  if (!suppress_) CaretMoved();
}

void TEditorModel::SetRow(int value) {
  const int count = RowCount();
  // A call for row RowCount is not skipped even when unchanged, so it is clamped again after the
  // rows change.
  if (value == row_ && value != count) return;
  int row = std::clamp(value, 0, count);
  // RowCount, one past the last row, is a legal row unless the last row has attribute 2.
  if (row == count && count > 0 && store_->GetRowAttribute(count - 1) == 2) row = count - 1;
  const bool underline = UnderlineShown() && row != row_;
  // The old row's underline is erased before the move and drawn on the new row after it.
  if (underline) DrawUnderlineAt(row_, true);
  const int oldCol = col_;
  row_ = row;
  AdjustCaretCol(true, -1);
  if (col_ != oldCol) {
    InvalidateRulerCol(oldCol);
    InvalidateRulerCol(col_);
  }
  if (underline && UnderlineShown()) DrawUnderlineAt(row_, false);
}

void TEditorModel::SetCol(int value) {
  const int old = col_;
  // The column rules bring it into 0..MaxCaretCol.
  col_ = value;
  AdjustCaretCol(false, col_ > old ? 1 : -1);
  if (col_ != old) {
    InvalidateRulerCol(old);
    InvalidateRulerCol(col_);
  }
}

void TEditorModel::SetRowCol(int row, int col) {
  if (row == row_ && col == col_) return;
  const bool outer = !suppress_;
  suppress_ = true;
  SetRow(row);
  const std::string cells = AttributeString(row_);
  // The column is moved to a character's first cell on the new row before SetCol applies the
  // column rules.
  if (Cell(cells, col) == '5') --col;
  if (!caret_.InTab) {
    while (Cell(cells, col) == '3') --col;
  }
  SetCol(col);
  suppress_ = !outer;
  if (outer) CaretMoved();
}

// ---- pixels ----

void TEditorModel::PosToRowCol(int x, int y, bool nearest, int& col, int& row) const {
  const int left = LeftMargin();
  // A point left of the text area floors its column instead of rounding toward zero.
  if (x < left) x -= colWidth_ - 1;
  // With nearest, adding colWidth_ / 2 - 1 rounds: at width 8, x 4 gives column 0 and x 5 column
  // 1; at topCol_ 5, x one left of the margin gives (-8) / 8 + 5 = 4 instead of 5.
  col = std::max(0, (x - left + (nearest ? colWidth_ / 2 - 1 : 0)) / colWidth_ + topCol_);
  row = (y - TopMargin()) / std::max(RowHeight(), 1) + topRow_;
}

bool TEditorModel::PointToRowCol(TPoint point, int& row, int& byteIndex) const {
  row = -1;
  byteIndex = -1;
  if (RowCount() < 1 || colWidth_ <= 0 || point.X < LeftMargin() || point.Y < TopMargin())
    return false;
  int col = 0, r = 0;
  PosToRowCol(point.X, point.Y, true, col, r);
  // Row RowCount passes this check; only rows past it are refused.
  if (r < 0 || r > RowCount()) return false;
  row = r;
  const std::string cells = AttributeString(r);
  // A point past the row's last cell gives false, though row is already set.
  if (col >= static_cast<int>(cells.size())) return false;
  if (Cell(cells, col) == '5') --col;
  while (Cell(cells, col) == '3') --col;
  byteIndex = std::min(static_cast<int>(RowText(r).size()), col - CountChar(cells, '3', col + 1));
  return true;
}

TPoint TEditorModel::CaretPos() const {
  TPoint p{LeftMargin() + (col_ - topCol_) * colWidth_,
           TopMargin() + (row_ - topRow_) * RowHeight()};
  // The Brief caret is a flat bar at the bottom of the cell, two pixels high from
  // CreateCaretShape.
  if (caret_.Style() == TEditorCaretStyle::csBrief) p.Y += fontHeight_ - 2;
  return p;
}

bool TEditorModel::CaretOutOfView() const {
  return row_ < topRow_ || row_ > topRow_ + visibleRows_ || col_ < topCol_ ||
         col_ > topCol_ + visibleCols_;
}

// ---- the system caret ----

void TEditorModel::ShowCaret() {
  // caretShown_ keeps the window's show and hide calls paired, since the system caret counts its
  // hides.
  if (caretUpdateCount_ == 0 && HasFocus() && !caretShown_ && !CaretOutOfView()) {
    caretShown_ = true;
    window_->ShowCaret();
  }
}

void TEditorModel::HideCaret() {
  if (HasFocus() && caretShown_) {
    caretShown_ = false;
    window_->HideCaret();
  }
}

void TEditorModel::BeginCaretUpdate() {
  // Only the first of nested Begin calls hides the caret, and only the matching last End shows it;
  // an End with no Begin is ignored.
  if (++caretUpdateCount_ == 1) HideCaret();
}

void TEditorModel::EndCaretUpdate() {
  if (caretUpdateCount_ == 0) return;
  if (--caretUpdateCount_ == 0) ShowCaret();
}

void TEditorModel::CreateCaretShape() {
  if (!HasFocus()) return;
  int width = 2, height = fontHeight_;
  if (caret_.Style() == TEditorCaretStyle::csBrief) {
    const int cell = colWidth_ - margin_.Character();
    // A Brief caret spans two cells on a '4' cell.
    width = Cell(AttributeString(row_), col_) == '4' ? 2 * cell : cell;
    height = 2;
  }
  // The caret is hidden and destroyed before it is made again, since its size may change with the
  // cell or the style.
  HideCaret();
  window_->DestroyCaret();
  window_->CreateCaret(width, height);
}

void TEditorModel::ScrollToCaret() {
  if (!HasFocus()) return;
  if (row_ < topRow_) {
    SetTopRow(row_);
  } else if (row_ > topRow_ + visibleRows_ - 1) {
    SetTopRow(row_ - (visibleRows_ - 1));
  }
  // The view jumps sideways by at least a quarter of its width.
  if (col_ < topCol_) {
    // The view moves by at least a quarter of its width: with 40 columns, topCol_ 0 and col_ 45,
    // the top column becomes max(6, 10) = 10, held to MaxTopCol.
    SetTopCol(std::max(0, std::min(col_, topCol_ - visibleCols_ / 4)));
  } else if (col_ > topCol_ + visibleCols_ - 1) {
    SetTopCol(
        std::min(std::max(col_ - (visibleCols_ - 1), topCol_ + visibleCols_ / 4), MaxTopCol()));
  }
}

void TEditorModel::UpdateCaretPos() {
  if (!HasFocus()) return;
  const TPoint p = CaretPos();
  window_->SetCaretPos(p.X, p.Y);
  // While a key repeats, moving the IME window waits for KeyUp, which runs ApplyPendingImePos.
  if (keyRepeating_) {
    imePosPending_ = true;
  } else {
    window_->SetImeWindowPos(LeftMargin() + (col_ - topCol_) * colWidth_,
                             TopMargin() + (row_ - topRow_) * RowHeight());
    imePosPending_ = false;
  }
  Fire(OnCaretMoved);
}

void TEditorModel::ApplyPendingImePos() {
  if (!imePosPending_ || !HasFocus()) return;
  window_->SetImeWindowPos(LeftMargin() + (col_ - topCol_) * colWidth_,
                           TopMargin() + (row_ - topRow_) * RowHeight());
  imePosPending_ = false;
}

void TEditorModel::CaretMoved() {
  // The shape comes first because it depends on the cell under the caret; scrolling goes before
  // the position, which is computed from topRow_ and topCol_.
  CreateCaretShape();
  ScrollToCaret();
  UpdateCaretPos();
  ShowCaret();
}

void TEditorModel::FocusGained() {
  CreateCaretShape();
  UpdateCaretPos();
  ShowCaret();
}

void TEditorModel::FocusLost() {
  CandidateListClosed();
  // A button released outside the window never reaches it: nothing stays held.
  CancelMouse();
  // The window may have lost the focus already: the caret goes whatever it answers.
  if (caretShown_ && HasWindow()) window_->HideCaret();
  caretShown_ = false;
  if (HasWindow()) window_->DestroyCaret();
}

void TEditorModel::KeyUp() {
  keyRepeating_ = false;
  ApplyPendingImePos();
}

void TEditorModel::CandidateListOpened() {
  if (candidateListOpen_) return;
  candidateListOpen_ = true;
  BeginCaretUpdate();
}

void TEditorModel::CandidateListClosed() {
  if (!candidateListOpen_) return;
  candidateListOpen_ = false;
  EndCaretUpdate();
}

int TEditorModel::ImeResultUnits(long reportedBytes) {
  // A positive byte count is halved, so 6 bytes give 3 units; zero or negative gives 0.
  return reportedBytes > 0 ? static_cast<int>(reportedBytes / 2) : 0;
}

// ---- the caret-row underline ----

bool TEditorModel::UnderlineShown() const {
  return marks_.Underline.Visible() && underlineHideCount_ == 0 && !SelectedOrHit();
}

int TEditorModel::UnderlineY(int row) const {
  const int y = TopMargin() + (row - topRow_) * RowHeight() + fontHeight_;
  // A line at or above the top margin, or at or below the bottom, gives -1 and is not drawn.
  return y > TopMargin() && y < Height() ? y : -1;
}

void TEditorModel::DrawUnderlineAt(int row, bool erase) {
  if (!HasWindow() || !window_->Showing()) return;
  const int y = UnderlineY(row);
  if (y < 0) return;
  const TColor c = marks_.Underline.Color();
  // The caret is hidden while the line is drawn and shown again after.
  BeginCaretUpdate();
  // Erasing draws in the background colour; clNone as the underline colour means the font colour.
  window_->DrawUnderline(y, LeftMargin(), Width(), erase ? color_ : (c == clNone ? fontColor_ : c));
  EndCaretUpdate();
}

void TEditorModel::HideUnderline() {
  // Only the first hide erases the line and only the last show draws it again.
  if (++underlineHideCount_ == 1 && marks_.Underline.Visible() && !SelectedOrHit())
    DrawUnderlineAt(row_, true);
}

void TEditorModel::ShowUnderline() {
  if (underlineHideCount_ == 0) return;
  if (--underlineHideCount_ == 0 && marks_.Underline.Visible() && !SelectedOrHit())
    DrawUnderlineAt(row_, false);
}

void TEditorModel::InvalidateRulerCol(int col) {
  // Only a visible column of a shown ruler is invalidated: one column wide, the ruler's height.
  if (!HasWindow() || !ruler_.Visible() || col < topCol_ || col > topCol_ + visibleCols_) return;
  const int x = LeftMargin() + (col - topCol_) * colWidth_;
  window_->InvalidateRect({x, 0, x + colWidth_, rulerHeight_});
}

}  // namespace qx::editor
