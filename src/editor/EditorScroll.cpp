// The view over the text: the scroll position and the scroll bars, scrolling parts of the
// window, page moves and the navigation keys.
#include <algorithm>

#include "editor/EditorModel.h"
#include "editor/EditorTokens.h"

namespace qx::editor {

// The underline is hidden while pixels move, and the ScopeExit shows it again on every way out.
void TEditorModel::ScrollClient(int dx, int dy, const TRect* scroll, const TRect& clip) {
  if (!HasWindow()) return;
  HideUnderline();
  ScopeExit show([this] { ShowUnderline(); });
  // With a scroll rectangle, paint that is already pending is done first, so the pixels that move
  // are up to date.
  if (scroll) window_->UpdateWindow();
  window_->ScrollClient(dx, dy, scroll, clip);
}

void TEditorModel::UpdateScrollBars() {
  // This runs with or without a window: the top row is lowered to at most the row count, and the
  // top column is clamped into [0, MaxTopCol()].
  topRow_ = std::min(topRow_, std::max(RowCount(), 0));
  topCol_ = std::clamp(topCol_, 0, MaxTopCol());
  if (!HasWindow()) return;
  // The vertical range is never less than one page, so a text shorter than the window still gets a
  // range the size of the page.
  if (scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth)
    window_->SetScrollInfo(TScrollBarKind::Vertical, 0, std::max(visibleRows_, MaxTopRow()),
                           visibleRows_, topRow_);
  if (scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth)
    window_->SetScrollInfo(TScrollBarKind::Horizontal, 0, visibleCols_ / 2 + MaxCol, visibleCols_,
                           topCol_);
}

// Gives the widest row in view, widened to one past the caret's column when the caret's row is in
// view, even if the caret is past its row's end. For example, rows of widths 10 and 40 with the
// caret at column 50 give 51.
int TEditorModel::ColsNeededInView() const {
  // The row cut at the bottom edge is in view too.
  const int last = std::min(topRow_ + visibleRows_, RowCount() - 1);
  int cols = 0;
  for (int row = topRow_; row <= last; ++row) cols = std::max(cols, RowWidth(row));
  if (row_ >= topRow_ && row_ <= topRow_ + visibleRows_) cols = std::max(cols, col_ + 1);
  return cols;
}

void TEditorModel::SetTopRow(int value) {
  const int top = std::clamp(value, 0, RowCount());
  if (top == topRow_) return;
  const int old = topRow_;
  if (!HasWindow()) {
    topRow_ = top;
    Fire(OnTopRowChange);
    return;
  }
  HideUnderline();
  BeginCaretUpdate();
  ScopeExit end([this] {
    EndCaretUpdate();
    ShowUnderline();
  });
  topRow_ = top;
  // A jump larger than the window is capped at one window plus one row. With 20 visible rows, a
  // move from 100 to 10 scrolls 21 rows, which pushes every visible row out.
  const int rows = std::clamp(old - top, -(visibleRows_ + 1), visibleRows_ + 1);
  // The clip starts at TopMargin, so the ruler above the text stays where it is.
  ScrollClient(0, rows * RowHeight(), nullptr, {0, TopMargin(), Width(), Height()});
  if (scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth)
    window_->SetScrollPos(TScrollBarKind::Vertical, topRow_);
  UpdateCaretPos();
  Fire(OnTopRowChange);
}

void TEditorModel::SetTopCol(int value) {
  const int col = std::clamp(value, 0, MaxTopCol());
  if (!HasWindow()) {
    topCol_ = col;
    return;
  }
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  // This return comes after BeginCaretUpdate, and the ScopeExit balances it even when nothing
  // moves.
  const int shift = (topCol_ - col) * colWidth_;
  if (shift == 0) return;
  topCol_ = col;
  ScrollClient(shift, 0, nullptr, {LeftMargin(), 0, Width(), Height()});
  // The ruler moved with the text; its caret mark is drawn afresh.
  if (ruler_.Visible()) window_->InvalidateRect({LeftMargin(), 0, Width(), rulerHeight_});
  if (scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth)
    window_->SetScrollPos(TScrollBarKind::Horizontal, topCol_);
  imePosPending_ = true;
  // The IME position is applied now, or left pending while a key repeats.
  if (!keyRepeating_) ApplyPendingImePos();
  Fire(OnTopColChange);
}

void TEditorModel::ScrollTextRows(int row, int delta) {
  if (!HasWindow()) return;
  // The row is clamped into the view and the step to a window plus one row. Only the part from
  // that row down, right of the left margin, moves.
  row = std::clamp(row, topRow_, topRow_ + visibleRows_);
  delta = std::clamp(delta, -(visibleRows_ + 1), visibleRows_ + 1);
  BeginCaretUpdate();
  HideUnderline();
  ScopeExit end([this] {
    ShowUnderline();
    EndCaretUpdate();
  });
  const int y = TopMargin() + (row - topRow_) * RowHeight();
  ScrollClient(0, delta * RowHeight(), nullptr, {LeftMargin(), y, Width(), Height()});
}

void TEditorModel::ScrollImagebarRows(int row, int delta) {
  if (!HasWindow()) return;
  row = std::clamp(row, topRow_, topRow_ + visibleRows_);
  delta = std::clamp(delta, -(visibleRows_ + 1), visibleRows_ + 1);
  const int y = TopMargin() + (row - topRow_) * RowHeight();
  ScrollClient(0, delta * RowHeight(), nullptr, {0, y, imagebarWidth_, Height()});
}

int TEditorModel::PageStep(bool repeating) const {
  // The accelerated range applies while the key repeats. With 21 visible rows and a range of 2, a
  // page is (20 / 2) * 2 = 20 rows.
  const int range = repeating ? speed_.PageVerticalRangeAc : speed_.PageVerticalRange;
  // With one or two visible rows half a page is no row at all: a page still moves one.
  return std::max(1, (visibleRows_ - 1) / 2 * range);
}

void TEditorModel::ScrollPage(int delta) {
  if (topRow_ == 0 && delta < 0) {
    SetRow(0);
    return;
  }
  // The view already ends at the last row.
  if (RowAttribute(topRow_) == 2 && delta > 0) return;
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  const int oldTop = topRow_, oldRow = row_;
  SetTopRow(std::clamp(topRow_ + delta, 0, RowCount()));
  // The caret keeps its distance from the top row: 3 rows below the old top becomes 3 rows below
  // the new one.
  SetRow(topRow_ + (oldRow - oldTop));
}

namespace {
// The step of a scroll-bar request: lines of one, pages of a window (at least one), the thumb,
// and both ends; 0 for requests that do not scroll.
int ScrollStep(uint16_t code, int trackPos, int pos, int page, int last) {
  switch (code) {
    case sbLineUp:
      return -1;
    case sbLineDown:
      return 1;
    case sbPageUp:
      return std::min(-1, -page);
    case sbPageDown:
      return std::max(1, page);
    case sbThumbPosition:
    case sbThumbTrack:
      return trackPos - pos;
    case sbTop:
      return -pos;
    case sbBottom:
      return last - pos;
    default:
      return 0;
  }
}
}  // namespace

void TEditorModel::VScroll(uint16_t code, int trackPos) {
  // The step keeps the top row in [0, MaxTopRow()]. At top row 5, a page up of 20 becomes -5.
  const int step = std::clamp(ScrollStep(code, trackPos, topRow_, visibleRows_, MaxTopRow()),
                              -topRow_, MaxTopRow() - topRow_);
  if (step == 0) return;
  const int old = topRow_;
  SetTopRow(topRow_ + step);
  // The caret keeps its place in the window.
  if (caret_.LockScroll && topRow_ != old) SetRow(row_ + (topRow_ - old));
}

void TEditorModel::HScroll(uint16_t code, int trackPos) {
  // This is the same right end as the horizontal bar's range in UpdateScrollBars.
  const int right = visibleCols_ / 2 + MaxCol;
  const int step = std::clamp(ScrollStep(code, trackPos, topCol_, visibleCols_, right), -topCol_,
                              right - topCol_);
  if (step != 0) SetTopCol(topCol_ + step);
}

bool TEditorModel::GetWordStop(int& row, int& col, int direction) {
  auto parser = ActiveFountain().CreateParser();
  return FindWordStop(*store_, Rules(), *parser, caret_.TokenEndStop, row, col, direction);
}

bool TEditorModel::KeyDown(uint16_t key, bool shift, bool ctrl, bool repeating) {
  // This is read by SetTopCol, which defers the IME placement while a key repeats.
  keyRepeating_ = repeating;
  if (key == vkDelete) {
    DeleteKey();
    return true;
  }
  if (key < vkPrior || key > vkDown) return false;
  // Shift anchors a selection at the caret before the move if none is there. Without Shift, any
  // selection or hit is removed first.
  if (shift) {
    if (!Selected()) StartSelection();
  } else if (SelectedOrHit()) {
    CleanSelection();
  }
  BeginCaretUpdate();
  ScopeExit end([this] { EndCaretUpdate(); });
  const int count = RowCount();
  switch (key) {
    case vkPrior:
      ScrollPage(-PageStep(repeating));
      break;
    case vkNext:
      ScrollPage(PageStep(repeating));
      break;
    case vkEnd:
      // Ctrl+End goes to the row after the last one, where the column is 0. Otherwise the caret
      // goes to the row's width.
      if (ctrl) SetRow(count);
      SetCol(row_ >= count ? 0 : RowWidth(row_));
      break;
    case vkHome:
      if (ctrl) SetRow(0);
      SetCol(0);
      break;
    case vkLeft:
      if (ctrl) {
        int r = row_, c = col_;
        if (GetWordStop(r, c, -1)) SetRowCol(r, c);
      } else if (col_ > 0) {
        SetCol(col_ - 1);
      } else if (row_ > 0 && (caret_.NextLine || RowAttribute(row_ - 1) == 1)) {
        SetRowCol(row_ - 1, RowWidth(row_ - 1));
      }
      break;
    case vkRight:
      if (ctrl) {
        int r = row_, c = col_;
        if (GetWordStop(r, c, 1)) SetRowCol(r, c);
      } else {
        const int old = col_;
        SetCol(col_ + 1);
        // When SetCol left the column unchanged, the caret is at its row's end. It then moves to
        // the next row's start, unless this row has attribute 2, or NextLine is off and the row's
        // attribute is not 1.
        if (col_ == old && row_ < count && RowAttribute(row_) != 2 &&
            (caret_.NextLine || RowAttribute(row_) == 1))
          SetRowCol(row_ + 1, 0);
      }
      break;
    case vkUp: {
      // While Up repeats with the caret on the top row, the step grows to CaretVerticalAc rows.
      const int step = repeating && row_ == topRow_ ? speed_.CaretVerticalAc : 1;
      if (ctrl) {
        SetTopRow(topRow_ - step);
        // Ctrl scrolls the view, and a caret left below it is moved up by the same step.
        if (row_ >= topRow_ + visibleRows_) SetRow(row_ - step);
      } else if (row_ > 0) {
        SetRow(row_ - step);
      }
      break;
    }
    case vkDown: {
      const int step = repeating && row_ == topRow_ + visibleRows_ - 1 ? speed_.CaretVerticalAc : 1;
      if (ctrl) {
        SetTopRow(topRow_ + step);
        if (row_ < topRow_) SetRow(row_ + step);
      } else if (RowAttribute(row_) != 2) {
        SetRow(row_ + step);
      }
      break;
    }
    default:
      break;
  }
  if (shift) ExtendSelection();
  return true;
}

}  // namespace qx::editor
