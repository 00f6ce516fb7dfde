/*
 * Checks how the model selects, one test per topic: Shift with the navigation keys, wrapped rows,
 * box selection over TABs and double-byte characters, byte-offset setters, row selection, repaint
 * and underline, edits over a selection, and search hits in each hit style. Each test loads a CRLF
 * text into a fresh ModelFixture and reads the result back through GetSelText, GetSelLength,
 * GetSelStart and the caret. The repaint and underline checks read the fixture's recording window,
 * where column c starts at x = 31 + 8c and row r at y = 2 + 16r.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
const std::string kA = "\x82\xa0";  // a double-byte character
}

TEST(ModelSelection, ShiftWithTheArrowsSelectsAndPlainArrowsLetGo) {
  ModelFixture f("abcd\r\nefgh\r\nij");
  std::vector<bool> events;
  // Records the selected flag of each notification; the first must report a selection and the last
  // its release.
  f.model.OnSelectionChange = [&](TEditorModel&, bool selected) { events.push_back(selected); };
  f.model.SetCol(1);
  f.Key(vkRight, true);
  EXPECT_EQ(f.model.SelectionState(), TSelectionState::Selected);
  EXPECT_EQ(f.model.GetSelText(), "b");
  // From (0, 1), Shift+Down reaches (1, 2): 7 bytes starting at offset 1.
  f.Key(vkDown, true);
  EXPECT_EQ(f.model.GetSelText(), "bcd\r\nef");
  EXPECT_EQ(f.model.GetSelLength(), 7);
  EXPECT_EQ(f.model.GetSelStart(), 1);
  f.Key(vkUp, true);
  f.Key(vkUp, true);
  // Two Shift+Up and a Shift+Left bring the caret back to the anchor at (0, 1).
  f.Key(vkLeft, true);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 1));
  // Back at the anchor a selection may remain, but only with zero length.
  EXPECT_FALSE(f.model.Selected() && f.model.GetSelLength() != 0);
  f.Key(vkEnd, true, true);
  EXPECT_EQ(f.model.GetSelText(), "bcd\r\nefgh\r\nij");
  EXPECT_EQ(f.model.GetSelStart(), 1);
  // A plain Right lets the selection go and leaves the caret at the text's end, offset 6 + 6 + 2 =
  // 14.
  f.Key(vkRight);
  EXPECT_EQ(f.model.SelectionState(), TSelectionState::None);
  EXPECT_EQ(f.model.GetSelLength(), 0);
  EXPECT_EQ(f.model.GetSelStart(), 14);
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events.front());
  EXPECT_FALSE(events.back());
}

TEST(ModelSelection, WrappedRowsJoinWithoutALineBreak) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText(std::string(25, 'a') + "\r\nb");
  f.model.SetCol(18);
  // From (0, 18) two Shift+Down select 2 + 5 bytes with no break between the wrapped rows, then
  // the CRLF and b: 10 bytes. Deleting them leaves 18 a's.
  f.Key(vkDown, true);
  f.Key(vkDown, true);
  EXPECT_EQ(f.model.GetSelText(), "aaaaaaa\r\nb");
  EXPECT_EQ(f.model.GetSelLength(), 10);
  f.Key(vkDelete);
  EXPECT_EQ(f.Text(), std::string(18, 'a'));
  EXPECT_EQ(f.Caret(), std::make_pair(0, 18));
}

TEST(ModelSelection, ABoxTakesWholeCharactersAtItsEdges) {
  // Column 2 cuts the TAB of row 0 and the double-byte character of row 1 on the left; column
  // 5 cuts the character of row 2 on the right.
  ModelFixture f("a\tbcdefgh\r\nx" + kA + "yzw\r\nabcd" + kA + "e\r\nq\r\n");
  // With TABs of four columns, row 0 has a on column 0, the TAB on columns 1 to 3 and b on column
  // 4.
  f.model.Caret().SetTabSpaceCount(4);
  f.model.ToggleBoxSelectionMode(true);
  f.model.SetRowCol(0, 2);
  // InTab lets the caret stand on a TAB's filler, so the second SetRowCol keeps column 2 inside
  // the TAB.
  f.model.Caret().InTab = true;
  f.model.SetRowCol(0, 2);
  f.model.StartSelection();
  f.model.SetRowCol(3, 5);
  f.model.ExtendSelection();
  EXPECT_EQ(f.model.SelCols(), (TSelectionRange{0, 3, 2, 5}));
  // A character cut by the left edge is left out and one cut by the right edge is taken whole. The
  // short row q gives an empty line, and the total is 3 + 4 + 6 + 2 = 15 bytes.
  EXPECT_EQ(f.model.GetSelText(), "b\r\nyz\r\ncd" + kA + "\r\n\r\n");
  EXPECT_EQ(f.model.GetSelLength(), 15);
  auto remains = f.model.SelectionRemains();
  ASSERT_EQ(remains.size(), 4u);
  EXPECT_EQ(remains[0].Text, "a\tcdefgh");
  EXPECT_EQ(remains[0].CutPos, 3);
  EXPECT_EQ(remains[1].Text, "x" + kA + "w");
  EXPECT_EQ(remains[2].Text, "abe");
  EXPECT_EQ(remains[3].Text, "q");
  f.model.DeleteSelection();
  EXPECT_EQ(f.Text(), "a\tcdefgh\r\nx" + kA + "w\r\nabe\r\nq\r\n");
  // The deletion over four rows is a single undo step.
  EXPECT_EQ(f.Store().UndoObj().UndoCount(), 1);
}

TEST(ModelSelection, TypingOverABoxPutsTheTextIntoItsFirstRowOnly) {
  ModelFixture f("abcd\r\nefgh\r\n");
  f.model.ToggleBoxSelectionMode(true);
  f.model.SetCol(1);
  f.model.StartSelection();
  f.model.SetRowCol(1, 3);
  f.model.ExtendSelection();
  // The box over columns 1 to 3 of both rows removes bc and fg; X goes into row 0 only, and the
  // caret stands after it.
  f.Type("X");
  EXPECT_EQ(f.Text(), "aXd\r\neh\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 2));
}

TEST(ModelSelection, SelStartAndSelLengthWalkByteOffsets) {
  ModelFixture f("ab\r\ncd\r\nef");
  // The text's offsets are a 0, b 1, CRLF 2 and 3, c 4, d 5, CRLF 6 and 7, e 8, f 9.
  f.model.SetSelStart(3);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 2));  // inside the line break: the row's end
  f.model.SetSelStart(4);
  f.model.SetSelLength(3);  // half a line break cannot be selected
  EXPECT_EQ(f.model.GetSelText(), "cd");
  f.model.SetSelLength(4);
  EXPECT_EQ(f.model.GetSelText(), "cd\r\n");
  EXPECT_EQ(f.model.GetSelStart(), 4);
  // A length past the end stops at the text's end, 6 bytes from offset 4.
  f.model.SetSelLength(99);
  EXPECT_EQ(f.model.GetSelText(), "cd\r\nef");
  // A zero length lets the selection go and leaves the caret at its start, offset 4.
  f.model.SetSelLength(0);
  EXPECT_FALSE(f.model.Selected());
  EXPECT_EQ(f.Caret(), std::make_pair(1, 0));
  f.model.SelectAll();
  EXPECT_EQ(f.model.GetSelText(), "ab\r\ncd\r\nef");
  EXPECT_EQ(f.model.GetSelStart(), 0);
}

TEST(ModelSelection, RowSelectionKeepsTheClickedRowSelected) {
  ModelFixture f("r0\r\nr1\r\nr2\r\nr3\r\nlast");
  struct Step {
    int row;
    const char* text;
  } steps[] = {
      {2, "r2\r\n"},       {3, "r2\r\nr3\r\n"},       {4, "r2\r\nr3\r\nlast"},
      {1, "r1\r\nr2\r\n"}, {0, "r0\r\nr1\r\nr2\r\n"}, {2, "r2\r\n"},
  };
  f.model.SelectRow(2);
  EXPECT_EQ(f.model.GetSelText(), "r2\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(2, 0));
  // The clicked row stays one end however the other end moves. After extending to row 4, extending
  // to 1 gives rows 1 and 2, not 1 to 4.
  for (const auto& s : steps) {
    f.model.ExtendRowSelection(s.row);
    EXPECT_EQ(f.model.GetSelText(), s.text) << s.row;
  }
  // The last row without a line break: its text alone.
  f.model.SelectRow(9);
  EXPECT_EQ(f.model.GetSelText(), "last");
  f.model.ExtendRowSelection(3);
  EXPECT_EQ(f.model.GetSelText(), "r3\r\nlast");
}

TEST(ModelSelection, ExtendingASelectionRepaintsOnlyWhatChanged) {
  ModelFixture f("abcdefgh\r\nabcdefgh\r\nabcdefgh\r\n");
  f.model.SetCol(1);
  f.Key(vkRight, true);
  // Columns 1 to 2 are selected now; clearing the record keeps only the next step's repaints.
  f.window.Clear();
  f.Key(vkRight, true);  // columns 1..3 selected, only column 2 is new
  ASSERT_FALSE(f.window.rects.empty());
  const TRect r = f.window.rects.front();
  // Column 2 starts at x = 31 + 2 * 8 = 47, and row 0 at y = 2.
  EXPECT_EQ(r.Left, 31 + 2 * 8);
  EXPECT_LE(r.Right, 31 + 4 * 8);
  EXPECT_EQ(r.Top, 2);
  // A selection shown hides the caret-row underline; letting it go shows it again.
  f.model.Marks().Underline.SetVisible(true);
  f.window.Clear();
  f.Key(vkLeft);
  ASSERT_FALSE(f.window.underlines.empty());
  // The underline lies at the bottom of row 0, y = 2 + 16 = 18.
  EXPECT_EQ(f.window.underlines.back().y, 2 + 16);
}

TEST(ModelSelection, RemovingTheSelectionBeforeEveryEdit) {
  ModelFixture f("abc\r\ndef\r\n");
  f.model.SetCol(1);
  f.Key(vkDown, true);
  // The selection runs from (0, 1) up to, but not including, (1, 1).
  EXPECT_TRUE(f.model.PosInSelection(0, 1));
  EXPECT_FALSE(f.model.PosInSelection(0, 0));
  EXPECT_TRUE(f.model.PosInSelection(1, 0));
  EXPECT_FALSE(f.model.PosInSelection(1, 1));
  EXPECT_TRUE(f.model.CanSelDrag());
  f.model.SetReadOnly(true);
  // A read-only model offers no drag of its selection.
  EXPECT_FALSE(f.model.CanSelDrag());
  f.model.SetReadOnly(false);
  f.model.Undo();  // nothing to undo, but the selection is let go first
  EXPECT_FALSE(f.model.Selected());
}

TEST(ModelSelection, SearchHitsShowAsTheirStyleSays) {
  struct Case {
    TEditorHitStyle style;
    TSelectionState state;
    bool drawn;
    size_t typed;  // the text's length after a letter typed
  } cases[] = {
      {TEditorHitStyle::hsSelect, TSelectionState::Selected, true, 15},  // replaced
      {TEditorHitStyle::hsDraw, TSelectionState::Hit, true, 19},
      {TEditorHitStyle::hsCaret, TSelectionState::Hit, false, 19},
  };
  for (const auto& c : cases) {
    ModelFixture f("find the word here");
    f.model.SetHitStyle(c.style);
    f.model.SetCol(9);
    // The hit covers word, columns 9 to 12 of the 18-character text.
    f.model.ShowHit(4);
    EXPECT_EQ(f.model.SelectionState(), c.state) << static_cast<int>(c.style);
    EXPECT_EQ(f.model.SelectionDrawn(), c.drawn) << static_cast<int>(c.style);
    EXPECT_EQ(f.model.HitLength(), 4);
    if (c.style == TEditorHitStyle::hsCaret) {
      // The caret stands at the hit's start, as wide as the hit.
      EXPECT_EQ(f.Caret(), std::make_pair(0, 9));
      EXPECT_EQ(f.window.caretW, 4 * 8);
    } else {
      // hsSelect and hsDraw leave the caret after the hit, at column 13.
      EXPECT_EQ(f.Caret(), std::make_pair(0, 13));
    }
    // A hit in the hit colours is no selection: typing goes in at the caret and lets it go.
    f.Type("!");
    EXPECT_EQ(f.model.SelectionState(), TSelectionState::None);
    EXPECT_EQ(f.model.HitLength(), 0);
    // A selected hit is replaced, 18 - 4 + 1 = 15 bytes; a drawn or caret hit only gets the letter
    // beside it, 19 bytes.
    EXPECT_EQ(f.Text().size(), c.typed) << static_cast<int>(c.style);
  }
}
