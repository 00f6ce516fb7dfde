#include <gtest/gtest.h>

#include "ModelFixture.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
const std::string kAi = "\x82\xa0";  // a double-byte character (two columns)
}

TEST(ModelCaret, CellsOfTabsAndDoubleByteCharacters) {
  ModelFixture f("a\tb\r\n" + kAi + "x\r\n");
  EXPECT_EQ(f.model.AttributeString(0), "123333331");
  EXPECT_EQ(f.model.AttributeString(1), "451");
  EXPECT_EQ(f.model.AttributeString(5), "");
  EXPECT_EQ(f.model.RowWidth(0), 9);
  f.model.Caret().SetTabSpaceCount(4);
  EXPECT_EQ(f.model.AttributeString(0), "12331");
}

TEST(ModelCaret, ColumnRulesKeepTheCaretOnLegalCells) {
  struct Case {
    const char* name;
    std::string text;
    int row, setCol, wantCol;
    bool inTab = false;
  } cases[] = {
      {"before a TAB", "a\tb", 0, 1, 1},
      {"inside a TAB moving right lands after it", "a\tb", 0, 4, 8},
      {"inside a TAB with InTab stays", "a\tb", 0, 4, 4, true},
      {"on a trail byte moving right goes past it", "x" + kAi + "y", 0, 2, 3},
      {"past the end with a free caret", "abc", 0, 10, 10},
      {"beyond the widest column", "abc", 0, 5000, 1000},
      {"negative", "abc", 0, -4, 0},
  };
  for (const auto& c : cases) {
    ModelFixture f(c.text);
    f.model.Caret().InTab = c.inTab;
    f.model.SetRow(c.row);
    f.model.SetCol(c.setCol);
    EXPECT_EQ(f.model.Col(), c.wantCol) << c.name;
  }
  // Moving left onto a TAB's filler stops before the TAB; onto a trail byte, on its lead.
  ModelFixture f("a\tb" + kAi);
  f.model.SetCol(8);
  f.model.SetCol(7);
  EXPECT_EQ(f.model.Col(), 1);
  f.model.SetCol(12);
  f.model.SetCol(10);
  EXPECT_EQ(f.model.Col(), 9);
}

TEST(ModelCaret, OnlyACharacterStartingAtColumn999ReachesColumn1001) {
  ModelFixture f(std::string(999, 'a') + kAi + "\r\n" + std::string(1200, 'b'));
  f.model.SetCol(5000);
  EXPECT_EQ(f.model.Col(), 1001);
  f.model.SetRow(1);
  EXPECT_EQ(f.model.Col(), 1000);
  f.model.SetCol(1001);
  EXPECT_EQ(f.model.Col(), 1000);
  // A caret bound to the text stops behind that character, not on its trail byte.
  f.model.Caret().FreeCaret = false;
  f.model.SetRow(0);
  f.model.SetCol(5000);
  EXPECT_EQ(f.model.Col(), 1001);
}

TEST(ModelCaret, VerticalMovesReturnToTheColumnWhereTheyStarted) {
  const std::string text = std::string(30, 'x') + "\r\nshort\r\n" + std::string(30, 'y') + "\r\n";
  struct Case {
    bool keep, freeRow;
    int onShort, after;
  } cases[] = {
      {false, false, 5, 5},   // clipped and forgotten
      {true, false, 5, 20},   // clipped, the column kept for the next long row
      {false, true, 20, 20},  // the keyboard keeps the column even on the short row
  };
  for (const auto& c : cases) {
    ModelFixture f(text);
    f.model.Caret().FreeCaret = false;
    f.model.Caret().KeepCaret = c.keep;
    f.model.Caret().FreeRow = c.freeRow;
    f.model.SetCol(20);
    f.Key(vkDown);
    EXPECT_EQ(f.Caret(), std::make_pair(1, c.onShort)) << c.keep << c.freeRow;
    f.Key(vkDown);
    EXPECT_EQ(f.Caret(), std::make_pair(2, c.after)) << c.keep << c.freeRow;
  }
  // A horizontal move forgets the column; FreeRow does not hold against Left and Right.
  ModelFixture f(text);
  f.model.Caret().FreeCaret = false;
  f.model.Caret().FreeRow = true;
  f.model.SetCol(20);
  f.Key(vkDown);
  f.Key(vkRight);
  EXPECT_EQ(f.Caret(), std::make_pair(1, 5));
  f.Key(vkDown);
  EXPECT_EQ(f.Caret(), std::make_pair(2, 5));
}

TEST(ModelCaret, WrappedRowsGiveTheirEndToTheNextRow) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText(std::string(25, 'a') + "\r\nbc\r\n");
  ASSERT_EQ(f.Store().GetRowAttribute(0), 1);
  f.model.SetRowCol(0, 20);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 19));
  // On a row that ends its line the caret may stand past the text, up to WrapByte - 1.
  f.model.SetRowCol(2, 40);
  EXPECT_EQ(f.Caret(), std::make_pair(2, 19));
  f.model.SetRowCol(2, 1);
  EXPECT_EQ(f.Caret(), std::make_pair(2, 1));
}

