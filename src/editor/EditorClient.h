// What the row store and the line view need from each editor that shows them. The editor
// control implements it over its window; tests implement it headless.
#pragma once

#include <optional>

#include "editor/EditorWrap.h"
#include "editor/heFountain.h"

namespace qx::editor {

class TEditorScreenStrings;

// What the edits of one update changed, in the rows as they are after it: from FirstRow,
// OldCount rows became NewCount, and the colouring state of ParsedCount rows from FirstRow was
// worked out again (rows below the new ones whose colours changed).
struct TUpdateRange {
  int FirstRow = 0, OldCount = 0, NewCount = 0, ParsedCount = 0;
};

class IEditorClient {
 public:
  virtual ~IEditorClient() = default;

  virtual bool Focused() const = 0;
  virtual int CaretRow() const = 0;
  virtual int CaretCol() const = 0;
  virtual int TopRow() const = 0;
  virtual void SetRow(int row) = 0;
  virtual void SetCol(int col) = 0;
  virtual void SetTopRow(int row) = 0;
  // Places the caret at a byte offset counted from the start of a row (line breaks count 2).
  virtual void SetCaretFromOffset(int startRow, int offset) = 0;
  virtual void BeginCaretUpdate() = 0;
  virtual void EndCaretUpdate() = 0;
  virtual void CleanSelection() = 0;

  // The store tells of a change: with a range when the text changed (repaint from it and report
  // OnChange), without one when an update ended that changed no text.
  virtual void DoChange(std::optional<TUpdateRange> range) = 0;
  virtual void InvalidateRow(int row) = 0;
  // Re-measure the font and columns, update the scroll bars, repaint the frame and the text.
  virtual void Refresh() = 0;

  virtual TFountain& ActiveFountain() = 0;
  // Rows of the screen's height: how far below an edit the colouring is worked out at once.
  virtual int ScreenRows() const = 0;
  virtual bool InitBracketsFull() const { return false; }
  virtual bool Loading() const { return false; }
  virtual bool Destroying() const { return false; }
  virtual int TabSpaceCount() const = 0;
  virtual const TDelimiterSet& Delimiters() const { return DefaultDelimiters(); }

  // Window-only hooks around a batch of line changes.
  virtual void HideUnderline() {}
  virtual void ShowUnderline() {}
  virtual void CaretMoved() {}
  // Scrolls the caret into view when it is out of it, with or without the focus.
  virtual void CaretIntoView() {}
  virtual void SetRedraw(bool) {}
  virtual bool Visible() const { return false; }
};

}  // namespace qx::editor
