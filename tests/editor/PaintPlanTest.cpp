// What the model tells the window to draw: rows with their colours, selections and marks, the
// bars and the ruler.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "editor/EditorPaintPlan.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
// X(col) is a text column's left edge, as the runs' X values show: X(2) = 31 + 2 * 8 = 47 and X(5)
// = 71. Fills in these tests end at 800.
constexpr int kLeft = 31, kCw = 8;
int X(int col) {
  return kLeft + col * kCw;
}
// Brackets each run's text, e.g. "[ab][cdef]", for comparison and failure messages.
std::string Texts(const TRowPlan& p) {
  std::string s;
  for (const auto& r : p.Runs) s += "[" + r.Text + "]";
  return s;
}
}  // namespace

TEST(PaintPlan, ARowIsItsExpandedTextInTheDefaultColours) {
  ModelFixture f("a\tb\r\n");
  f.model.SetFont(clNavy, 0);
  const TRowPlan p = PlanRow(f.model, 0);
  EXPECT_EQ(p.Y, 2);
  EXPECT_EQ(p.Height, 16);
  ASSERT_EQ(p.Fills.size(), 1u);
  EXPECT_EQ(p.Fills[0], (TFill{kLeft, 800, clWhite}));
  std::string text;
  for (const auto& r : p.Runs) {
    text += r.Text;
    EXPECT_EQ(r.Color, clNavy);
    EXPECT_EQ(r.BkColor, clWhite);
    EXPECT_FALSE(r.Selected);
    EXPECT_EQ(r.X, X(r.Col));
  }
  // The TAB expands from column 1 to the stop at 8, giving 'a', seven spaces and 'b'.
  EXPECT_EQ(text, "a       b");
  EXPECT_EQ(p.EndMark, TEndMark::None);  // marks are hidden by default
}

TEST(PaintPlan, TokensTakeTheirSchemeColours) {
  ModelFixture f("x = 1; // note\r\n");
  f.model.View().SetCommenter("//");
  f.model.View().Colors().Comment().SetColor(clRed);
  f.model.View().Colors().Comment().SetStyle(fsBold);
  f.model.View().Colors().Int().SetBkColor(clSilver);
  const TRowPlan p = PlanRow(f.model, 0);
  bool comment = false, number = false;
  for (const auto& r : p.Runs) {
    if (r.Text == "// note") {
      comment = true;
      EXPECT_EQ(r.Color, clRed);
      EXPECT_EQ(r.Style, fsBold);
      // The comment takes its colour and style but has no background set, so it stays on white;
      // the number keeps black text on silver.
      EXPECT_EQ(r.BkColor, clWhite);
    }
    if (r.Text == "1") {
      number = true;
      EXPECT_EQ(r.BkColor, clSilver);
      EXPECT_EQ(r.Color, clBlack);
    }
  }
  EXPECT_TRUE(comment) << Texts(p);
  EXPECT_TRUE(number) << Texts(p);
}

TEST(PaintPlan, AStreamSelectionFillsToTheRightEdgeOnAllButItsLastRow) {
  ModelFixture f("abcdef\r\nghij\r\nklmn\r\n");
  // Selection colours of clNone give inverted video.
  f.model.View().Colors().Select().SetBkColor(clNone);
  f.model.View().Colors().Select().SetColor(clNone);
  f.model.SetRowCol(0, 2);
  f.model.StartSelection();
  f.model.SetRowCol(2, 3);
  f.model.ExtendSelection();
  // The selection runs from (0,2) to (2,3). Row 0 is white up to X(2) = 47 and selected to 800,
  // row 1 is selected across, and row 2 is selected up to X(3) = 55. The last TFill field marks a
  // selected fill, and clNone colours give white text on black.
  struct Case {
    int row;
    std::vector<TFill> fills;
    const char* runs;
  } cases[] = {
      {0, {{kLeft, X(2), clWhite}, {X(2), 800, clBlack, true}}, "[ab][cdef]"},
      {1, {{kLeft, 800, clBlack, true}}, "[ghij]"},
      {2, {{kLeft, X(3), clBlack, true}, {X(3), 800, clWhite}}, "[klm][n]"},
  };
  for (const auto& c : cases) {
    const TRowPlan p = PlanRow(f.model, c.row);
    EXPECT_EQ(p.Fills, c.fills) << c.row;
    EXPECT_EQ(Texts(p), c.runs) << c.row;
    for (const auto& r : p.Runs) {
      EXPECT_EQ(r.Color, r.Selected ? clWhite : clBlack) << c.row << r.Text;
      EXPECT_EQ(r.BkColor, r.Selected ? clBlack : clWhite) << c.row << r.Text;
    }
  }
  // With colours of its own the selection uses them.
  f.model.View().Colors().Select().SetBkColor(clSilver);
  EXPECT_EQ(PlanRow(f.model, 1).Fills[0].Color, clSilver);
}