// Wrapping on, off or at another width keeps the caret at its place in the text (its logical
// line and the byte in it), not at the start of a row, and in view without the focus too; a
// selection, whose rows are made again, goes.
TEST(ModelCaret, ANewWrapKeepsTheCaretAtItsPlaceInTheTextAndInView) {
  // Lines that wrap into several rows each, so that the caret's row moves far.
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + std::string(150, '-') + "\r\n";
  // A long line with a TAB and double-byte characters before the caret's place.
  const std::string longLine = "a\t" + kAi + std::string(120, 'x') + "yz" + std::string(80, 'w');
  text += longLine + "\r\n" + text;
  ModelFixture f(text);
  f.window.focused = false;
  const int line = 30, byte = static_cast<int>(longLine.find("yz")) + 1;  // before 'z'
  auto place = [&] {
    return std::make_pair(f.model.RowToLine(f.model.Row()),
                          f.model.LineCharIndex(f.model.Row(), f.model.Col()));
  };
  f.model.SetCaretFromOffset(f.model.Lines().LineToRow(line), byte);
  ASSERT_EQ(place(), std::make_pair(line, byte));
  f.model.SetTopRow(line - 2);
  f.model.StartSelection();
  f.model.SetRowCol(f.model.Row() + 1, 0);
  f.model.ExtendSelection();
  f.model.SetCaretFromOffset(f.model.Lines().LineToRow(line), byte);
  ASSERT_TRUE(f.model.Selected());
  struct Step {
    bool wrap;
    int wrapByte;
  } steps[] = {{true, 40}, {true, 25}, {false, 25}, {true, 100}, {false, 100}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.wrap) + " " + std::to_string(s.wrapByte));
    f.model.WrapOption().SetWrapByte(s.wrapByte);
    f.model.SetWordWrap(s.wrap);
    EXPECT_EQ(place(), std::make_pair(line, byte));
    EXPECT_GE(f.model.Row(), f.model.TopRow());
    EXPECT_LT(f.model.Row(), f.model.TopRow() + f.model.VisibleRows());
    EXPECT_FALSE(f.model.SelectedOrHit());
  }
  // The caret on the empty row after a final line break stays there.
  f.model.SetRow(f.model.RowCount());
  const int last = f.model.Row();
  ASSERT_EQ(f.model.RowText(last), "");
  f.model.SetWordWrap(true);
  EXPECT_EQ(f.model.Row(), f.model.RowCount());
  EXPECT_EQ(f.model.Col(), 0);
}

TEST(ModelCaret, AnEmptyWrappedRowPutsTheCaretAtColumnZero) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  // Not a row a wrap makes, but rows come from anywhere: no column may go below 0.
  f.Store().SetRows({"", "abc"}, 0);
  f.Store().SetRowAttribute(0, 1);
  f.model.SetRow(1);
  f.model.SetRowCol(0, 5);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 0));
}

TEST(ModelCaret, RowsClampToTheTextAndItsLastLine) {
  struct Case {
    std::string text;
    int set, want;
  } cases[] = {
      {"a\r\nb\r\n", 9, 2},  // the empty line after a final line break
      {"a\r\nb", 9, 1},      // no such line without one
      {"a\r\nb", -3, 0},
      {"", 4, 0},
  };
  for (const auto& c : cases) {
    ModelFixture f(c.text);
    f.model.SetRow(c.set);
    EXPECT_EQ(f.model.Row(), c.want) << c.text;
  }
}

TEST(ModelCaret, OffsetsCountLineBreaksTwoAndWrapsNothing) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText(std::string(25, 'a') + "\r\nb\tc\r\nend");
  // rows: 20 a (wrapped), 5 a, "b\tc", "end" (no break)
  struct Case {
    int offset, row, col;
  } cases[] = {
      {0, 0, 0},  {19, 0, 19}, {20, 1, 0},  // a wrapped row's length is the next row's start
      {25, 1, 5}, {27, 2, 0},  {28, 2, 1},  // a row that ends a line keeps its end
      {29, 2, 8}, {30, 2, 9},  {32, 3, 0},
      {35, 3, 3}, {99, 3, 3},  {-3, 0, 0},  // past the text; a negative offset is the start
  };
  for (const auto& c : cases) {
    f.model.SetCaretFromOffset(0, c.offset);
    EXPECT_EQ(f.Caret(), std::make_pair(c.row, c.col)) << c.offset;
    if (c.offset >= 0 && c.offset <= 35) {
      EXPECT_EQ(f.model.OffsetFromRow(0, c.row, c.col), c.offset) << c.offset;
    }
  }
  // A negative offset from a later row stays on that row.
  f.model.SetCaretFromOffset(2, -5);
  EXPECT_EQ(f.Caret(), std::make_pair(2, 0));
  // A caret past a row's end counts the columns past it.
  f.model.Lines().SetText("ab\r\ncd\r\n");
  EXPECT_EQ(f.model.OffsetFromRow(0, 0, 5), 5);
  EXPECT_EQ(f.model.OffsetFromRow(0, 2, 0), 8);
  f.model.SetCaretFromOffset(0, 8);
  EXPECT_EQ(f.Caret(), std::make_pair(2, 0));
}

