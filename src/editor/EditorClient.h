// What the row store and the line view need from each editor that shows them. The editor
// control implements it over its window; tests implement it headless.
#pragma once

#include "editor/EditorWrap.h"
#include "editor/heFountain.h"

namespace qx::editor {

class TEditorScreenStrings;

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

  // The store changed: repaint from its update range and report OnChange.
  virtual void DoChange() = 0;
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
