/*
 * Keeps capped undo and redo lists of records holding a caret position and the rows a change
 * replaced. NewRecord trims the oldest records and empties redo; Restore pops a list's last
 * record, puts its rows back, and files the rows it displaced on the other list.
 */
#include "editor/EditorUndo.h"

#include <algorithm>

#include "editor/EditorScreenStrings.h"

namespace qx::editor {

void TEditorUndoObj::StampCaret(TUndoData& record) const {
  if (const IEditorClient* e = owner_.ActiveEditor()) {
    record.Row = e->CaretRow();
    record.Col = e->CaretCol();
  }
}

TUndoData& TEditorUndoObj::NewRecord() {
  TUndoData rec;
  StampCaret(rec);
  undo_.push_back(std::move(rec));
  Trim();
  // A record made while redoing must keep the redo records still waiting.
  if (!restoring_) redo_.clear();
  return undo_.back();
}

void TEditorUndoObj::Trim() {
  while (static_cast<int>(undo_.size()) > listMax_) undo_.pop_front();
}

void TEditorUndoObj::PushRedo(const TUndoData& record) {
  TUndoData copy = record;
  StampCaret(copy);
  redo_.push_back(std::move(copy));
}

void TEditorUndoObj::Clear() {
  undo_.clear();
  redo_.clear();
}

void TEditorUndoObj::Restore(bool undo) {
  auto& list = undo ? undo_ : redo_;
  if (list.empty()) return;
  const TUndoData r = list.back();
  list.pop_back();
  IEditorClient* editor = owner_.ActiveEditor();
  if (editor) editor->BeginCaretUpdate();
  ScopeExit endCaret([editor] {
    if (editor) editor->EndCaretUpdate();
  });
  {
    UpdateGuard<TheStringList> guard(owner_);
    const int first = std::clamp(r.FirstRow, 0, owner_.Count());
    // The rows the change made, kept the same way for the way back.
    TUndoData inverse;
    inverse.FirstRow = first;
    // Copies the rows the change made into the inverse before they are overwritten.
    const int curCount = r.NewRowCount > 0 ? owner_.RecordRows(inverse, first, r.NewRowCount) : 0;
    int restored = 0;
    if (r.LastAttr != 3) {
      TEditorStringList rows;
      if (!r.Layout.empty()) {
        owner_.RowsFromRecord(r, rows);
      } else {
        owner_.WrapText(r.Text, rows);
        // For a last row that was wrapped (attribute 1), drops the empty row the wrap leaves after
        // it.
        if (r.LastAttr == 1 && rows.Count() > 1 && rows[rows.Count() - 1].empty())
          rows.Delete(rows.Count() - 1);
        rows.SetRowAttribute(rows.Count() - 1, r.LastAttr);
      }
      restored = rows.Count();
      owner_.ReplaceRows(first, curCount, rows);
    } else {
      // Attribute 3 means the change replaced no rows, so only the rows it made are removed.
      owner_.DeleteRowsKeepingMarks(first, curCount);
    }
    const int parsed = owner_.UpdateParseStates(first, true);
    owner_.AddToUpdateRange(
        {.FirstRow = first, .OldCount = curCount, .NewCount = restored, .ParsedCount = parsed});
    inverse.NewRowCount = restored;
    if (undo) {
      PushRedo(inverse);
    } else {
      restoring_ = true;
      ScopeExit done([this] { restoring_ = false; });
      TUndoData& rec = NewRecord();
      // Keeps NewRecord's caret stamp, taken before the caret moves, over the inverse's.
      const int32_t row = rec.Row, col = rec.Col;
      rec = std::move(inverse);
      rec.Row = row;
      rec.Col = col;
    }
  }
  // The caret moves only after the guard has closed.
  if (editor) {
    editor->SetRow(r.Row);
    editor->SetCol(r.Col);
  }
}

}  // namespace qx::editor
