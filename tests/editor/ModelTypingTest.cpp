/*
 * Checks how the editor model turns typed characters and editing keys into text, caret moves and
 * undo records. Each test builds a ModelFixture over a starting text and places the caret. It
 * feeds input through TypeChar (character, shift, ctrl), Type or Key, then compares Text(), the
 * (row, column) pair from Caret() and the store's undo count. Table tests build a fresh fixture
 * for every case, so no case's edits, options or history reach the next.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
const std::string kA = "\x82\xa0";          // a double-byte character
const std::string kWideSpace = "\x81\x40";  // the full-width space
}  // namespace

TEST(ModelTyping, EachCharacterIsOneUndoStepAndTypingPastTheEndPadsWithSpaces) {
  ModelFixture f("abc");
  f.model.SetCol(10);
  f.Type("x" + kA + "\xb1");  // a letter, a double-byte character, a half-width kana
  EXPECT_EQ(f.Text(), "abc       x" + kA + "\xb1");
  // Seven pad spaces put 'x' at column 10, kA fills columns 11 and 12, and the half-width kana
  // takes 13, so the caret ends at 14.
  EXPECT_EQ(f.Caret(), std::make_pair(0, 14));
  // The padding belongs to the first character's undo step rather than making a record of its own.
  EXPECT_EQ(f.Store().UndoObj().UndoCount(), 3);
  f.model.Undo();
  EXPECT_EQ(f.Text(), "abc       x" + kA);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 13));
  f.model.Undo();
  // Undoing 'x' also drops its padding and returns the caret to column 10, where typing began, not
  // to the row end at 3.
  f.model.Undo();
  EXPECT_EQ(f.Text(), "abc");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 10));
  // Control characters other than the three editing keys insert nothing.
  f.model.TypeChar("\x01", false, true);
  f.model.TypeChar("\x7f", false, false);
  EXPECT_EQ(f.Text(), "abc");
}

TEST(ModelTyping, TabInsertsATabOrSpacesToTheNextStop) {
  // In the wrap case 15 spaces pad from column 3 to the caret at 18, then the soft tab stops at
  // the wrap column 20 instead of the next stop: 17 spaces in all. The plain soft tab from column
  // 3 adds 5 spaces to reach column 8.
  struct Case {
    bool soft, wrap, shift, ctrl, want;
    int col;
    std::string text;
  } cases[] = {
      {false, false, false, false, true, 3, "abc\t"},
      {true, false, false, false, true, 3, "abc     "},
      {true, true, false, false, true, 18, "abc" + std::string(17, ' ')},  // cut at wrap 20
      {false, false, true, false, true, 3, "abc"},
      {false, false, false, true, true, 3, "abc"},
      {false, false, false, false, false, 3, "abc"},
  };
  for (const auto& c : cases) {
    ModelFixture f;
    f.model.WrapOption().SetWrapByte(20);
    f.model.SetWordWrap(c.wrap);
    f.model.Lines().SetText("abc");
    f.model.Caret().SoftTab = c.soft;
    f.model.SetWantTabs(c.want);
    f.model.SetCol(c.col);
    f.model.TypeChar("\t", c.shift, c.ctrl);
    EXPECT_EQ(f.Text(), c.text) << c.soft << c.wrap << c.shift << c.ctrl << c.want;
  }
}

TEST(ModelTyping, EnterSplitsTheRowWithItsIndent) {
  // In the tab-indent case the 10-column indent becomes one TAB to column 8 plus two spaces. With
  // the caret inside an indent, only the 2 columns left of it are copied, ahead of the remaining "
  // x".
  struct Case {
    const char* name;
    std::string text;
    int row, col;
    std::string after;
    int caretRow, caretCol;
    bool tabIndent = false, autoIndent = true, prevSpace = false;
  } cases[] = {
      {"split", "abcd", 0, 2, "ab\r\ncd", 1, 0},
      {"full-width indent", kWideSpace + kWideSpace + "abc", 0, 7,
       kWideSpace + kWideSpace + "abc\r\n" + kWideSpace + kWideSpace, 1, 4},
      {"tab indent", std::string(10, ' ') + "x", 0, 11, std::string(10, ' ') + "x\r\n\t  ", 1, 10,
       true},
      {"caret inside the indent", "    x", 0, 2, "  \r\n    x", 1, 2},
      {"no auto indent", "  x", 0, 3, "  x\r\n", 1, 0, false, false},
      {"after the final line break", "a\r\n", 1, 0, "a\r\n\r\n", 2, 0},
      {"previous line's indent on an empty line", "  a\r\n\r\n", 1, 0, "  a\r\n\r\n  \r\n", 2, 2,
       false, true, true},
      {"into an empty text", "", 0, 0, "\r\n", 1, 0},
  };
  for (const auto& c : cases) {
    ModelFixture f(c.text);
    f.model.Caret().TabIndent = c.tabIndent;
    f.model.Caret().AutoIndent = c.autoIndent;
    f.model.Caret().PrevSpaceIndent = c.prevSpace;
    f.model.SetRowCol(c.row, c.col);
    f.model.TypeChar("\r", false, false);
    EXPECT_EQ(f.Text(), c.after) << c.name;
    EXPECT_EQ(f.Caret(), std::make_pair(c.caretRow, c.caretCol)) << c.name;
    EXPECT_EQ(f.Store().UndoObj().UndoCount(), 1) << c.name;
  }
}

TEST(ModelTyping, ShiftEnterOpensAnIndentedLineAboveUnlessASelectionIsShown) {
  ModelFixture f("  abc\r\n");
  f.model.SetCol(4);
  f.model.TypeChar("\r", true, false);
  EXPECT_EQ(f.Text(), "  \r\n  abc\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 2));
  // Down and Shift+Right select one character; while that selection is shown, Shift+Enter changes
  // nothing and the selection stays.
  f.Key(vkDown);
  f.Key(vkRight, true);
  f.model.TypeChar("\r", true, false);
  EXPECT_EQ(f.Text(), "  \r\n  abc\r\n");
  EXPECT_TRUE(f.model.Selected());
}

TEST(ModelTyping, BackspaceRemovesWholeCharactersAndJoinsRows) {
  // A TAB spanning columns 1 to 7 goes whole from column 8. In the unindent cases the caret ends
  // the row's leading blanks, which shrink to the row above's indent (4, or 0 under "a"). A TAB
  // wider than that target is replaced by spaces up to it.
  struct Case {
    const char* name;
    std::string text;
    int row, col;
    std::string after;
    int caretRow, caretCol;
  } cases[] = {
      {"start of the text", "ab", 0, 0, "ab", 0, 0},
      {"a letter", "abc", 0, 2, "ac", 0, 1},
      {"a TAB from its end", "a\tb", 0, 8, "ab", 0, 1},
      {"a double-byte character", "x" + kA + "y", 0, 3, "xy", 0, 1},
      {"past the end only moves", "ab", 0, 5, "ab", 0, 4},
      {"joins the row above", "ab\r\ncd", 1, 0, "abcd", 0, 2},
      {"the final line break", "ab\r\n", 1, 0, "ab", 0, 2},
      {"unindents to the row above", "    a\r\n        b", 1, 8, "    a\r\n    b", 1, 4},
      {"unindents to column 0", "a\r\n        b", 1, 8, "a\r\nb", 1, 0},
      {"unindents a TAB across the target", "  a\r\n\tb", 1, 8, "  a\r\n  b", 1, 2},
  };
  for (const auto& c : cases) {
    ModelFixture f(c.text);
    f.model.SetRowCol(c.row, c.col);
    f.model.TypeChar("\b", false, false);
    EXPECT_EQ(f.Text(), c.after) << c.name;
    EXPECT_EQ(f.Caret(), std::make_pair(c.caretRow, c.caretCol)) << c.name;
  }
}

TEST(ModelTyping, BackspaceAtAContinuationRowTakesTheLastCharacterOfTheRowAbove) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  // At wrap 20, row 0 holds nineteen 'a' and the 'b', and row 1 holds "ccccc" of the same line.
  // Backspace at (1,0) therefore removes 'b', and the caret lands where 'b' stood.
  f.model.Lines().SetText(std::string(19, 'a') + "b" + std::string(5, 'c'));
  f.model.SetRowCol(1, 0);
  f.model.TypeChar("\b", false, false);
  EXPECT_EQ(f.Text(), std::string(19, 'a') + std::string(5, 'c'));
  EXPECT_EQ(f.Caret(), std::make_pair(0, 19));
}

TEST(ModelTyping, DeleteRemovesTheCharacterAtTheCaretOrJoinsTheNextRow) {
  struct Case {
    const char* name;
    std::string text;
    int row, col;
    std::string after;
    int caretRow, caretCol;
    // inTab lets column 4 sit inside the TAB's filler; Delete removes the TAB and moves the caret
    // to its start, column 1. From column 4 past "ab", Delete first pads with two spaces and then
    // joins.
    bool inTab = false;
  } cases[] = {
      {"end of the last row", "ab", 0, 2, "ab", 0, 2},
      {"joins", "ab\r\ncd", 0, 2, "abcd", 0, 2},
      {"joins from past the end", "ab\r\ncd", 0, 4, "ab  cd", 0, 4},
      {"the final line break", "ab\r\n", 0, 2, "ab", 0, 2},
      {"a TAB from its filler", "a\tb", 0, 4, "ab", 0, 1, true},
      {"a double-byte character", "x" + kA + "y", 0, 1, "xy", 0, 1},
      {"the row after the text", "ab\r\n", 1, 0, "ab\r\n", 1, 0},
  };
  for (const auto& c : cases) {
    ModelFixture f(c.text);
    f.model.Caret().InTab = c.inTab;
    f.model.SetRowCol(c.row, c.col);
    f.Key(vkDelete);
    EXPECT_EQ(f.Text(), c.after) << c.name;
    EXPECT_EQ(f.Caret(), std::make_pair(c.caretRow, c.caretCol)) << c.name;
  }
}

TEST(ModelTyping, ReadOnlyTextStaysAsItIs) {
  ModelFixture f("ab\r\ncd");
  f.model.SetReadOnly(true);
  f.model.SetRowCol(0, 1);
  f.Type("x\t\r\b");
  f.Key(vkDelete);
  f.model.InsertImeResult(kA);
  f.model.SetSelText("y");
  EXPECT_EQ(f.Text(), "ab\r\ncd");
  f.Key(vkRight);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 2));
}

// Undo and redo are operations like any other: they leave a read-only text as it is, and work
// again once it is writable.
TEST(ModelTyping, UndoAndRedoLeaveAReadOnlyTextAsItIs) {
  ModelFixture f("ab\r\ncd");
  f.model.SetRowCol(0, 2);
  f.Type("x");
  f.model.SetRowCol(1, 2);
  f.Type("y");
  f.model.Undo();
  const std::string before = f.Text();
  ASSERT_EQ(before, "abx\r\ncd");
  ASSERT_TRUE(f.model.CanUndo() && f.model.CanRedo());
  // Both stacks are non-empty here, so an unchanged text after Undo and Redo shows the read-only
  // refusal, not an empty history.
  f.model.SetReadOnly(true);
  f.model.Undo();
  EXPECT_EQ(f.Text(), before);
  f.model.Redo();
  EXPECT_EQ(f.Text(), before);
  f.model.SetReadOnly(false);
  // The refused calls left the redo record in place, so it still restores 'y'.
  f.model.Redo();
  EXPECT_EQ(f.Text(), "abx\r\ncdy");
}

TEST(ModelTyping, AnInputMethodResultIsInsertedOnceAsOneStep) {
  ModelFixture f("ab");
  f.model.SetCol(1);
  f.model.InsertImeResult(kA + kA + kA);
  EXPECT_EQ(f.Text(), "a" + kA + kA + kA + "b");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 7));
  EXPECT_EQ(f.Store().UndoObj().UndoCount(), 1);
}

TEST(ModelTyping, TypingReplacesTheSelection) {
  ModelFixture f("abcd\r\nefgh\r\n");
  f.model.SetCol(1);
  // Shift+Down from (0,1) selects "bcd", the line break and "e".
  f.Key(vkDown, true);
  f.Type("X");
  EXPECT_EQ(f.Text(), "aXfgh\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 2));
  EXPECT_FALSE(f.model.Selected());
  EXPECT_EQ(f.Store().UndoObj().UndoCount(), 1);
  f.model.Undo();
  EXPECT_EQ(f.Text(), "abcd\r\nefgh\r\n");
}

TEST(ModelTyping, SelTextBufTakesNullAsEmpty) {
  ModelFixture f("abc");
  f.model.SetCol(3);
  f.Key(vkLeft, true);
  // nullptr deletes the selected "c" the way an empty string would.
  f.model.SetSelTextBuf(nullptr);
  EXPECT_EQ(f.Text(), "ab");
  f.model.SetSelTextBuf("x\r\ny");
  EXPECT_EQ(f.Text(), "abx\r\ny");
  EXPECT_EQ(f.Caret(), std::make_pair(1, 1));
}
