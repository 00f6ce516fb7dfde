// The editor as the target of OLE drag and drop: the caret shows the drop point, and dropped
// text is moved, copied or inserted as the drop decision says.
#include <algorithm>

#include "editor/EditorModel.h"

namespace qx::editor {

void TEditorModel::CaretToMouse(TPoint point) {
  int row = 0, col = 0;
  PosToRowCol(point.X, point.Y, true, col, row);
  SetRowCol(std::clamp(row, 0, RowCount()), std::max(col, 0));
}

void TEditorModel::DropText(std::string_view text, bool ownDrag, TPoint point, TDropEffect effect) {
  if (effect == deNone) return;
  CaretToMouse(point);
  switch (DecideTextDrop(ownDrag, PosInSelection(row_, col_), effect)) {
    case TTextDrop::CleanOnly:
      CleanSelection();
      break;
    case TTextDrop::Move:
      MoveSelectionTo(row_, col_);
      break;
    case TTextDrop::Insert:
      CleanSelection();
      SetSelText(text);
      break;
  }
}

}  // namespace qx::editor