TEST(PaintPlan, ABoxStopsAtTheRowsTextAndTakesWholeCharacters) {
  ModelFixture f("ab\r\nx\x82\xa0yz\r\nabcdefgh\r\n");
  f.model.View().Colors().Select().SetBkColor(clBlack);
  f.model.ToggleBoxSelectionMode(true);
  f.model.SetRowCol(0, 2);
  f.model.StartSelection();
  f.model.SetRowCol(2, 5);
  f.model.ExtendSelection();
  // The box spans columns 2 to 5. In row 1, kA covers columns 1 and 2, so the box starts at 3
  // rather than split it. Row 0's "ab" ends at column 2, before the box.
  struct Case {
    int row;
    std::vector<TFill> fills;
  } cases[] = {
      {0, {{kLeft, 800, clWhite}}},  // the row ends before the box
      {1, {{kLeft, X(3), clWhite}, {X(3), X(5), clBlack, true}, {X(5), 800, clWhite}}},
      {2, {{kLeft, X(2), clWhite}, {X(2), X(5), clBlack, true}, {X(5), 800, clWhite}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlanRow(f.model, c.row).Fills, c.fills) << c.row;
}

TEST(PaintPlan, EndMarks) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText(std::string(25, 'a') + "\r\nend");
  for (TEditorMark* m : {&f.model.Marks().EofMark, &f.model.Marks().RetMark,
                         &f.model.Marks().WrapMark, &f.model.Marks().HideMark})
    m->SetVisible(true);
  f.model.Marks().RetMark.SetColor(clRed);
  struct Case {
    int row;
    TEndMark mark;
    int x;
    bool eofText;
  } cases[] = {
      {0, TEndMark::Wrap, X(20), false},
      {1, TEndMark::Ret, X(5), false},
      {2, TEndMark::Eof, X(3), false},  // the last row without a line break
      {3, TEndMark::None, 0, false},    // nothing after it
  };
  // The 25 'a' wrap into row 0 of twenty bytes, with a wrap mark at X(20), and row 1 of five
  // bytes, with a line break mark at X(5). "end" has no break, so the EOF mark sits at X(3).
  for (const auto& c : cases) {
    const TRowPlan p = PlanRow(f.model, c.row);
    EXPECT_EQ(p.EndMark, c.mark) << c.row;
    if (c.mark != TEndMark::None) {
      EXPECT_EQ(p.MarkX, c.x) << c.row;
    }
    EXPECT_EQ(p.EofText, c.eofText) << c.row;
  }
  EXPECT_EQ(PlanRow(f.model, 1).MarkColor, clRed);
  // A text ending with a line break shows "[EOF]" on the row after it; so does an empty text.
  f.model.Lines().SetText("ab\r\n");
  EXPECT_TRUE(PlanRow(f.model, 1).EofText);
  f.model.Lines().SetText("");
  EXPECT_TRUE(PlanRow(f.model, 0).EofText);
  // A selected line break takes the selection's text colour.
  f.model.Lines().SetText("ab\r\ncd\r\n");
  // Offsets 1 to 5 of "ab\r\ncd\r\n" cover "b", the line break and "c", so row 0's break mark is
  // selected.
  f.model.SetSel(1, 5);
  const TRowPlan sel = PlanRow(f.model, 0);
  EXPECT_TRUE(sel.MarkSelected);
  EXPECT_EQ(sel.MarkColor, clWhite);
}

TEST(PaintPlan, RowsWiderThanAThousandColumnsAreCut) {
  ModelFixture f(std::string(1200, 'a') + "\r\n" + std::string(999, 'b') + "\x82\xa0\r\n");
  f.model.Marks().HideMark.SetVisible(true);
  f.model.Marks().RetMark.SetVisible(true);
  f.model.SetCol(1000);  // scrolls the view to the row's end
  const TRowPlan cut = PlanRow(f.model, 0);
  ASSERT_FALSE(cut.Runs.empty());
  // Row 0 has 1200 bytes but is cut at column 1000, and the hide mark takes the place of the line
  // break mark.
  EXPECT_EQ(cut.Runs.back().EndCol, 1000);
  EXPECT_EQ(cut.EndMark, TEndMark::Hide);
  // A character starting at column 999 is drawn whole and the row is not cut.
  const TRowPlan whole = PlanRow(f.model, 1);
  // kA at columns 999 and 1000 ends at 1001, and the row keeps its line break mark.
  EXPECT_EQ(whole.Runs.back().EndCol, 1001);
  EXPECT_EQ(whole.EndMark, TEndMark::Ret);
}

TEST(PaintPlan, OnlyVisibleColumnsAreDrawnAndACutCharacterIsDrawnWhole) {
  ModelFixture f("a\x82\xa0" + std::string(300, 'c') + "\r\n");
  f.window.focused = false;
  f.model.SetTopCol(2);  // the view starts on the character's second byte
  const TRowPlan p = PlanRow(f.model, 0);
  ASSERT_FALSE(p.Runs.empty());
  EXPECT_EQ(p.Runs.front().Col, 1);
  // Column 2 is kA's second byte, so the first run starts at its first byte, column 1, one column
  // left of the text area.
  EXPECT_EQ(p.Runs.front().X, kLeft - kCw);
  // To the last column the window shows, even in part.
  const int shown = 2 + (800 - kLeft + kCw - 1) / kCw;
  EXPECT_EQ(p.Runs.back().EndCol, shown);
  // A character the right edge cuts is drawn whole: its two bytes, never its first alone.
  for (int lead : {shown - 1, shown - 2}) {
    ModelFixture g("a" + std::string(static_cast<size_t>(lead - 1), 'c') +
                   "\x82\xa0"
                   "cc\r\n");
    g.window.focused = false;
    g.model.SetTopCol(2);
    const TRowPlan q = PlanRow(g.model, 0);
    ASSERT_FALSE(q.Runs.empty());
    // For lead 98, kA covers columns 98 and 99 and is cut, so the run ends at 100. For lead 97 it
    // covers 97 and 98 and fits, so the run ends at shown, 99.
    EXPECT_EQ(q.Runs.back().EndCol, lead == shown - 1 ? shown + 1 : shown) << lead;
  }
}

TEST(PaintPlan, ItalicTextIsDrawnWithoutFillingUnlessItHasABackground) {
  ModelFixture f("x = 1\r\n");
  f.model.View().Colors().Int().SetBkColor(clSilver);
  f.model.View().Colors().Ank().SetStyle(fsItalic);
  ASSERT_TRUE(f.model.ItalicMode());
  // Every run is transparent except "1", the only run with a background of its own.
  for (const auto& r : PlanRow(f.model, 0).Runs) EXPECT_EQ(r.Transparent, r.Text != "1") << r.Text;
}

TEST(PaintPlan, TheUnderlineIsDrawnUnlessASelectionIsShown) {
  ModelFixture f("abc\r\ndef\r\n");
  f.model.Marks().Underline.SetVisible(true);
  f.model.Marks().Underline.SetColor(clRed);
  f.model.SetRow(1);
  TPaintPlan p = PlanPaint(f.model, {0, 0, 800, 400});
  // Row 1 starts at 2 + 17 = 19, and the underline lies 16 pixels below that, on the row's extra
  // pixel.
  EXPECT_EQ(p.UnderlineY, 2 + 17 + 16);  // rows are one pixel taller with the underline
  EXPECT_EQ(p.UnderlineColor, clRed);
  EXPECT_EQ(p.Rows.front().Height, 17);
  f.Key(vkRight, true);
  EXPECT_EQ(PlanPaint(f.model, {0, 0, 800, 400}).UnderlineY, -1);
}

TEST(PaintPlan, AnUpdateRectangleGivesTheRowsItTouches) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "row\r\n";
  ModelFixture f(text);
  // Rows are 16 high from y = 2, so row 3 spans 50 to 66 and row 5 spans 82 to 98. The rectangle
  // from 55 to 83 therefore touches rows 3, 4 and 5.
  const TPaintPlan p = PlanPaint(f.model, {100, 2 + 16 * 3 + 5, 200, 2 + 16 * 5 + 1});
  ASSERT_EQ(p.Rows.size(), 3u);
  EXPECT_EQ(p.Rows.front().Row, 3);
  EXPECT_EQ(p.Rows.back().Row, 5);
  EXPECT_TRUE(p.Bars.Rows.empty());  // left of the text area nothing was asked for
  EXPECT_FALSE(p.Ruler.Visible);
}

