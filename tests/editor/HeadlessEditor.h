// A stand-in for an editor, for tests of the row store alone: what the store and the lines
// need from an editor, recorded so that tests can see what the store asked for. The editor's
// own rules (the caret, option changes, sharing) are TEditorModel's and tested with it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "editor/EditorOptions.h"
#include "editor/EditorScreenStrings.h"
#include "editor/EditorStrings.h"

namespace qx::editor::testing {

class HeadlessEditor : public IEditorClient {
 public:
  explicit HeadlessEditor(std::shared_ptr<TEditorScreenStrings> shared = nullptr)
      : store(shared ? shared
                     : std::shared_ptr<TEditorScreenStrings>(TEditorScreenStrings::Create())),
        Lines(*this, [this]() -> TEditorScreenStrings& { return *store; }) {
    store->AddEditor(this);
  }
  ~HeadlessEditor() override { store->RemoveEditor(this); }

  bool Focused() const override { return focused; }
  int CaretRow() const override { return row; }
  int CaretCol() const override { return col; }
  int TopRow() const override { return top; }
  void SetRow(int r) override { row = r; }
  void SetCol(int c) override { col = c; }
  void SetTopRow(int r) override { top = r; }
  void SetCaretFromOffset(int startRow, int offset) override {
    auto [r, c] = store->CaretFromOffset(startRow, offset);
    row = r;
    col = c;
  }
  void BeginCaretUpdate() override { ++caretDepth; }
  void EndCaretUpdate() override { --caretDepth; }
  void CleanSelection() override { ++selectionCleans; }
  void DoChange(std::optional<TUpdateRange> range) override {
    ++notifications;
    if (range) {
      modified = true;
      ++changes;
      lastRange = {range->FirstRow, range->OldCount, range->NewCount, range->ParsedCount};
    }
    if (onChange) onChange();
  }
  void InvalidateRow(int r) override { invalidated.push_back(r); }
  void Refresh() override { ++refreshes; }
  TFountain& ActiveFountain() override { return fountain ? *fountain : view->Fountain(); }
  int ScreenRows() const override { return screenRows; }
  bool InitBracketsFull() const override { return bracketsFull; }
  int TabSpaceCount() const override { return caret.TabSpaceCount(); }

  std::shared_ptr<TEditorScreenStrings> store;
  TEditorStrings Lines;
  std::unique_ptr<TEditorViewInfo> view = TEditorViewInfo::Create();
  TEditorCaret caret;
  TFountain* fountain = nullptr;
  std::function<void()> onChange;  // after every notification
  bool focused = false, modified = false, bracketsFull = false;
  int row = 0, col = 0, top = 0, screenRows = 4;
  int caretDepth = 0, selectionCleans = 0, notifications = 0, changes = 0, refreshes = 0;
  std::vector<int> invalidated;
  std::array<int, 4> lastRange{};  // first row, old count, new count, parsed count
};

// Rows as "text|attr" for readable comparisons.
inline std::vector<std::string> Dump(const TEditorScreenStrings& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.Count(); ++i)
    out.push_back(s.Get(i) + "|" + std::to_string(s.GetRowAttribute(i)));
  return out;
}

}  // namespace qx::editor::testing
