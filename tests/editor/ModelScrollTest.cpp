// Where every navigation key takes the caret and the view, and the scroll bars.
#include <gtest/gtest.h>

#include <functional>

#include "ModelFixture.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
// Each copy of row ends in CRLF, so the model has one more, empty row after the last break: with
// Rows(2) the caret can stand on row 2, as the End and Ctrl+End cases expect.
std::string Rows(int n, const std::string& row = "abcdef") {
  std::string t;
  for (int i = 0; i < n; ++i) t += row + "\r\n";
  return t;
}
}  // namespace

TEST(ModelScroll, EveryNavigationKeyMovesTheCaretWhereItShould) {
  const std::function<void(TEditorModel&)> none = [](TEditorModel&) {};
  const auto nextLine = [](TEditorModel& m) { m.Caret().NextLine = true; };
  const auto boundCaret = [](TEditorModel& m) { m.Caret().FreeCaret = false; };
  const auto boundNextLine = [](TEditorModel& m) {
    m.Caret().FreeCaret = false;
    m.Caret().NextLine = true;
  };
  // A 25-character line wraps to rows of 20 and 5, and the caret may not stand at the end of a
  // wrapped row. So Left from (1, 0) lands on column 19, and Right from column 19 goes on to (1,
  // 0).
  const auto wrap = [](TEditorModel& m) {
    m.WrapOption().SetWrapByte(20);
    m.SetWordWrap(true);
  };
  struct Case {
    const char* name;
    std::string text;
    std::function<void(TEditorModel&)> setup;
    // row and col place the caret before the key; wantRow and wantCol are where it must be
    // afterwards.
    int row, col;
    uint16_t key;
    bool ctrl;
    int wantRow, wantCol;
  } cases[] = {
      {"Home", Rows(3), none, 2, 5, vkHome, false, 2, 0},
      {"Ctrl+Home", Rows(3), none, 2, 5, vkHome, true, 0, 0},
      {"End", Rows(3), none, 1, 0, vkEnd, false, 1, 6},
      {"End after the last line", Rows(2), none, 2, 0, vkEnd, false, 2, 0},
      {"Ctrl+End after a final line break", Rows(2), none, 0, 3, vkEnd, true, 2, 0},
      {"Ctrl+End without one", "ab\r\ncdef", none, 0, 0, vkEnd, true, 1, 4},
      {"Left", Rows(2), none, 1, 3, vkLeft, false, 1, 2},
      {"Left at a line's start stays", Rows(2), none, 1, 0, vkLeft, false, 1, 0},
      {"Left at a line's start with NextLine", Rows(2), nextLine, 1, 0, vkLeft, false, 0, 6},
      {"Left at a wrapped row's start", std::string(25, 'a'), wrap, 1, 0, vkLeft, false, 0, 19},
      {"Right", Rows(2), none, 0, 3, vkRight, false, 0, 4},
      {"Right past the end with a free caret", Rows(2), none, 0, 6, vkRight, false, 0, 7},
      {"Right at the end stays", Rows(2), boundCaret, 0, 6, vkRight, false, 0, 6},
      {"Right at the end with NextLine", Rows(2), boundNextLine, 0, 6, vkRight, false, 1, 0},
      {"Right at the text's end", "ab", boundNextLine, 0, 2, vkRight, false, 0, 2},
      {"Right at a wrapped row's end", std::string(25, 'a'), wrap, 0, 19, vkRight, false, 1, 0},
      {"Up", Rows(4), none, 3, 2, vkUp, false, 2, 2},
      {"Up on the first row", Rows(4), none, 0, 2, vkUp, false, 0, 2},
      {"Down", Rows(4), none, 1, 2, vkDown, false, 2, 2},
      {"Down onto the line after the text", Rows(2), none, 1, 2, vkDown, false, 2, 2},
      {"Down on a last row without a break", "ab\r\ncd", none, 1, 1, vkDown, false, 1, 1},
      {"Ctrl+Up keeps the caret in the view", Rows(4), none, 2, 1, vkUp, true, 2, 1},
      {"Ctrl+Down keeps the caret in the view", Rows(40), none, 0, 1, vkDown, true, 1, 1},
      {"Ctrl+Right to the next word", "abc def\r\nx", none, 0, 1, vkRight, true, 0, 4},
      {"Ctrl+Right at a line's end", "abc def\r\nx", none, 0, 7, vkRight, true, 1, 0},
      {"Ctrl+Left to the word's start", "abc def\r\nx", none, 0, 6, vkLeft, true, 0, 4},
      {"Ctrl+Left at a line's start", "abc def\r\nx", none, 1, 0, vkLeft, true, 0, 7},
      {"PgDn", Rows(100), none, 3, 1, vkNext, false, 25, 1},
      {"PgUp at the top", Rows(100), none, 3, 1, vkPrior, false, 0, 1},
  };
  // Each case gets its own fixture and runs its setup before the text is loaded, so no option or
  // caret leaks from one case to the next.
  for (const auto& c : cases) {
    ModelFixture f;
    c.setup(f.model);
    f.model.Lines().SetText(c.text);
    f.model.SetRowCol(c.row, c.col);
    // Shift stays up; only Ctrl varies between cases.
    f.Key(c.key, false, c.ctrl);
    EXPECT_EQ(f.Caret(), std::make_pair(c.wantRow, c.wantCol)) << c.name;
  }
}

