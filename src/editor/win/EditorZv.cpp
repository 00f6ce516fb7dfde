#include "editor/win/EditorZv.h"

#include <algorithm>
#include <climits>

#include "editor/win/EditorColors.h"
#include "editor/win/EditorPopupMenu.h"
#include "ui/Canvas.h"

namespace qx::editor {

namespace {

TFontStyles StyleOf(const TZvKeywordColor& c) {
  return static_cast<TFontStyles>((c.Bold ? fsBold : 0) | (c.Italic ? fsItalic : 0) |
                                  (c.Underline ? fsUnderline : 0) |
                                  (c.StrikeOut ? fsStrikeOut : 0));
}

TColor Or(TColor c, TColor fallback) {
  return c == clNone ? fallback : c;
}

// The columns of the row drawn as selected, from the painted runs; empty when none is.
std::pair<int, int> SelectedColumns(const TRowPlan& row) {
  int a = INT_MAX, b = INT_MIN;
  for (const TTextRun& r : row.Runs) {
    if (!r.Selected) continue;
    a = std::min(a, r.Col);
    b = std::max(b, r.EndCol);
  }
  return a < b ? std::pair{a, b} : std::pair{0, 0};
}

}  // namespace

TEditorZv::TEditorZv()
    : TOleddEditor(std::make_unique<TZvEditorModel>()),
      zv_(static_cast<TZvEditorModel&>(TOleddEditor::Model())) {}

void TEditorZv::CreateParams(ui::TCreateParams& params) {
  TOleddEditor::CreateParams(params);
  params.ClassName = L"TEditorZv";
}

std::unique_ptr<TEditorPopupMenu> TEditorZv::CreateEditorPopupMenu() {
  return std::make_unique<TEditorPopupMenu>(*this, true);
}

LRESULT TEditorZv::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDBLCLK && !zv_.ButtonHeld()) {
    const LRESULT result = TOleddEditor::WndProc(msg, wParam, lParam);
    zv_.SelectTokenFromCaret();
    return result;
  }
  return TOleddEditor::WndProc(msg, wParam, lParam);
}

// ---- links under the mouse ----

void TEditorZv::LeftButtonDown(TPoint point, WPARAM keys) {
  pressed_ = true;
  TOleddEditor::LeftButtonDown(point, keys);
  // Taken once the press has had its effect: a press outside the selection lets it go at once,
  // a press inside keeps it until the release.
  selectedAtPress_ = zv_.GetSelLength() > 0;
}

void TEditorZv::MouseMoved(TPoint point, WPARAM keys) {
  TOleddEditor::MouseMoved(point, keys);
  zv_.TrackLink(point);
}

void TEditorZv::LeftButtonUp(TPoint point, WPARAM keys) {
  // A click (pressed and released on the editor) is told once the release is handled, so that
  // whatever the click opens (the shell, its boxes, the messages they pump) finds the button up
  // and the capture let go. The release lets go of a selection the press was made in: the click
  // still counts as one made while text was selected.
  const bool click = pressed_ && zv_.InClient(point);
  pressed_ = false;
  TOleddEditor::LeftButtonUp(point, keys);
  if (click) zv_.ClickLink(selectedAtPress_ || zv_.GetSelLength() > 0);
}

// ---- drawing ----

void TEditorZv::RowsToPaint(int first, int last) {
  firstRow_ = first;
  keywords_ = zv_.KeywordSpans(first, last);
  hits_ = zv_.HitSpans(first, last);
}

void TEditorZv::DoDrawLine(ui::TCanvas& canvas, const TRowPlan& row, const TRect& part,
                           bool selected) {
  TOleddEditor::DoDrawLine(canvas, row, part, selected);
  if (row.Row < 0 || row.Row >= zv_.RowCount()) return;
  const size_t i = static_cast<size_t>(row.Row - firstRow_);
  if (row.Row >= firstRow_ && i < keywords_.size()) DrawKeywords(canvas, row, keywords_[i]);
  if (row.Row >= firstRow_ && i < hits_.size()) DrawHitBars(canvas, row, hits_[i]);
  DrawMarks(canvas, row);
}

