// The mouse: a press places the caret and anchors a selection, moves with the button held show
// and extend it (whole rows in the left bars), and a press inside a selection starts a drag
// that moves or copies it where the button is released.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor/EditorModel.h"

namespace qx::editor {

namespace {
bool FarFrom(TPoint a, TPoint b, int distance) {
  return std::abs(a.X - b.X) >= distance || std::abs(a.Y - b.Y) >= distance;
}
}  // namespace

void TEditorModel::SetMouseCursor(int kind) {
  if (kind == mouseCursor_ || !caret_.AutoCursor || kind < 0 || kind > 5) return;
  mouseCursor_ = kind;
  const TEditorCursors& c = caret_.Cursors;
  const TCursor cursors[] = {c.DefaultCursor, c.LeftMarginCursor, c.TopMarginCursor,
                             c.InSelCursor,   c.DragSelCursor,    c.DragSelCopyCursor};
  window_->SetCursor(cursors[kind], kind >= 4);
}

bool TEditorModel::PressOnSelection(TPoint point, int& row, int& col) const {
  if (!CanSelDrag() || point.X < LeftMargin()) return false;
  PosToRowCol(point.X, point.Y, false, col, row);
  return PosInSelection(row, col);
}

bool TEditorModel::PressOnSelection(TPoint point) const {
  int row = 0, col = 0;
  return PressOnSelection(point, row, col);
}

void TEditorModel::MouseDown(TPoint point, bool shift, bool ctrl) {
  (void)ctrl;
  int col = 0, row = 0;
  if (shift) {
    if (!Selected()) StartSelection();
    PosToRowCol(point.X, point.Y, true, col, row);
    SetRowCol(row, col);
    ExtendSelection();
    buttonDown_ = true;
    window_->SetCapture();
    return;
  }
  pressPoint_ = point;
  if (PressOnSelection(point, row, col)) {
    SetRowCol(row, col);
    // With the automatic drag mode the press is the drag's, not a selecting one: moves count as
    // a drag from here. Either way the capture is held until the button is released, the drag
    // ends or is cancelled, so losing it is what ends a press that never comes back.
    const bool drag = caret_.SelDragMode == TDragMode::dmAutomatic;
    buttonDown_ = !drag;
    if (drag) dragState_ = TDragState::Pending;
    window_->SetCapture();
    return;
  }
  PosToRowCol(point.X, point.Y, true, col, row);
  buttonDown_ = true;
  window_->SetCapture();
  if (point.X < LeftMargin() && caret_.RowSelect) {
    SelectRow(row);
    return;
  }
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  SetRowCol(row, col);
  StartSelection();
}

void TEditorModel::MouseMove(TPoint point, bool ctrl) {
  int col = 0, row = 0;
  if (buttonDown_) {
    PosToRowCol(point.X, point.Y, true, col, row);
    // Above the text the row is one less, so holding the mouse there scrolls upwards.
    if (point.Y < TopMargin()) row = std::max(row - 1, 0);
    if (rowSelecting_) {
      ExtendRowSelection(row);
      return;
    }
    SetRowCol(row, col);
    if (selState_ == TSelectionState::Anchored) {
      if (FarFrom(point, pressPoint_, colWidth_ / 2)) ShowSelection();
    } else if (SelectedOrHit()) {
      UpdateSelection();
    }
    return;
  }
  if (dragState_ == TDragState::Pending) {
    if (FarFrom(point, pressPoint_, colWidth_ / 2)) {
      dragState_ = TDragState::Dragging;
      SetMouseCursor(ctrl ? 5 : 4);
    }
    return;
  }
  if (dragState_ == TDragState::Dragging) {
    // The caret shows where the text would be dropped.
    PosToRowCol(point.X, point.Y, false, col, row);
    if (point.Y < TopMargin()) row = std::max(row - 1, 0);
    SetRowCol(row, col);
    return;
  }
  PosToRowCol(point.X, point.Y, false, col, row);
  if (point.X < LeftMargin()) {
    SetMouseCursor(1);
  } else if (point.Y < TopMargin()) {
    SetMouseCursor(2);
  } else if (CanSelDrag() && PosInSelection(row, col)) {
    SetMouseCursor(3);
  } else {
    SetMouseCursor(0);
  }
}

void TEditorModel::DragCopyKey(bool ctrl) {
  if (dragState_ == TDragState::Dragging) SetMouseCursor(ctrl ? 5 : 4);
}

void TEditorModel::MouseUp(TPoint point, bool ctrl) {
  const TDragState drag = dragState_;
  buttonDown_ = false;
  rowSelecting_ = false;
  dragState_ = TDragState::None;
  // Before the drop: a memo that became read-only meanwhile takes no text.
  ReadOnlyAfterDrag();
  window_->ReleaseCapture();
  if (drag == TDragState::None) return;
  SetMouseCursor(0);
  if (drag == TDragState::Dragging && InClient(point) && !PosInSelection(row_, col_)) {
    if (ctrl) {
      CopySelectionTo(row_, col_);
    } else {
      MoveSelectionTo(row_, col_);
    }
    return;
  }
  // A click inside the selection without moving, or a drop outside: the selection goes and
  // the caret stays where it is.
  CleanSelection();
}

void TEditorModel::CancelMouse() {
  const bool dragging = dragState_ != TDragState::None;
  const bool held = buttonDown_ || dragging;
  buttonDown_ = false;
  rowSelecting_ = false;
  dragState_ = TDragState::None;
  ReadOnlyAfterDrag();
  if (!held) return;
  window_->ReleaseCapture();
  if (dragging) {
    SetMouseCursor(0);
    CleanSelection();
  }
}

void TEditorModel::ReadOnlyAfterDrag() {
  if (readOnlyAfterDrag_) SetReadOnly(*std::exchange(readOnlyAfterDrag_, std::nullopt));
}

void TEditorModel::MoveSelectionTo(int row, int col) {
  if (!CanSelDrag() || PosInSelection(row, col)) {
    CleanSelection();
    return;
  }
  const std::string moved = GetSelText();
  const int first = selBytes_.FirstRow;
  const int lo = std::min(first, row);
  const int hi = std::min(std::max(selBytes_.LastRow, row), RowCount() - 1);
  if (hi < lo) {
    CleanSelection();
    return;
  }
  std::string block = store_->RowsToText(lo, hi - lo + 1);
  int s0 = OffsetFromRow(lo, first, 0) +
           std::clamp(selBytes_.Start, 0, static_cast<int>(RowText(first).size()));
  int s1 = s0 + static_cast<int>(moved.size());
  // The target as it stands before the removal; past its row's end it is filled with spaces.
  const int rowStart = OffsetFromRow(lo, row, 0);
  const int rowLen = static_cast<int>(RowText(row).size());
  const int byte = ByteIndex(row, col);
  int target = rowStart + byte;
  if (byte > rowLen) {
    const int at = rowStart + rowLen;
    block.insert(static_cast<size_t>(std::min<size_t>(static_cast<size_t>(at), block.size())),
                 static_cast<size_t>(byte - rowLen), ' ');
    if (at <= s0) {
      s0 += byte - rowLen;
      s1 += byte - rowLen;
    }
  }
  s1 = std::min(s1, static_cast<int>(block.size()));
  block.erase(static_cast<size_t>(s0), static_cast<size_t>(s1 - s0));
  if (target >= s1) target -= s1 - s0;
  target = std::clamp(target, 0, static_cast<int>(block.size()));
  block.insert(static_cast<size_t>(target), moved);
  const int startRow = EditStartRow(lo);
  const int offset = OffsetFromRow(startRow, lo, 0) + target + static_cast<int>(moved.size());
  CleanSelection();
  Edit(lo, hi - lo + 1, block, startRow, offset, true);
}

void TEditorModel::CopySelectionTo(int row, int col) {
  if (!CanSelDrag() || PosInSelection(row, col)) {
    CleanSelection();
    return;
  }
  const std::string text = GetSelText();
  CleanSelection();
  SetRowCol(row, col);
  SetSelText(text);
}

}  // namespace qx::editor
