// The edit-control messages' answers on byte offsets (a line break counts 2, a wrap 0).
#include <gtest/gtest.h>

#include <cstring>

#include "ModelFixture.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
// Rows "ab" (ends a line), "cd" (wrapped on), "ef" (the last, no line break).
void ThreeRows(ModelFixture& f) {
  f.Store().SetRows({"ab", "cd", "ef"}, 2);
  f.Store().SetRowAttribute(0, 0);
  f.Store().SetRowAttribute(1, 1);
}
}  // namespace

TEST(ModelMessages, OffsetWalksCountLineBreaksTwoAndWrapsNothing) {
  ModelFixture f;
  ThreeRows(f);
  struct Case {
    int offset, row, length;
  } cases[] = {{0, 0, 2}, {3, 0, 2}, {4, 1, 2},  {5, 1, 2}, {6, 2, 2},
               {7, 2, 2}, {8, 2, 2}, {99, 2, 2}, {-4, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(f.model.LineFromChar(c.offset), c.row) << c.offset;
    EXPECT_EQ(f.model.LineLength(c.offset), c.length) << c.offset;
  }
  EXPECT_EQ(f.model.LineIndex(0), 0);
  EXPECT_EQ(f.model.LineIndex(1), 4);
  EXPECT_EQ(f.model.LineIndex(2), 6);
  EXPECT_EQ(f.model.LineIndex(3), -1);
  EXPECT_EQ(f.model.LineIndex(-7), -1);
  f.model.SetRowCol(1, 1);
  EXPECT_EQ(f.model.LineIndex(-1), 4);
  EXPECT_EQ(f.model.LineFromChar(-1), 1);
  EXPECT_EQ(f.model.GetTextLen(), 8);
  // Past a final line break the walk ends on the row after the text.
  f.model.Lines().SetText("ab\r\ncd\r\n");
  EXPECT_EQ(f.model.LineFromChar(8), 2);
  EXPECT_EQ(f.model.LineLength(8), 0);
  EXPECT_EQ(f.model.LineIndex(2), -1);
}

TEST(ModelMessages, LineLengthOfTheSelectionCountsItsUnselectedBytes) {
  struct Case {
    std::string text;
    int row1, col1, row2, col2, length;
  } cases[] = {
      {"abcdef", 0, 2, 0, 4, 4},
      {"abcdef\r\nghij", 0, 2, 1, 1, 5},
      {"abcdef\r\n\r\n", 0, 4, 1, 0, 4},
      {"ab\r\nghijkl", 0, 0, 1, 6, 0},  // everything on both rows selected
      // Bytes, not columns: a TAB is one byte over up to eight columns.
      {"\tab\r\ncd", 0, 8, 1, 1, 1 + 1},
      {"x\tab\r\ncd", 0, 9, 1, 1, 3 + 1},
      {"\x82\xa0xy\r\ncd", 0, 2, 1, 1, 2 + 1},
      // A selection the free caret ends past the last row's text leaves nothing after it; one
      // it starts past the first row's text leaves that row whole before it.
      {"abcdef\r\nde", 0, 1, 1, 9, 1},
      {"abc\r\ndefg", 0, 9, 1, 1, 3 + 3},
      {"abc\r\ndefg", 1, 1, 0, 9, 3 + 3},
  };
  for (const auto& c : cases) {
    ModelFixture f(c.text);
    f.model.SetRowCol(c.row1, c.col1);
    f.model.StartSelection();
    f.model.SetRowCol(c.row2, c.col2);
    f.model.ExtendSelection();
    EXPECT_EQ(f.model.LineLength(-1), c.length) << c.text;
  }
  ModelFixture f("abc\r\nde");
  f.model.SetRow(1);
  EXPECT_EQ(f.model.LineLength(-1), 2);  // no selection: the caret's row
}

TEST(ModelMessages, SetSelTakesANegativeEndAsTheTextsEnd) {
  struct Case {
    int start, end;
    const char* selected;
    int caretCol;
  } cases[] = {
      {0, -1, "abcdef", 6}, {2, -1, "cdef", 6}, {-1, 3, "", 6},
      {4, 1, "bcd", 4},     {3, 3, "", 3},      {2, 99, "cdef", 6},
  };
  for (const auto& c : cases) {
    ModelFixture f("abcdef");
    f.model.SetCol(6);
    f.model.SetSel(c.start, c.end);
    EXPECT_EQ(f.model.GetSelText(), c.selected) << c.start << "," << c.end;
    EXPECT_EQ(f.model.Col(), c.caretCol) << c.start << "," << c.end;
  }
  // -1 as the start lets a selection go.
  ModelFixture f("abcdef");
  f.model.SetSel(1, 2);
  f.model.SetSel(-1, 0);
  EXPECT_FALSE(f.model.Selected());
}

TEST(ModelMessages, GetSelPacksOnlyWhatFitsAndGivesExactValuesThroughThePointers) {
  std::string text;
  for (int i = 0; i < 7000; ++i) text += "xxxxxxxx\r\n";  // ten bytes a line
  ModelFixture f(text);
  f.model.SetSel(1, 3);
  int32_t start = -9, end = -9;
  EXPECT_EQ(f.model.GetSel(&start, &end), (3 << 16) | 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  f.model.SetSel(65530, 65540);
  EXPECT_EQ(f.model.GetSel(&start, &end), -1);
  EXPECT_EQ(start, 65530);
  EXPECT_EQ(end, 65540);
  EXPECT_EQ(f.model.GetSel(nullptr, nullptr), -1);
}

TEST(ModelMessages, BuffersAndRowsFromOutsideAreChecked) {
  ModelFixture f("abcdef\r\nxy");
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  struct Case {
    int row, size;
    char* buffer;
    int copied;
  } cases[] = {{0, 16, buffer, 6},  {0, 2, buffer, 2}, {1, 16, buffer, 2}, {2, 16, buffer, 0},
               {-1, 16, buffer, 0}, {0, 0, buffer, 0}, {0, -3, buffer, 0}, {0, 16, nullptr, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(f.model.GetLine(c.row, c.buffer, c.size), c.copied) << c.row << " " << c.size;
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(f.model.GetTextMessage(buffer, 0), 0);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(f.model.GetTextMessage(nullptr, 16), 0);
  EXPECT_EQ(f.model.GetTextMessage(buffer, 4), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(f.model.GetTextMessage(buffer, 16), 10);
  EXPECT_STREQ(buffer, "abcdef\r\nxy");
  // No text is an empty text.
  f.model.SetSel(0, 3);
  f.model.ReplaceSel(nullptr);
  EXPECT_EQ(f.Text(), "def\r\nxy");
  EXPECT_TRUE(f.model.SetTextMessage(nullptr));
  EXPECT_EQ(f.Text(), "");
  EXPECT_TRUE(f.model.SetTextMessage("new"));
  f.model.SetReadOnly(true);
  EXPECT_FALSE(f.model.SetTextMessage("other"));
  f.model.SetSel(0, 1);
  f.model.ReplaceSel("zz");
  EXPECT_EQ(f.Text(), "new");
}

TEST(ModelMessages, UndoAndModifyAnswerAsAReadOnlyControlWould) {
  ModelFixture f("ab");
  f.Type("x");
  EXPECT_TRUE(f.model.CanUndoMessage());
  f.model.SetReadOnly(true);
  EXPECT_FALSE(f.model.CanUndoMessage());
  EXPECT_FALSE(f.model.UndoMessage());
  f.model.EmptyUndoBuffer();
  f.model.SetModifyMessage(false);
  EXPECT_TRUE(f.model.Modified());
  f.model.SetReadOnly(false);
  EXPECT_TRUE(f.model.UndoMessage());
  EXPECT_EQ(f.Text(), "ab");
  EXPECT_FALSE(f.model.UndoMessage());
  f.model.SetModifyMessage(false);
  EXPECT_FALSE(f.model.Modified());
  EXPECT_EQ(f.model.DlgCode(), 0x87u);
  f.model.SetWantTabs(false);
  f.model.SetWantReturns(false);
  EXPECT_EQ(f.model.DlgCode(), 0x81u);
}

TEST(ModelMessages, PointsAndOffsets) {
  ModelFixture f("ab\r\n\x82\xa0\tc\r\n");
  // Row 1: the double-byte character at columns 0-1, the TAB at 2-7, c at 8.
  struct Case {
    TPoint point;
    int offset, row;
  } cases[] = {
      {{31, 2}, 0, 0},          {{31 + 8 * 9, 2}, 2, 0},  // past the row's end: its end
      {{31 + 8, 18}, 4, 1},                               // on the trail byte: the character
      {{31 + 8 * 4, 18}, 6, 1},                           // inside the TAB: the TAB
      {{31 + 8 * 8, 18}, 7, 1}, {{31, 90}, 10, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(f.model.CharFromPos(c.point), (c.row << 16) | c.offset)
        << c.point.X << "," << c.point.Y;
  EXPECT_EQ(f.model.CharFromPos({-1, 5}), -1);
  EXPECT_EQ(f.model.CharFromPos({5, 400}), -1);
  // A border: a point on it is outside the client area, though inside the window.
  f.window.metrics.ClientWidth = 796;
  f.window.metrics.ClientHeight = 396;
  f.model.Remeasure();
  EXPECT_EQ(f.model.CharFromPos({795, 2}), 2);
  EXPECT_EQ(f.model.CharFromPos({797, 2}), -1);
  EXPECT_EQ(f.model.CharFromPos({5, 397}), -1);
  EXPECT_EQ(f.model.PosFromChar(0), (TPoint{31, 2}));
  EXPECT_EQ(f.model.PosFromChar(7), (TPoint{31 + 8 * 8, 18}));
  EXPECT_EQ(f.model.PosFromChar(3), (TPoint{31 + 8 * 2, 2}));  // inside a line break
}

TEST(ModelMessages, ScrollCaretBringsTheCaretAThirdIntoTheView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::string(300, 'x') + "\r\n";
  ModelFixture f(text);
  f.window.focused = false;  // without the focus the view does not follow the caret
  f.model.SetRowCol(100, 250);
  EXPECT_EQ(f.model.TopRow(), 0);
  f.model.ScrollCaretIntoView();
  EXPECT_EQ(f.model.TopRow(), 100 - 24 / 3);
  EXPECT_EQ(f.model.TopCol(), 250 - 95 / 3);
}
