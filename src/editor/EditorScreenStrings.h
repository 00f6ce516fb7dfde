// The row store: an editor's text as display rows. Every text change is one call of UpdateList,
// which re-wraps the touched lines, leaves one undo record, keeps the ten row marks on their
// rows, re-works the colouring state below and records the range editors repaint from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "editor/EditorClient.h"
#include "editor/EditorUndo.h"
#include "editor/EditorWrap.h"
#include "editor/heStringList.h"

namespace qx::editor {

// Made with TEditorScreenStrings::Create<T>(), so that a subclass's factories supply the undo
// object and the wrap option.
class TEditorScreenStrings : public TEditorStringList {
 public:
  template <class T = TEditorScreenStrings>
  static std::unique_ptr<T> Create() {
    static_assert(std::is_base_of_v<TEditorScreenStrings, T>);
    return CreateOwner<T>();
  }
  ~TEditorScreenStrings() override;

  void AddEditor(IEditorClient* editor) { editors_.push_back(editor); }
  void RemoveEditor(IEditorClient* editor);
  int EditorCount() const { return static_cast<int>(editors_.size()); }
  IEditorClient* FirstEditor() const { return editors_.empty() ? nullptr : editors_.front(); }
  IEditorClient* ActiveEditor() const;

  int LineStartRow(int row) const;
  int LineEndRow(int row) const;
  // The logical line a row is part of: the line breaks above it (every break for a row past
  // the end). Read from the rows as they stand, wrapped or not.
  int RowToLine(int row) const;
  // The first row of a logical line; the row count past the last line.
  int LineToRow(int line) const;
  // Count -1: to the end of row's logical line. lastAttr 3 and rowCount 0 when no row is used.
  std::string RowsToText(int row, int count, int* lastAttr = nullptr,
                         int* rowCount = nullptr) const;
  std::string RowTextWithBreak(int row) const;
  void AppendLineBreak(int row, std::string& s) const;

  void UpdateList(int index, int count, std::string_view text);
  void ReplaceRows(int index, int count, const TEditorStringList& rows);
  uint16_t DeleteRows(int index, int count);
  // Deleted rows' marks go to the row that takes their place, or are given up with the last row.
  void DeleteRowsKeepingMarks(int index, int count);
  int UpdateParseStates(int row, bool notify);
  void InitParseStates();
  // Works out the colouring states from the nearest row above that has one down to row, for
  // drawing; rows below keep what they have.
  void ParseUpTo(int row);
  TFountainParseData RowParseState(int row) const;
  // Adds an edit to the range the editors are handed when the update ends.
  void AddToUpdateRange(TUpdateRange edit);

  void Clear() override;
  // Fills the rows with lines, without undo and without notifying each row.
  void SetRows(std::vector<std::string> lines, int lastAttr);

  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  TEditorWrapOption& WrapOption() { return *wrapOption_; }
  void WrapOptionChanged();
  // Tab stops decide where wrapped rows end, so a new tab width re-wraps like a wrap option.
  void TabSpaceCountChanged() { WrapOptionChanged(); }
  virtual void WrapText(std::string_view text, TEditorStringList& rows) const;
  virtual int CountWrappedRows(std::string_view line) const;
  void WrapAll();
  void UnwrapAll();
  ColumnRules Rules() const;

  TEditorUndoObj& UndoObj() { return *undo_; }
  virtual void Undo() { undo_->Undo(); }
  virtual void Redo() { undo_->Redo(); }

  virtual void ClearMarkBits(uint16_t bits) { marksInUse_ &= static_cast<uint16_t>(~bits); }
  virtual void SetMarkBits(uint16_t bits) { marksInUse_ |= bits; }
  virtual uint16_t MarksInUse() const { return marksInUse_; }

  void CleanSelections();
  void ClampEditors();
  void RefreshEditors();
  void NotifyEditors();

  // The row holding a byte offset counted from startRow (line breaks count 2, wraps 0), and what
  // is left of the offset in it (the row count when the offset lies beyond the text).
  std::pair<int, int> RowFromOffset(int startRow, int offset) const;
  // Caret position for a byte offset from startRow.
  std::pair<int, int> CaretFromOffset(int startRow, int offset) const;

 protected:
  TEditorScreenStrings() = default;
  virtual void Init();
  virtual std::unique_ptr<TEditorUndoObj> CreateUndoObj() {
    return std::make_unique<TEditorUndoObj>(*this);
  }
  virtual std::unique_ptr<TEditorWrapOption> CreateWrapOption() {
    return std::make_unique<TEditorWrapOption>();
  }
  void SetUpdateState(bool updating) override;

 private:
  // The editors have been told: the next update starts without a range.
  void ResetUpdateRange();
  // Puts count rows from first into an undo record: their text and the shape of each row.
  int RecordRows(TUndoData& record, int first, int count) const;
  // The rows a record holds, exactly as they were.
  void RowsFromRecord(const TUndoData& record, TEditorStringList& rows) const;
  // An edit with word wrap on: see UpdateList.
  void EditWrapped(int index, int count, std::string_view text);
  void StoreParseState(int row, const TFountainParseData& d);
  void ResetParseState(int row);
  int ParseRows(TFountainParser& parser, int start, TFountainParseData d, int limit, bool notify);
  int ParseLimit(int from) const;
  void RebuildRows(bool wrap);
  // The rows made again for a new wrap: each editor's caret stays at its place in the text (its
  // logical line and the byte in it) and in view.
  void Rewrap(bool wrap);
  void BindChange();

  std::vector<IEditorClient*> editors_;
  // The rows the edits of this update have changed so far; none before the first edit.
  std::optional<TUpdateRange> range_;
  uint16_t marksInUse_ = 0;
  std::unique_ptr<TEditorUndoObj> undo_;
  bool wordWrap_ = false;
  std::unique_ptr<TEditorWrapOption> wrapOption_;

  friend class TEditorUndoObj;
};

}  // namespace qx::editor