TEST(PaintPlan, LineNumbersAndMarkImages) {
  ModelFixture f;
  f.model.Leftbar().SetVisible(true);
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText("a\r\n" + std::string(45, 'x') + "\r\nb\r\n");
  f.model.SetRowMarks(1, (1 << 7) | (1 << 3) | (1 << 11));
  // At wrap 20 the 45 'x' fill rows 1 to 3, so rows 0 to 5 hold four lines plus the empty one
  // after the last break. Row 6 is past the text and gets no number, and nmLine numbers only each
  // line's first row.
  struct Case {
    TEditorShowNumberMode mode;
    bool zeroBase, zeroLead;
    std::vector<std::string> numbers;  // rows 0..6
  } cases[] = {
      {TEditorShowNumberMode::nmRow,
       false,
       false,
       {"   1", "   2", "   3", "   4", "   5", "   6", ""}},
      {TEditorShowNumberMode::nmRow,
       true,
       true,
       {"0000", "0001", "0002", "0003", "0004", "0005", ""}},
      {TEditorShowNumberMode::nmLine, false, false, {"   1", "   2", "", "", "   3", "   4", ""}},
  };
  for (const auto& c : cases) {
    f.model.Leftbar().SetShowNumberMode(c.mode);
    f.model.Leftbar().SetZeroBase(c.zeroBase);
    f.model.Leftbar().SetZeroLead(c.zeroLead);
    const TBarsPlan b = PlanBars(f.model, 0, 6);
    std::vector<std::string> numbers;
    for (const auto& r : b.Rows) numbers.push_back(r.Number);
    EXPECT_EQ(numbers, c.numbers) << static_cast<int>(c.mode) << c.zeroBase;
  }
  const TBarsPlan b = PlanBars(f.model, 1, 1);
  EXPECT_EQ(b.Rows[0].Digit.Image, 3);  // the lowest mark only
  EXPECT_EQ(b.Rows[0].Mark.Image, 1);
  EXPECT_EQ(b.Rows[0].Mark.X, 2 + 8);
  EXPECT_EQ(b.Rows[0].Digit.Y, b.Rows[0].Y + 2);
  EXPECT_EQ(b.Rows[0].NumberX, 12 + 8);
  EXPECT_EQ(b.LeftbarEdge, true);
  EXPECT_EQ(b.EdgeX, 12 + f.model.LeftbarWidth() - 2);
  // An empty text still numbers its first row.
  f.model.Lines().SetText("");
  f.model.Leftbar().SetZeroLead(false);
  EXPECT_EQ(PlanBars(f.model, 0, 0).Rows[0].Number, "   1");
}

