/*
 * Turns the editor model's state into paint plans made only of plain data. PlanPaint splits an
 * update rectangle into the corner frame, the ruler, the bars and the text rows, and creates one
 * parser that it reuses for every row. PlanRowWith first lays down background fills, split where
 * the selection starts and ends. It then tokenises the row from the store's saved parse state into
 * coloured spans and clips those spans to the visible columns. Each span is cut at the selection
 * edges into runs, and the row's end mark is chosen last; Or replaces each clNone with a fallback
 * colour before it goes into a plan.
 */
#include "editor/EditorPaintPlan.h"

#include <algorithm>
#include <climits>

namespace qx::editor {

namespace {

// Nothing is drawn past column 1000; tokens are read a little further so that the last drawn
// one is read whole.
constexpr int DrawCols = TEditorModel::MaxCol;
constexpr int ParseSlack = 256;

// Every colour in a plan passes through here, so a clNone option means "use the editor's colour"
// and never reaches the window.
TColor Or(TColor c, TColor fallback) {
  return c == clNone ? fallback : c;
}

// A half-open range of expanded columns [A, B) that shares one token's colours and style; Own is
// set only when the token's colour has a background of its own.
struct Span {
  int A, B;
  TColor Fg, Bk;
  TFontStyles Style;
  bool Own;  // a background of its own
};

// The parser is passed in so that a whole paint can reuse one parser; NewData restarts it for each
// row from that row's stored parse state.
TRowPlan PlanRowWith(TEditorModel& m, int row, TFountainParser& parser) {
  TRowPlan p;
  p.Row = row;
  // Rows are stacked from the top margin: with TopMargin 20, TopRow 10 and RowHeight 16, row 13
  // starts at 20 + 3 * 16 = 68.
  p.Y = m.TopMargin() + (row - m.TopRow()) * m.RowHeight();
  // The band is the font's height plus the Underline field of the margin options, so it grows by
  // one pixel while the caret-row underline is shown.
  p.Height = m.FontHeight() + m.Margin().Underline;
  const int left = m.LeftMargin(), width = m.Width(), cw = m.ColWidth();
  // This is the pixel of column 0 after horizontal scrolling, so it lies left of the text area
  // whenever the view is scrolled right.
  const int x0 = left - m.HorzOffset();
  const TColor background = m.Color(), fontColor = m.FontColor();
  const TEditorMarks& marks = m.Marks();
  const int count = m.RowCount();
  // A row outside the text gets only a background fill. Only the row exactly at the row count can
  // carry "[EOF]", and only when the last row's attribute is not 2; an attribute-2 last row gets
  // the Eof end mark after its characters instead.
  if (row < 0 || row >= count) {
    p.Fills.push_back({left, width, background});
    if (marks.EofMark.Visible() && row == count && (count == 0 || m.RowAttribute(count - 1) != 2)) {
      p.EofText = true;
      p.MarkX = x0;
      p.MarkColor = Or(marks.EofMark.Color(), fontColor);
    }
    return p;
  }
  TEditorScreenStrings& store = m.Store();
  // This runs before RowParseState(row) is read further down, because the parser needs this row's
  // stored starting state.
  store.ParseUpTo(row);
  bool whole = true;
  // The expansion stops past DrawCols + ParseSlack; `whole` tells the cut test further down
  // whether the row's expanded text ended within that limit.
  const std::string s = m.ExpandTab(m.RowText(row), DrawCols + ParseSlack, &whole);
  const int length = static_cast<int>(s.size());
  // The drawn columns are the caret's cells: a character starting at column 999 is drawn whole.
  const std::string cells = m.AttributeString(row);
  const int drawEnd = static_cast<int>(cells.size());
  // A cell marked '5' is treated as the trailing column of a character: the selection edges and
  // the visible bounds step off it so that no character is split.
  auto isTrailCol = [&](int c) { return Cell(cells, c) == '5'; };
  const int attr = m.RowAttribute(row);

  // The selected columns of this row; INT_MAX: to the window's right edge.
  int selA = 0, selB = 0;
  const bool hit = m.SelectionState() == TSelectionState::Hit;
  const TSelectionRange& sel = m.SelCols();
  if (m.SelectionDrawn() && row >= sel.FirstRow && row <= sel.LastRow) {
    // In box mode every row uses the same columns, capped at the row's length and moved right off
    // trailing cells. For example, Start 10 and End 14 on a 6-column row both become 6, so nothing
    // is selected on that row.
    if (m.SelectionMode() == TSelectionMode::Box) {
      selA = std::min(sel.Start, length);
      selB = std::min(sel.End, length);
      if (isTrailCol(selA)) ++selA;
      if (isTrailCol(selB)) ++selB;
    } else {
      // In stream mode the first row starts at Start and the other rows start at 0. Every row
      // before the last runs to INT_MAX, so the selected fill reaches the right edge past the
      // text.
      selA = row == sel.FirstRow ? sel.Start : 0;
      selB = row == sel.LastRow ? sel.End : INT_MAX;
    }
  }
  // A search hit uses the Hit colours and any other selection uses the Select colours.
  TFountainColor& selColor = hit ? m.View().Colors().Hit() : m.View().Colors().Select();
  // Unset selection colours swap the plain ones: the background falls back to the font colour and
  // the text falls back to the background colour.
  const TColor selBk = Or(selColor.BkColor(), fontColor), selFg = Or(selColor.Color(), background);
  // Columns map to pixels that are kept inside [left, width]. For example, with left 40, cw 8 and
  // x0 24, column 1 gives 32, which is clamped to 40; INT_MAX gives width.
  auto xOf = [&](int col) {
    if (col == INT_MAX) return width;
    return std::clamp(x0 + col * cw, left, std::max(left, width));
  };
  const bool anySelected = selB > selA;
  // There are up to three fills, for before, inside and after the selection, and empty ones are
  // dropped. With selA 0 the first fill has X1 == X2, so only two fills remain.
  if (anySelected) {
    for (const TFill& f :
         {TFill{left, xOf(selA), background}, TFill{xOf(selA), xOf(selB), selBk, true},
          TFill{xOf(selB), width, background}})
      if (f.X2 > f.X1) p.Fills.push_back(f);
  } else {
    p.Fills.push_back({left, width, background});
  }

  // Tokens and the default colour between them, over every column the window shows even in
  // part. A character cut by either edge is drawn whole and clipped: a lone byte of it would
  // be drawn as a character of its own.
  int visA = m.TopCol();
  // visA moves back onto the lead column of a character that the left edge cuts, so that character
  // is drawn whole and then clipped.
  if (isTrailCol(visA)) --visA;
  // The column count is rounded up so that a partly shown column is included. For example, width
  // 400, left 40 and cw 8 give (360 + 7) / 8 = 45 columns, capped at drawEnd.
  int visB = std::min(drawEnd, m.TopCol() + std::max(0, width - left + cw - 1) / cw);
  if (isTrailCol(visB)) ++visB;
  std::vector<Span> spans;
  if (visA < visB) {
    std::string buffer = s;
    // With word wrap on, a wrapped row (attribute 1) is parsed together with the next row's text,
    // so a token that crosses the wrap gets the same colour on both rows. Only the first `length`
    // bytes become spans.
    if (m.WordWrap() && attr == 1 && row + 1 < count)
      buffer += m.ExpandTab(m.RowText(row + 1), ParseSlack);
    parser.NewData(buffer, store.RowParseState(row));
    const TFontStyles fontStyle = m.FontStyle();
    int at = 0;
    auto plain = [&](int a, int b) {
      if (b > a) spans.push_back({a, b, fontColor, background, fontStyle, false});
    };
    // Tokens that end before visA only move `at` forward. The gaps between tokens become plain
    // spans, and the loop stops at the first token that starts at or past the row's end or visB.
    while (parser.NextToken() != toEof) {
      const int start = parser.SourcePos();
      if (start >= length || start >= visB) break;
      const int end = std::min(start + parser.TokenLength(), length);
      if (end <= visA) {
        at = end;
        continue;
      }
      plain(at, start);
      // A token with no colour is drawn in the font's colour and style over the background.
      const TFountainColor* c = parser.TokenToColor();
      spans.push_back({start, end, c ? Or(c->Color(), fontColor) : fontColor,
                       c ? Or(c->BkColor(), background) : background, c ? c->Style() : fontStyle,
                       c && c->BkColor() != clNone});
      at = end;
    }
    // Whatever follows the last token, up to the end of the drawn cells, is drawn in the default
    // colours.
    plain(at, drawEnd);
  }
  const bool italic = m.ItalicMode();
  for (const Span& sp : spans) {
    const int a = std::max(sp.A, visA), b = std::min(sp.B, visB);
    if (a >= b) continue;
    // Split where the selection begins and ends.
    const int cuts[] = {a, std::clamp(selA, a, b), std::clamp(selB == INT_MAX ? b : selB, a, b), b};
    for (int k = 0; k < 3; ++k) {
      if (cuts[k + 1] <= cuts[k]) continue;
      TTextRun r;
      r.Col = cuts[k];
      r.EndCol = cuts[k + 1];
      r.X = x0 + r.Col * cw;
      r.EndX = x0 + r.EndCol * cw;
      r.Text = s.substr(static_cast<size_t>(r.Col), static_cast<size_t>(r.EndCol - r.Col));
      r.Selected = k == 1;
      r.Color = r.Selected ? selFg : sp.Fg;
      r.BkColor = r.Selected ? selBk : sp.Bk;
      r.Style = sp.Style;
      // In italic mode a run fills its own background only if it is unselected and its token has
      // its own background.
      r.Transparent = italic && (r.Selected || !sp.Own);
      p.Runs.push_back(std::move(r));
    }
  }

  // The mark after the row's last character.
  const int limit = left + cw * DrawCols - m.HorzOffset();
  int markX = std::min(x0 + length * cw, limit);
  // When the caret cells run past DrawCols, which happens when a character starting at column 999
  // is drawn whole, the mark moves one cell beyond the limit.
  if (drawEnd > DrawCols) markX = limit + cw;
  // A row counts as cut when it is longer than DrawCols and either its expansion stopped early or
  // the mark could not sit right after its last character; such a row can only show the Hide mark.
  const bool cut = length > DrawCols && (!whole || markX < x0 + length * cw);
  if (markX < width && markX >= left) {
    if (cut) {
      if (marks.HideMark.Visible()) p.EndMark = TEndMark::Hide;
    } else if (marks.EofMark.Visible() && row == count - 1 && attr == 2) {
      p.EndMark = TEndMark::Eof;
    } else if (marks.RetMark.Visible() && attr == 0) {
      p.EndMark = TEndMark::Ret;
    } else if (marks.WrapMark.Visible() && attr == 1) {
      p.EndMark = TEndMark::Wrap;
    }
  }
  if (p.EndMark != TEndMark::None) {
    p.MarkX = markX;
    const TEditorMark& mark = p.EndMark == TEndMark::Hide  ? marks.HideMark
                              : p.EndMark == TEndMark::Eof ? marks.EofMark
                              : p.EndMark == TEndMark::Ret ? marks.RetMark
                                                           : marks.WrapMark;
    // Only a Ret, Wrap or Hide mark that lies inside the selected fill takes the selected text
    // colour; the Eof mark never does.
    p.MarkSelected =
        p.EndMark != TEndMark::Eof && anySelected && markX >= xOf(selA) && markX < xOf(selB);
    p.MarkColor = p.MarkSelected ? selFg : Or(mark.Color(), fontColor);
  }
  return p;
}

// Pads the number on the left to `digits` characters with '0' or ' ', and keeps longer numbers
// whole. For example, 7 with 4 digits and zero lead gives "0007", while 12345 stays "12345".
std::string Number(int64_t value, int digits, bool zeroLead) {
  std::string n = std::to_string(value);
  if (static_cast<int>(n.size()) < digits)
    n.insert(0, static_cast<size_t>(digits) - n.size(), zeroLead ? '0' : ' ');
  return n;
}

}  // namespace

// Creates a parser for this single row; PlanPaint instead shares one parser across all the rows it
// plans.
TRowPlan PlanRow(TEditorModel& model, int row) {
  auto parser = model.ActiveFountain().CreateParser();
  return PlanRowWith(model, row, *parser);
}

TBarsPlan PlanBars(TEditorModel& m, int firstRow, int lastRow) {
  TBarsPlan b;
  const TEditorLeftbar& lb = m.Leftbar();
  const TEditorImagebar& ib = m.Imagebar();
  const int ibw = m.ImagebarWidth(), lbw = m.LeftbarWidth();
  // The image bar takes the left bar's background only while the left bar is visible and has a
  // colour; otherwise it uses the editor's colour.
  b.Imagebar = {0, ibw, lb.Visible() && lb.BkColor() != clNone ? lb.BkColor() : m.Color()};
  b.Leftbar = {ibw, ibw + lbw, Or(lb.BkColor(), m.Color())};
  b.NumberColor = Or(lb.Color(), m.FontColor());
  if (lb.Visible()) {
    b.LeftbarEdge = true;
    b.EdgeX = ibw + lbw - 2;
    // Without the raised edge, the edge pixels are drawn in the bar's background and number
    // colours.
    if (!lb.Edge()) {
      b.EdgeLight = b.Leftbar.Color;
      b.EdgeDark = b.NumberColor;
    }
  }
  const int count = m.RowCount();
  const bool numbers = lb.Visible() && lb.ShowNumber();
  const bool byLine = lb.ShowNumberMode() == TEditorShowNumberMode::nmLine;
  const int base = lb.ZeroBase() ? 0 : 1;
  // In line mode the counter starts at the line of the first planned row, with that row clamped
  // into 0..count.
  int line = byLine ? m.RowToLine(std::clamp(firstRow, 0, count)) : 0;
  for (int r = firstRow; r <= lastRow; ++r) {
    TBarRow row;
    row.Row = r;
    row.Y = m.TopMargin() + (r - m.TopRow()) * m.RowHeight();
    row.Height = m.RowHeight();
    const uint16_t marks = r >= 0 && r < count ? m.Store().GetRowMarks(r) : 0;
    // Bits 0 to 9 are row-mark digits and bits 10 to 15 are image marks 0 to 5; the Image < 0 test
    // keeps the lowest set bit of each group. For example, marks 0x0408 give digit 3 and image 0.
    for (int n = 0; n < 16; ++n) {
      if (!(marks & (1u << n))) continue;
      if (n < 10 && row.Digit.Image < 0) row.Digit = {n, ib.LeftMargin(), row.Y + 2};
      if (n >= 10 && row.Mark.Image < 0)
        row.Mark = {n - 10, ib.LeftMargin() + ib.DigitWidth(), row.Y + 2};
    }
    if (numbers && r >= 0) {
      // The empty line after a final line break is numbered; so is an empty text's first row.
      const bool afterLast = r == count && (count == 0 || m.RowAttribute(count - 1) != 2);
      if (!byLine) {
        if (r < count || afterLast)
          row.Number = Number(int64_t{r} + base, m.LeftbarDigits(), lb.ZeroLead());
      } else if (r < count || afterLast) {
        // In line mode only rows that begin a line are numbered: row 0, and any row whose previous
        // row has attribute 0.
        if (r == 0 || m.RowAttribute(r - 1) == 0)
          row.Number = Number(int64_t{line} + base, m.LeftbarDigits(), lb.ZeroLead());
      }
      row.NumberX = ibw + lb.LeftMargin();
    }
    // The line counter moves on after each text row that ends a line. With word wrap off, every
    // row ends a line.
    if (byLine && r >= 0 && r < count && (!m.WordWrap() || m.RowAttribute(r) == 0)) ++line;
    b.Rows.push_back(std::move(row));
  }
  return b;
}

TRulerPlan PlanRuler(TEditorModel& m) {
  TRulerPlan p;
  const TEditorRuler& ruler = m.Ruler();
  if (!ruler.Visible()) return p;
  p.Visible = true;
  const int left = m.LeftMargin(), cw = m.ColWidth(), h = m.RulerHeight(), top = m.TopCol();
  p.Area = {left, 0, m.Width(), h};
  p.BkColor = Or(ruler.BkColor(), m.Color());
  p.Color = Or(ruler.Color(), m.FontColor());
  p.MarkColor = Or(ruler.MarkColor(), m.FontColor());
  p.Edge = ruler.Edge();
  // The edge line sits one pixel higher when the raised 2-pixel edge is drawn.
  p.EdgeY = ruler.Edge() ? h - 2 : h - 1;
  const int range = ruler.GaugeRange();
  // VisibleCols + 1 covers a partly shown last column, and no tick goes past MaxCol.
  const int lastCol = std::min(TEditorModel::MaxCol, top + m.VisibleCols() + 1);
  for (int col = top; col <= lastCol; ++col) {
    const int i = col % range;
    // Ticks at multiples of the range span the full height, the half-range tick starts at 3 and
    // all others start at 6. With range 10, column 20 is full, 25 starts at 3 and 23 starts at 6.
    p.Ticks.push_back({left + (col - top) * cw, i == 0 ? 0 : i == range / 2 ? 3 : 6, h - 1});
  }
  // Numbers from the gauge column at or before the first visible one; none after 1000.
  for (int n = top / range * range; n <= lastCol; n += range)
    p.Numbers.push_back({left + (n - top) * cw + 1, std::to_string(n)});
  const int col = m.Col();
  // The caret column is marked only while it lies between TopCol and the last visible column.
  if (col >= top && col <= top + m.VisibleCols()) {
    const int x = left + (col - top) * cw + 1;
    p.Mark = {x, 0, x + cw - 1, h - 1};
  }
  return p;
}

// Areas and Fills are pushed in pairs, so entry i of one belongs to entry i of the other. The
// corner fill comes first, and the edge strips are painted over it.
TFramePlan PlanFrame(TEditorModel& m) {
  TFramePlan f;
  const int left = m.LeftMargin(), top = m.TopMargin();
  const int bars = m.ImagebarWidth() + m.LeftbarWidth();
  f.Areas.push_back({0, 0, left, top});
  f.Fills.push_back({0, left, m.Color()});
  const TEditorLeftbar& lb = m.Leftbar();
  if (lb.Visible() && lb.Edge()) {
    f.Areas.push_back({0, 0, bars, top});
    f.Fills.push_back({0, bars, Or(lb.BkColor(), m.Color())});
    f.LeftbarEdge = true;
    f.LeftbarEdgeX = bars - 2;
  }
  const TEditorRuler& ruler = m.Ruler();
  if (ruler.Visible() && ruler.Edge()) {
    const int x = f.LeftbarEdge ? bars : 0;
    f.Areas.push_back({x, 0, left, m.RulerHeight()});
    f.Fills.push_back({x, left, Or(ruler.BkColor(), m.Color())});
    f.RulerEdge = true;
    f.RulerEdgeX = x - 1;
    f.RulerEdgeY = m.RulerHeight() - 2;
  }
  return f;
}

TPaintPlan PlanPaint(TEditorModel& m, const TRect& update) {
  TPaintPlan p;
  // The row height is kept at 1 or more so that the divisions below cannot divide by zero.
  const int left = m.LeftMargin(), top = m.TopMargin(), rh = std::max(m.RowHeight(), 1);
  // The frame is planned only when the update reaches the top-left corner.
  if (update.Left < left && update.Top < top) p.Frame = PlanFrame(m);
  if (update.Top < m.RulerHeight() && update.Right > left) p.Ruler = PlanRuler(m);
  if (update.Bottom > top) {
    // For example, top 20, rh 16, update.Top 50 and TopRow 0 give first row (50 - 20) / 16 = 1.
    const int first = (std::max(update.Top, top) - top) / rh + m.TopRow();
    // The last row is rounded up to include a partly covered row. For example, Bottom 100 gives
    // (80 + 15) / 16 - 1 = 4, the row that covers pixels 84 to 100.
    const int last = (update.Bottom - top + rh - 1) / rh - 1 + m.TopRow();
    if (update.Left < left) p.Bars = PlanBars(m, first, last);
    if (update.Right > left) {
      auto parser = m.ActiveFountain().CreateParser();
      // One parser serves every row, since PlanRowWith resets it per row.
      for (int r = first; r <= last; ++r) p.Rows.push_back(PlanRowWith(m, r, *parser));
    }
  }
  // The underline is planned whenever it is shown, whatever the update rectangle.
  if (m.UnderlineShown()) {
    p.UnderlineY = m.UnderlineY(m.Row());
    p.UnderlineX1 = left;
    p.UnderlineX2 = m.Width();
    p.UnderlineColor = Or(m.Marks().Underline.Color(), m.FontColor());
  }
  return p;
}

}  // namespace qx::editor
