// The token at a place, the editor's search, row marks and the pop-up menu's state:
// the model's side of each; the rules themselves are in EditorTokens, EditorRowSearch and
// EditorPopupItems.
#include <algorithm>

#include "editor/EditorModel.h"
#include "editor/EditorRowSearch.h"

namespace qx::editor {

TTokenAt TEditorModel::TokenAtPos(TPoint point, bool scheme, bool keepBracket) {
  int row = 0, byte = 0;
  if (!PointToRowCol(point, row, byte)) return {};
  if (!scheme) {
    auto neutral = TTokenParser::Create();
    return TokenAt(*store_, row, byte, *neutral, TFountainParseData::Unparsed());
  }
  TFountainParseData state = store_->RowParseState(store_->LineStartRow(row));
  if (!keepBracket) state.BracketIndex = -2;
  auto parser = ActiveFountain().CreateParser();
  return TokenAt(*store_, row, byte, *parser, state);
}

void TEditorModel::SelectTokenAtPos(TPoint point, bool scheme, bool keepBracket) {
  const TTokenAt t = TokenAtPos(point, scheme, keepBracket);
  if (t.Token.empty()) return;
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  CleanSelection();
  SetCaretFromOffset(t.LineRow, t.Start);
  SetSelLength(t.Length);
}

bool TEditorModel::Search(std::string_view pattern, TSearchOptions options) {
  if (RowCount() < 1) return false;
  const bool forward = (options & sfForward) != 0;
  int row = row_, offset = 0, skip = 0;
  if (SelectedOrHit()) {
    // From the end of what is shown (its start, backwards): a shown hit is passed once.
    row = forward ? selBytes_.LastRow : selBytes_.FirstRow;
    offset = forward ? selBytes_.End + 1 : selBytes_.Start;
  } else {
    offset = row_ < RowCount() ? std::min(CaretByte(), static_cast<int>(RowText(row_).size())) : 0;
    if (forward && hitStyle_ == TEditorHitStyle::hsCaret && hitLength_ >= 1) skip = hitLength_;
  }
  const auto hit = SearchRows(*store_, pattern, options, row, std::max(offset, 0), skip);
  if (!hit) return false;
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  CleanSelection();
  SetCaretFromOffset(hit->Row, hit->Offset);
  ShowHit(hit->Length);
  ScrollCaretIntoView();
  return true;
}

int TEditorModel::RowOfMark(int mark) const {
  if (mark < 0 || mark > 9) return -1;
  for (int r = 0; r < RowCount(); ++r) {
    if (store_->GetRowMarks(r) >> mark & 1) return r;
  }
  return -1;
}

void TEditorModel::PutRowMark(int row, int mark) {
  if (mark < 0 || mark > 9) return;
  const uint16_t bit = static_cast<uint16_t>(1u << mark);
  const int old = RowOfMark(mark);
  if (old >= 0) SetRowMarks(old, static_cast<uint16_t>(store_->GetRowMarks(old) & ~bit));
  if (row >= 0 && row < RowCount()) SetRowMarks(row, store_->GetRowMarks(row) | bit);
}

void TEditorModel::DeleteRowMark(int row, int mark) {
  // A number outside 0..9 names no mark; shifting by it would reach the image marks or beyond.
  if (mark < 0 || mark > 9 || row < 0 || row >= RowCount()) return;
  SetRowMarks(row, static_cast<uint16_t>(store_->GetRowMarks(row) & ~(1u << mark)));
}

void TEditorModel::GotoRowMark(int mark) {
  const int row = RowOfMark(mark);
  if (row < 0) return;
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  if (row < topRow_ || row >= topRow_ + visibleRows_) SetTopRow(row - visibleRows_ / 2);
  SetRow(row);
}

void TEditorModel::ToggleRowMark(int mark) {
  if (mark < 0 || mark > 9) return;
  if (row_ < RowCount() && (store_->GetRowMarks(row_) >> mark & 1)) {
    DeleteRowMark(row_, mark);
  } else {
    PutRowMark(row_, mark);
  }
}

TPopupState TEditorModel::PopupState(bool clipboardHasText) const {
  TPopupState s;
  s.Selected = Selected();
  s.ReadOnly = readOnly_;
  s.CanUndo = store_->UndoObj().CanUndo();
  s.CanRedo = store_->UndoObj().CanRedo();
  s.ClipboardHasText = clipboardHasText;
  // Two rows hold a line break between them; one row holds text or its line break.
  const int count = RowCount();
  s.HasText = count > 1 || (count == 1 && (!RowText(0).empty() || RowAttribute(0) == 0));
  s.BoxMode = selMode_ == TSelectionMode::Box;
  s.MarksInUse = store_->MarksInUse();
  return s;
}

}  // namespace qx::editor