TEST(PaintPlan, TheNumberColumnGrowsWithTheNumberOfTheLineAfterTheLastBreak) {
  ModelFixture f;
  f.model.Leftbar().SetVisible(true);
  std::string text;
  for (int i = 0; i < 9999; ++i) text += "x\r\n";
  f.model.Lines().SetText(text);
  // 9 999 lines ending with a line break number the empty line after them 10 000.
  EXPECT_EQ(f.model.LeftbarDigits(), 5);
  const int width = f.model.LeftbarWidth();
  EXPECT_EQ(width, 8 + 5 * 8 + 4 + 2);
  f.model.SetRow(9999);
  f.Type("\b");  // the last line break goes: 9 999 is the largest number
  EXPECT_EQ(f.model.LeftbarDigits(), 4);
  // Dropping to four digits narrows the bar by 8, the width of one digit.
  EXPECT_EQ(f.model.LeftbarWidth(), width - 8);
  EXPECT_EQ(f.model.LeftMargin(), 19 + 12 + width - 8);
}

TEST(PaintPlan, RulerTicksNumbersAndTheCaretMark) {
  ModelFixture f(std::string(1100, 'x'));
  f.model.Ruler().SetVisible(true);
  const TRulerPlan r = PlanRuler(f.model);
  ASSERT_TRUE(r.Visible);
  EXPECT_EQ(r.Area, (TRect{kLeft, 0, 800, 11}));
  // At gauge 10, tick 0 runs from 0, tick 5 starts at 3 and tick 7 at 6. Numbers come every 10
  // columns, one pixel right of their tick. The mark covers the caret's column 0.
  EXPECT_EQ(r.Ticks[0], (TRulerTick{kLeft, 0, 10}));
  EXPECT_EQ(r.Ticks[5], (TRulerTick{X(5), 3, 10}));
  EXPECT_EQ(r.Ticks[7], (TRulerTick{X(7), 6, 10}));
  ASSERT_GE(r.Numbers.size(), 2u);
  EXPECT_EQ(r.Numbers[0].Text, "0");
  EXPECT_EQ(r.Numbers[1].Text, "10");
  EXPECT_EQ(r.Numbers[1].X, X(10) + 1);
  EXPECT_EQ(r.Mark, (TRect{kLeft + 1, 0, kLeft + 8, 10}));
  EXPECT_EQ(r.EdgeY, 9);
  // Scrolled to column 995 the ruler shows 990 and 1000 and nothing past it.
  f.window.focused = false;
  f.model.SetTopCol(995);
  // SetTopCol stops short at 1000 minus half the visible columns. The thumb-track scroll is then
  // checked against whatever TopCol() reads back.
  ASSERT_EQ(f.model.TopCol(), 1000 - f.model.VisibleCols() / 2);
  f.model.SetTopCol(0);
  f.model.HScroll(sbThumbTrack, 995);
  const TRulerPlan far = PlanRuler(f.model);
  std::vector<std::string> numbers;
  for (const auto& n : far.Numbers) numbers.push_back(n.Text);
  EXPECT_EQ(numbers.front(), std::to_string(f.model.TopCol() / 10 * 10));
  EXPECT_EQ(numbers.back(), "1000");
  EXPECT_LE(far.Ticks.back().X, kLeft + (1000 - f.model.TopCol()) * kCw);
  // With gauge 8 the middle tick is at 4.
  f.model.SetTopCol(0);
  f.model.Ruler().SetGaugeRange(8);
  EXPECT_EQ(PlanRuler(f.model).Ticks[4].Y1, 3);
}

TEST(PaintPlan, TheFrameFillsTheCornerAndTheBarsEdges) {
  ModelFixture f;
  f.model.Leftbar().SetVisible(true);
  f.model.Ruler().SetVisible(true);
  const TFramePlan p = PlanFrame(f.model);
  // Areas[0] is the corner left of and above the text area, as wide as the left margin and as high
  // as the top margin.
  ASSERT_EQ(p.Areas.size(), 3u);
  EXPECT_EQ(p.Areas[0], (TRect{0, 0, f.model.LeftMargin(), f.model.TopMargin()}));
  EXPECT_EQ(p.Fills[1].Color, clSilver);
  EXPECT_TRUE(p.LeftbarEdge);
  EXPECT_TRUE(p.RulerEdge);
  // The same edge height as PlanRuler's EdgeY.
  EXPECT_EQ(p.RulerEdgeY, 9);
}