TEST(ModelCaret, LineCharIndexAndRowToLine) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText("x\r\n" + std::string(45, 'a') + "\r\n\tq\r\n");
  // rows: "x", 20 a, 20 a, 5 a, "\tq"
  EXPECT_EQ(f.model.LineCharIndex(2, 3), 23);
  EXPECT_EQ(f.model.LineCharIndex(4, 5), 0);  // a TAB's filler counts as the TAB
  EXPECT_EQ(f.model.LineCharIndex(4, 8), 1);
  EXPECT_EQ(f.model.LineCharIndex(9, 0), -1);
  EXPECT_EQ(f.model.RowToLine(3), 1);
  EXPECT_EQ(f.model.RowToLine(4), 2);
  EXPECT_EQ(f.model.RowToLine(5), 3);
}

TEST(ModelCaret, PixelsToCells) {
  ModelFixture f("abc\r\n" + kAi + "\tz\r\n");
  // The text area starts at x 31 (the margin and the image bar), y 2; cells are 8 x 16.
  struct Case {
    int x, y;
    bool nearest;
    int col, row;
  } cases[] = {
      {31, 2, false, 0, 0},   {38, 2, false, 0, 0},    {39, 2, false, 1, 0},  {35, 2, true, 0, 0},
      {36, 2, true, 1, 0},    {30, 2, false, 0, 0},    {31, 17, false, 0, 0}, {31, 18, false, 0, 1},
      {31, -10, false, 0, 0}, {31, 400, false, 0, 24},
  };
  for (const auto& c : cases) {
    int col = -1, row = -1;
    f.model.PosToRowCol(c.x, c.y, c.nearest, col, row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << c.x << "," << c.y;
  }
  int row = 0, byte = 0;
  EXPECT_TRUE(f.model.PointToRowCol({31 + 8 + 2, 20}, row, byte));  // the trail of the character
  EXPECT_EQ(std::make_pair(row, byte), std::make_pair(1, 0));
  EXPECT_TRUE(f.model.PointToRowCol({31 + 5 * 8, 20}, row, byte));  // inside the TAB
  EXPECT_EQ(byte, 2);
  EXPECT_FALSE(f.model.PointToRowCol({20, 20}, row, byte));           // left of the text
  EXPECT_FALSE(f.model.PointToRowCol({31 + 50 * 8, 20}, row, byte));  // past the row's end
}

TEST(ModelCaret, TheSystemCaretStaysHiddenWhileAnUpdateIsOpen) {
  ModelFixture f("abc\r\n");
  EXPECT_TRUE(f.window.caretVisible);
  f.model.BeginCaretUpdate();
  f.model.BeginCaretUpdate();
  EXPECT_FALSE(f.window.caretVisible);
  f.model.SetCol(2);
  EXPECT_FALSE(f.window.caretVisible);
  f.model.EndCaretUpdate();
  EXPECT_FALSE(f.window.caretVisible);
  f.model.EndCaretUpdate();
  EXPECT_TRUE(f.window.caretVisible);
  f.model.EndCaretUpdate();  // unmatched: no count below 0
  EXPECT_EQ(f.model.CaretUpdateCount(), 0);
  EXPECT_EQ(f.window.caretPos, (TPoint{31 + 16, 2}));
  // The brief caret sits on the bottom of its cell, as wide as the cell under it.
  f.model.Caret().SetStyle(TEditorCaretStyle::csBrief);
  EXPECT_EQ(f.window.caretW, 8);
  EXPECT_EQ(f.window.caretH, 2);
  EXPECT_EQ(f.window.caretPos, (TPoint{31 + 16, 2 + 14}));
}

TEST(ModelCaret, TheCandidateListHidesTheCaretUntilItClosesOrTheFocusGoes) {
  ModelFixture f("abc");
  for (int i = 0; i < 3; ++i) f.model.CandidateListOpened();  // nested opens, one close
  EXPECT_FALSE(f.window.caretVisible);
  f.model.CandidateListClosed();
  EXPECT_TRUE(f.window.caretVisible);
  f.model.CandidateListOpened();
  f.model.FocusLost();  // the list still open
  EXPECT_EQ(f.model.CaretUpdateCount(), 0);
  f.model.FocusGained();
  EXPECT_TRUE(f.window.caretVisible);
}

TEST(ModelCaret, ImeResultLengthsBelowOneAreNoResult) {
  struct Case {
    long reported;
    int units;
  } cases[] = {{-1, 0}, {-2, 0}, {0, 0}, {6, 3}, {7, 3}};
  for (const auto& c : cases) EXPECT_EQ(TEditorModel::ImeResultUnits(c.reported), c.units);
}