void TEditorZv::DrawKeywords(ui::TCanvas& canvas, const TRowPlan& row,
                             const std::vector<TZvSpan>& spans) {
  const TZvKeywordColorList& classes = zv_.KeywordColors();
  const auto [selA, selB] = SelectedColumns(row);
  const TSelectionRange& sel = zv_.SelCols();
  const bool rowSelected =
      zv_.SelectionDrawn() && row.Row >= sel.FirstRow && row.Row <= sel.LastRow;
  for (const TZvSpan& s : spans) {
    if (s.ColorIndex < 0 || s.ColorIndex >= classes.Count()) continue;
    const TZvKeywordColor& c = classes[s.ColorIndex];
    if (s.WholeRow && !c.Transparent && !rowSelected) {
      canvas.FillRect({zv_.LeftMargin(), row.Y, zv_.Width(), row.Y + zv_.FontHeight()},
                      ToUiColor(c.BgColor));
      if (row.EndMark == TEndMark::Ret)
        DrawEndMark(canvas, TEndMark::Ret, row.MarkX, row.Y, row.MarkColor);
    }
    // What lies in the selection keeps the selection's colours.
    for (const auto& [a, b] : ColumnsOutside(s.StartCol, s.EndCol, selA, selB))
      DrawTextColumns(canvas, row, a, b, StyleOf(c), c.FwColor, c.BgColor, c.Transparent);
  }
}

void TEditorZv::DrawHitBars(ui::TCanvas& canvas, const TRowPlan& row,
                            const std::vector<TZvSpan>& spans) {
  const TColor color = Or(zv_.View().Colors().Hit().BkColor(), zv_.FontColor());
  const int left = zv_.LeftMargin(), right = zv_.Width(), bottom = row.Y + row.Height;
  for (const TZvSpan& s : spans) {
    const int x1 = std::max(ColumnX(s.StartCol), left), x2 = std::min(ColumnX(s.EndCol), right);
    if (x2 > x1) canvas.FillRect({x1, bottom - 2, x2, bottom}, ToUiColor(color));
  }
}

void TEditorZv::DrawMarks(ui::TCanvas& canvas, const TRowPlan& row) {
  const std::vector<TZvMarkCell> cells = zv_.MarkCells(row.Row);
  if (cells.empty()) return;
  const int left = zv_.LeftMargin(), cw = zv_.ColWidth(), rh = zv_.RowHeight(), y = row.Y;
  const TEditorZvMarks& marks = zv_.ZvMarks();
  HDC dc = canvas.Handle();
  for (const TZvMarkCell& cell : cells) {
    const int x = ColumnX(cell.Col);
    switch (cell.Kind) {
      case TZvMark::Space: {
        if (x < left) break;
        const int dx = std::max(cw / 10, 1), dy = std::max(rh / 5, 1);
        canvas.SetBrushColor(ToUiColor(Or(marks.SpaceMark.Color(), zv_.FontColor())));
        canvas.FrameRect({x + dx, y + dy, x + cw - dx, y + rh - dy});
        break;
      }
      case TZvMark::WideSpace: {
        // Drawn while either of its two columns is in view.
        if (x < left - cw) break;
        const int dx = std::max(2 * cw / 10, 2), dy = std::max(rh / 5, 2);
        canvas.SetBrushColor(ToUiColor(Or(marks.WideSpaceMark.Color(), zv_.FontColor())));
        canvas.FrameRect({x + dx, y + dy, x + 2 * cw - dx, y + rh - dy});
        break;
      }
      case TZvMark::Tab: {
        if (x < left) break;
        const int m = rh / 2, a = std::max(cw / 3, 4);
        TPenScope pen(dc, Or(marks.TabMark.Color(), zv_.FontColor()));
        Line(dc, x, y + m, x + cw, y + m);
        Line(dc, x + cw, y + m, x + cw - a, y + m - a);
        Line(dc, x + cw, y + m, x + cw - a, y + m + a);
        break;
      }
    }
  }
}

void TEditorZv::RenderRuler(ui::TCanvas& canvas, const TRulerPlan& ruler) {
  TOleddEditor::RenderRuler(canvas, ruler);
  const int end = zv_.RulerEndCol();
  if (end < 0) return;
  const int x = std::max(ColumnX(end), zv_.LeftMargin());
  if (x < ruler.Area.Right)
    canvas.FillRect({x, ruler.Area.Top, ruler.Area.Right, ruler.Area.Bottom},
                    ToUiColor(zv_.Color()));
}

}  // namespace qx::editor