// One model serves the whole first part, so each expectation starts where the previous key left
// the view and the caret.
TEST(ModelScroll, PagesAndViewScrolls) {
  ModelFixture f(Rows(100));
  f.Key(vkNext);
  EXPECT_EQ(f.model.TopRow(), 22);  // (24 - 1) div 2 times the page range 2
  EXPECT_EQ(f.model.Row(), 22);
  f.Key(vkPrior);
  EXPECT_EQ(f.model.TopRow(), 0);
  f.Key(vkDown, false, true);
  EXPECT_EQ(f.model.TopRow(), 1);
  EXPECT_EQ(f.model.Row(), 1);  // the caret would have left the view
  f.Key(vkUp, false, true);
  EXPECT_EQ(f.model.TopRow(), 0);
  EXPECT_EQ(f.model.Row(), 1);
  // The view already ends at the last row: PgDn does nothing.
  ModelFixture g("a\r\nb");
  g.model.SetTopRow(1);
  g.Key(vkNext);
  EXPECT_EQ(g.model.TopRow(), 1);
  // A key held down moves faster at the window's edge.
  f.model.SetRowCol(23, 0);
  // From row 23, the last row of the 24-row view at top row 0, an auto-repeated Down moves two
  // rows to 25 instead of one.
  f.model.KeyDown(vkDown, false, false, true);
  EXPECT_EQ(f.model.Row(), 25);
  // A top row from outside stays within the rows, the row after the last break included.
  f.model.SetTopRow(-3);
  EXPECT_EQ(f.model.TopRow(), 0);
  f.model.SetTopRow(1000);
  // 100 CRLF rows plus the empty row after the last break make 100 the highest top row.
  EXPECT_EQ(f.model.TopRow(), 100);
}

// Heights 23 and 39 give (23 - 7) / 16 = 1 and (39 - 7) / 16 = 2 visible rows. Even in so small a
// window, PgDn must move both the top row and the caret by one, and PgUp must bring them back to
// 0.
TEST(ModelScroll, AWindowOfOneOrTwoRowsStillPages) {
  for (int height : {2 + 5 + 16, 2 + 5 + 32}) {
    ModelFixture f;
    f.window.metrics.Height = height;
    // Remeasure takes up the new height; the assertion below checks that the row count followed
    // it.
    f.model.Remeasure();
    f.model.Lines().SetText(Rows(10));
    ASSERT_EQ(f.model.VisibleRows(), (height - 7) / 16);
    f.Key(vkNext);
    EXPECT_EQ(f.model.TopRow(), 1) << height;
    EXPECT_EQ(f.model.Row(), 1) << height;
    f.Key(vkPrior);
    EXPECT_EQ(f.model.TopRow(), 0) << height;
  }
}

TEST(ModelScroll, ScrollBarsAndTheirRequests) {
  ModelFixture f;
  f.model.SetScrollBars(TScrollStyle::ssBoth);
  f.model.Lines().SetText(Rows(100));
  // The last row can scroll up to the window's top.
  EXPECT_EQ(f.window.vbar.max, 100 + f.model.VisibleRows() - 1);
  EXPECT_EQ(f.window.vbar.page, f.model.VisibleRows());
  struct Case {
    uint16_t code;
    int track, top;
  } cases[] = {{sbLineDown, 0, 1}, {sbPageDown, 0, 24}, {sbLineUp, 0, 23}, {sbThumbTrack, 50, 50},
               {sbBottom, 0, 100}, {sbTop, 0, 0},       {sbPageUp, 0, 0},  {sbEndScroll, 0, 0}};
  // The cases run in order on one model, each top row following from the one before: a line down
  // to 1, a page down to 24, a line up to 23, the thumb to 50, the bottom at 100, then the top.
  // PgUp at 0 and the end of a scroll both leave it at 0.
  for (const auto& c : cases) {
    f.model.VScroll(c.code, c.track);
    EXPECT_EQ(f.model.TopRow(), c.top) << c.code;
    EXPECT_EQ(f.window.vbar.pos, c.top) << c.code;
  }
  // Without LockScroll the caret stays where it is, hidden once it left the view; with it,
  // it moves with the view.
  f.model.VScroll(sbThumbTrack, 40);
  EXPECT_EQ(f.model.Row(), 0);
  EXPECT_FALSE(f.window.caretVisible);
  f.model.Caret().LockScroll = true;
  // With LockScroll the caret keeps its distance from the top row. At row 41 under top row 40 it
  // is one row below, so moving the thumb to 44 takes it to 45.
  f.model.SetRowCol(41, 0);
  f.model.VScroll(sbThumbTrack, 44);
  EXPECT_EQ(f.model.TopRow(), 44);
  EXPECT_EQ(f.model.Row(), 45);
  // Sideways the view goes as far as column 1000 less half the visible columns.
  f.model.HScroll(sbBottom, 0);
  EXPECT_EQ(f.model.TopCol(), 1000 - f.model.VisibleCols() / 2);
  // One line up moves the view a single column left from that limit.
  f.model.HScroll(sbLineUp, 0);
  EXPECT_EQ(f.model.TopCol(), 999 - f.model.VisibleCols() / 2);
  f.model.HScroll(sbTop, 0);
  EXPECT_EQ(f.model.TopCol(), 0);
}

