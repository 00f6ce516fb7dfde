// What the edit-control messages answer, on byte offsets into the whole text in which a line
// break counts two bytes and a wrapped row's end none; "line" in them means display row.
#include <algorithm>
#include <climits>
#include <cstring>

#include "editor/EditorModel.h"

namespace qx::editor {

namespace {
// Packs lo into the low 16 bits and hi into the high 16: (3, 2) gives 0x00020003; bits of hi past
// 16 are shifted out.
int32_t MakeLong(int lo, int hi) {
  return static_cast<int32_t>((static_cast<uint32_t>(lo) & 0xFFFFu) |
                              (static_cast<uint32_t>(hi) << 16));
}
int Len(const std::string& s) {
  return static_cast<int>(s.size());
}
}  // namespace

// Each row adds its bytes plus 2 when its attribute is 0, a line break: rows "ab" (0) and "c" (2)
// give 5; summed in 64 bits, capped at INT_MAX.
int TEditorModel::GetTextLen() const {
  const TEditorScreenStrings& s = *store_;
  long long n = 0;
  for (int r = 0; r < s.Count(); ++r)
    n += static_cast<long long>(s.Get(r).size()) + (s.GetRowAttribute(r) == 0 ? 2 : 0);
  return static_cast<int>(std::min<long long>(n, INT_MAX));
}

int TEditorModel::LineFromChar(int offset) const {
  // -1 asks for the caret's row, or the selection's first row when something is selected.
  if (offset == -1) return Selected() ? selBytes_.FirstRow : row_;
  return RowFromOffset(0, offset).first;
}

int TEditorModel::LineIndex(int row) const {
  if (row == -1) row = row_;
  if (row < 0 || row >= RowCount()) return -1;
  return OffsetFromRow(0, row, 0);
}

int TEditorModel::LineLength(int offset) const {
  if (offset == -1) {
    if (!Selected()) return Len(RowText(row_));
    // The bytes of the selection's rows that stay unselected: before its start on the first
    // row, after its end on the last (the selection's bytes lie within its rows, a caret past
    // a row's end counting as its end).
    return selBytes_.Start + Len(RowText(selBytes_.LastRow)) - (selBytes_.End + 1);
  }
  return Len(RowText(RowFromOffset(0, offset).first));
}

// Either pointer may be null; the packed answer holds start low and end high, 5 and 9 giving
// 0x00090005.
int32_t TEditorModel::GetSel(int32_t* start, int32_t* end) const {
  const int s = GetSelStart();
  const int e = s + GetSelLength();
  if (start) *start = s;
  if (end) *end = e;
  // Offsets past 16 bits do not fit the packed answer: callers must take them by pointer.
  if (s > 0xFFFF || e > 0xFFFF) return -1;
  return MakeLong(s, e);
}

void TEditorModel::SetSel(int start, int end) {
  // (0, -1) selects everything; any other start with a negative end selects from start to the end
  // of the text as GetTextLen counts it.
  if (start == 0 && end == -1) {
    SelectAll();
    return;
  }
  if (start < 0) {
    CleanSelection();
    return;
  }
  if (end < 0) end = GetTextLen();
  // Reversed ends are swapped: (9, 4) selects 5 bytes from 4.
  const int lo = std::min(start, end), hi = std::max(start, end);
  BeginCaretUpdate();
  ScopeExit done([this] { EndCaretUpdate(); });
  SetSelStart(lo);
  SetSelLength(hi - lo);
}

// Copies at most size bytes and adds no NUL; a null buffer, a row outside the text or a size below
// 1 copies nothing and returns 0.
int TEditorModel::GetLine(int row, char* buffer, int size) const {
  if (!buffer || row < 0 || row >= RowCount() || size <= 0) return 0;
  const std::string& text = RowText(row);
  const int n = std::min(size, Len(text));
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  return n;
}

void TEditorModel::ReplaceSel(const char* text) {
  if (readOnly_) return;
  SetSelTextBuf(text);
}

bool TEditorModel::SetTextMessage(const char* text) {
  if (readOnly_) return false;
  lines_.SetText(text ? std::string_view(text) : std::string_view());
  return true;
}

int TEditorModel::GetTextMessage(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  const std::string text = store_->RowsToText(0, RowCount());
  // One byte is kept for the NUL: size 4 with text "hello" copies "hel" and returns 3.
  const int n = std::min(Len(text), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// Outside the client area the answer is -1; inside, the low word is the byte offset in the whole
// text and the high word the row.
int32_t TEditorModel::CharFromPos(TPoint point) const {
  if (!InClient(point)) return -1;
  int col = 0, row = 0;
  PosToRowCol(point.X, point.Y, true, col, row);
  const int count = RowCount();
  // When the last row's attribute is not 2, the point may also land on the empty row after it,
  // index RowCount(); otherwise the last row is the limit.
  const int limit = count > 0 && RowAttribute(count - 1) == 2 ? count - 1 : count;
  row = std::clamp(row, 0, std::max(limit, 0));
  const std::string cells = AttributeString(row);
  auto cell = [&cells](int c) {
    return c >= 0 && c < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(c)] : '0';
  };
  // A '5' cell moves one column left, then each '3' cell before it one more.
  if (cell(col) == '5') --col;
  while (cell(col) == '3') --col;
  const int byte = std::min(col - CountChar(cells, '3', col + 1), Len(RowText(row)));
  return MakeLong(OffsetFromRow(0, row, 0) + byte, row);
}

// A negative offset counts as 0; the column is the tab-expanded width of the bytes before the
// offset, capped at the row's width, then turned into pixels from the scrolled origin.
TPoint TEditorModel::PosFromChar(int offset) const {
  auto [row, remaining] = RowFromOffset(0, std::max(offset, 0));
  const std::string& text = RowText(row);
  const size_t take = static_cast<size_t>(std::clamp(remaining, 0, Len(text)));
  const int col = std::min(ExpandTabLength(std::string_view(text).substr(0, take)), RowWidth(row));
  return {LeftMargin() + (col - topCol_) * colWidth_, (row - topRow_) * RowHeight() + TopMargin()};
}

// Each axis scrolls only when the caret is out of view there, putting it a third of the way in: 30
// visible rows and the caret on row 100 give top row 90.
void TEditorModel::ScrollCaretIntoView() {
  if (row_ < topRow_ || row_ >= topRow_ + visibleRows_) SetTopRow(row_ - visibleRows_ / 3);
  if (col_ < topCol_ || col_ >= topCol_ + visibleCols_) SetTopCol(col_ - visibleCols_ / 3);
}

bool TEditorModel::UndoMessage() {
  if (readOnly_ || !CanUndo()) return false;
  Undo();
  return true;
}

void TEditorModel::EmptyUndoBuffer() {
  if (!readOnly_) store_->UndoObj().Clear();
}

void TEditorModel::SetModifyMessage(bool modified) {
  if (!readOnly_) modified_ = modified;
}

void TEditorModel::ClearMessage() {
  if (!readOnly_) ClearSelection();
}

void TEditorModel::CopyMessage() {
  if (Selected()) {
    CopyToClipboard();
  } else if (clipboard_) {
    clipboard_->SetText({}, false);
  }
}

void TEditorModel::CutMessage() {
  if (!readOnly_ && Selected()) {
    CutToClipboard();
  } else if (clipboard_) {
    clipboard_->SetText({}, false);
  }
}

void TEditorModel::PasteMessage() {
  if (!readOnly_) PasteFromClipboard();
}

uint32_t TEditorModel::DlgCode() const {
  constexpr uint32_t wantArrows = 0x0001, wantTab = 0x0002, wantAllKeys = 0x0004,
                     wantChars = 0x0080;
  return wantArrows | wantChars | (wantTabs_ ? wantTab : 0) | (wantReturns_ ? wantAllKeys : 0);
}

}  // namespace qx::editor