// Column 0 starts 31 pixels in and columns are 8 wide, so 800 pixels hold (800 - 75) / 8 = 90
// columns beside a 40-pixel bar, and 95 without one. The 8-pixel horizontal bar takes height as
// well, leaving 385 / 16 = 24 rows.
TEST(ModelScroll, TheVisibleColumnsLeaveRoomForTheVerticalBar) {
  ModelFixture f;
  f.window.metrics.VScrollWidth = 40;
  f.window.metrics.HScrollHeight = 8;
  f.model.SetScrollBars(TScrollStyle::ssBoth);
  EXPECT_EQ(f.model.VisibleCols(), (800 - 31 - 4 - 40) / 8);
  EXPECT_EQ(f.model.VisibleRows(), (400 - 2 - 5 - 8) / 16);
  f.model.SetScrollBars(TScrollStyle::ssNone);
  EXPECT_EQ(f.model.VisibleCols(), (800 - 31 - 4) / 8);
}

// In the 95-column view, column 95 is one past the right edge, so the view moves a quarter width,
// 95 / 4 = 23. Column 300 is far past it, so the top column becomes 206, which puts the caret on
// the last visible column. Column 150 lies left of that view and becomes the top column itself.
// Column 140 is ten left of 150, so the view moves back a quarter width, to 127.
TEST(ModelScroll, TheViewFollowsTheCaretAQuarterWidthAtATime) {
  ModelFixture f(Rows(5, std::string(400, 'x')));
  f.model.SetCol(95);
  EXPECT_EQ(f.model.TopCol(), 95 / 4);
  f.model.SetCol(300);
  EXPECT_EQ(f.model.TopCol(), 300 - 94);
  f.model.SetCol(150);
  EXPECT_EQ(f.model.TopCol(), 150);
  f.model.SetCol(140);
  EXPECT_EQ(f.model.TopCol(), 150 - 95 / 4);
  f.model.SetRow(4);
  EXPECT_EQ(f.model.TopRow(), 0);
}

// A view scrolled sideways in a narrow window and then made wide: the rows in view and the caret
// on one of them bound the scroll; a view made narrower keeps it.
TEST(ModelScroll, AViewMadeWiderScrollsNoFurtherThanItsRowsNeed) {
  // Both widths are set and the model is remeasured, so VisibleCols follows the new width.
  const auto resize = [](ModelFixture& f, int width) {
    f.window.metrics.Width = f.window.metrics.ClientWidth = width;
    f.model.Remeasure();
  };
  struct Case {
    const char* name;
    std::string text;
    int row, col;
    int wantTop;  // in the wide view of 95 columns
  } cases[] = {
      {"the rows fit: shown from their start", "short\r\n" + std::string(80, 'x'), 1, 80, 0},
      {"a row wider than the view: its end at the right edge", "short\r\n" + std::string(150, 'x'),
       1, 150, 150 + 1 - 95},
      {"a caret past the rows' end stays in view", "abc", 0, 120, 120 + 1 - 95},
      {"a wider row out of view takes no room", Rows(30, "a") + std::string(300, 'x'), 0, 80, 0},
  };
  for (const auto& c : cases) {
    ModelFixture f;
    resize(f, 400);
    ASSERT_EQ(f.model.VisibleCols(), (400 - 31 - 4) / 8);
    f.model.Lines().SetText(c.text);
    f.model.SetRowCol(c.row, c.col);
    // The narrow view of (400 - 35) / 8 = 45 columns must have scrolled, so that widening it has a
    // scroll to reduce.
    ASSERT_GT(f.model.TopCol(), 0) << c.name;
    // At 95 columns a 150-column row ends at the right edge with top column 150 + 1 - 95 = 56,
    // which leaves the caret on column 150 as the last visible one.
    resize(f, 800);
    ASSERT_EQ(f.model.VisibleCols(), 95);
    EXPECT_EQ(f.model.TopCol(), c.wantTop) << c.name;
    EXPECT_FALSE(f.model.CaretOutOfView()) << c.name;
  }
  // Made narrower, the view keeps a scroll the user gave it.
  ModelFixture f("abc\r\ndef");
  // Thumb tracking to 200 scrolls far past the three-character rows, and narrowing the view must
  // not pull it back.
  f.model.HScroll(sbThumbTrack, 200);
  resize(f, 400);
  EXPECT_EQ(f.model.TopCol(), 200);
}
