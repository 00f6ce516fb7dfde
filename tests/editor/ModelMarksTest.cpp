#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "editor/ZvFountain.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {

// The client point of a cell (8 x 16 cells from (31, 2)).
TPoint Cell(int row, int col) {
  return {31 + col * 8 + 1, 2 + row * 16 + 1};
}

std::string Lines(int n, std::string_view word) {
  std::string t;
  for (int i = 0; i < n; ++i) t += std::string(word) + std::to_string(i) + "\r\n";
  return t;
}

}  // namespace

TEST(ModelSearch, ForwardAndBackwardFromWhatIsShown) {
  ModelFixture f("ab xab\r\nAB\r\n");
  EXPECT_TRUE(f.model.Search("ab", sfForward));
  EXPECT_EQ(f.model.GetSelText(), "ab");
  EXPECT_EQ(f.model.GetSelStart(), 0);
  EXPECT_TRUE(f.model.Search("ab", sfForward));
  EXPECT_EQ(f.model.GetSelStart(), 4);
  EXPECT_TRUE(f.model.Search("ab", sfForward));
  EXPECT_EQ(f.model.GetSelStart(), 8);  // the next row, either case
  EXPECT_FALSE(f.model.Search("ab", sfForward | sfMatchCase));
  EXPECT_EQ(f.model.GetSelStart(), 8);  // nothing found: the hit stays
  EXPECT_TRUE(f.model.Search("ab", 0));
  EXPECT_EQ(f.model.GetSelStart(), 4);
  EXPECT_TRUE(f.model.Search("ab", 0));
  EXPECT_EQ(f.model.GetSelStart(), 0);
  EXPECT_FALSE(f.model.Search("ab", 0));
  // From the caret when nothing is shown; backwards from the row after the final line break.
  f.model.CleanSelection();
  f.model.SetRowCol(0, 1);
  EXPECT_TRUE(f.model.Search("ab", sfForward));
  EXPECT_EQ(f.model.GetSelStart(), 4);
  f.model.CleanSelection();
  f.model.SetRowCol(2, 0);
  EXPECT_TRUE(f.model.Search("ab", 0));
  EXPECT_EQ(f.model.GetSelStart(), 8);
  ModelFixture empty;
  EXPECT_FALSE(empty.model.Search("a", sfForward));
}

// With the caret hit style a shown hit was passed twice, once as the selection and once by its
// length, so "ab ab" missed the second "ab".
TEST(ModelSearch, EachHitStyleFindsTheNextOccurrence) {
  for (auto style :
       {TEditorHitStyle::hsSelect, TEditorHitStyle::hsDraw, TEditorHitStyle::hsCaret}) {
    SCOPED_TRACE(static_cast<int>(style));
    ModelFixture f("ab ab");
    f.model.SetHitStyle(style);
    ASSERT_TRUE(f.model.Search("ab", sfForward));
    EXPECT_EQ(f.model.HitLength(), 2);
    EXPECT_EQ(f.model.SelectionState(), style == TEditorHitStyle::hsSelect
                                            ? TSelectionState::Selected
                                            : TSelectionState::Hit);
    ASSERT_TRUE(f.model.Search("ab", sfForward));
    EXPECT_EQ(f.model.SelBytes().Start, 3);
    if (style == TEditorHitStyle::hsCaret) {
      EXPECT_EQ(f.Caret(), std::make_pair(0, 3));  // the caret stands at the hit, as wide
      EXPECT_EQ(f.window.caretW, 16);
    }
    EXPECT_FALSE(f.model.Search("ab", sfForward));
  }
}

TEST(ModelSearch, AHitFarAwayIsBroughtIntoView) {
  ModelFixture f(Lines(200, "row") + "needle\r\n");
  ASSERT_TRUE(f.model.Search("needle", sfForward));
  EXPECT_EQ(f.model.Row(), 200);
  EXPECT_LE(f.model.TopRow(), 200);
  EXPECT_GT(f.model.TopRow() + f.model.VisibleRows(), 200);
  // A match over three rows, found with line ends skipped.
  ModelFixture g("xa\r\nb\r\nc");
  ASSERT_TRUE(g.model.Search("abc", sfForward | sfSkipLineEnds));
  EXPECT_EQ(g.model.GetSelText(), "a\r\nb\r\nc");
}

TEST(ModelRowMarks, PutMoveDeleteAndJump) {
  ModelFixture f(Lines(100, "line"));
  f.model.PutRowMark(10, 3);
  EXPECT_EQ(f.model.RowOfMark(3), 10);
  f.model.PutRowMark(20, 3);
  EXPECT_EQ(f.model.RowOfMark(3), 20);
  EXPECT_EQ(f.Store().GetRowMarks(10), 0);
  EXPECT_EQ(f.Store().MarksInUse(), 1 << 3);
  f.model.PutRowMark(80, 4);
  f.model.GotoRowMark(4);
  EXPECT_EQ(f.model.Row(), 80);
  EXPECT_EQ(f.model.TopRow(), 80 - f.model.VisibleRows() / 2);  // in the middle of the window
  const int top = f.model.TopRow();
  f.model.PutRowMark(top + 1, 5);
  f.model.GotoRowMark(5);
  EXPECT_EQ(f.model.Row(), top + 1);
  EXPECT_EQ(f.model.TopRow(), top);  // in view already: no scrolling
  f.model.DeleteRowMark(20, 3);
  EXPECT_EQ(f.model.RowOfMark(3), -1);
  EXPECT_EQ(f.Store().MarksInUse(), 1 << 4 | 1 << 5);
  f.model.GotoRowMark(3);
  EXPECT_EQ(f.model.Row(), top + 1);  // no such mark: nothing
  // Put on a place that is no row: the mark only goes.
  f.model.PutRowMark(100, 4);
  EXPECT_EQ(f.model.RowOfMark(4), -1);
  // The pop-up's toggle on the caret row.
  f.model.SetRowCol(7, 0);
  f.model.ToggleRowMark(9);
  EXPECT_EQ(f.model.RowOfMark(9), 7);
  EXPECT_TRUE(f.model.PopupState(false).MarksInUse >> 9 & 1);
  f.model.ToggleRowMark(9);
  EXPECT_EQ(f.model.RowOfMark(9), -1);
}

// Deleting a mark numbered outside 0..9 shifted by that number: it cleared an image mark or
// shifted past the word. Such marks are ignored, as putting one does.
TEST(ModelRowMarks, NumbersOutsideTheDigitsAreIgnored) {
  ModelFixture f("a\r\nb\r\n");
  f.model.SetRowMarks(0, 1 << 12 | 1 << 2);
  for (int mark : {12, 10, 15, 16, 31, 32, 40, -1, -20}) {
    f.model.DeleteRowMark(0, mark);
    f.model.PutRowMark(1, mark);
    f.model.GotoRowMark(mark);
    EXPECT_EQ(f.model.RowOfMark(mark), -1);
  }
  EXPECT_EQ(f.Store().GetRowMarks(0), 1 << 12 | 1 << 2);
  EXPECT_EQ(f.Store().GetRowMarks(1), 0);
  f.model.DeleteRowMark(5, 2);  // no such row
  f.model.DeleteRowMark(0, 2);
  EXPECT_EQ(f.Store().GetRowMarks(0), 1 << 12);
}

TEST(ModelTokens, UnderAPointAndAtTheCaret) {
  ModelFixture f("see http://a.example/x and\r\n  word\r\n");
  auto zv = TFountain::Create<TZvFountain>();
  zv->SetUrl(true);
  f.model.SetFountain(zv.get());
  EXPECT_EQ(f.model.TokenFromPos(Cell(0, 6)), toUrl);
  EXPECT_EQ(f.model.TokenStringFromPos(Cell(0, 6)), "http://a.example/x");
  EXPECT_EQ(f.model.TokenFromPos(Cell(0, 1)), toAnk);
  EXPECT_EQ(f.model.TokenFromPos(Cell(0, 3)), toEof);   // a blank
  EXPECT_EQ(f.model.TokenFromPos(Cell(0, 40)), toEof);  // past the row's end
  EXPECT_EQ(f.model.TokenFromPos(Cell(5, 0)), toEof);   // past the text
  EXPECT_EQ(f.model.TokenFromPos({0, 0}), toEof);       // the margin
  // The neutral tokenizer sees no address: a double click selects the word at the caret.
  f.model.SetRowCol(0, 14);
  EXPECT_EQ(f.model.TokenFromCaret(), toUrl);
  f.model.SelectTokenFromCaret();
  EXPECT_EQ(f.model.GetSelText(), "example");
  f.model.CleanSelection();
  f.model.SetRowCol(1, 3);
  f.model.SelectTokenAtPos(f.model.CaretPos(), true, false);
  EXPECT_EQ(f.model.GetSelText(), "word");
  f.model.CleanSelection();
  f.model.SetRowCol(1, 0);
  f.model.SelectTokenFromCaret();  // a blank: nothing selected
  EXPECT_FALSE(f.model.Selected());
  f.model.SetFountain(nullptr);
}

TEST(ModelTokens, CtrlArrowsStopAtWords) {
  ModelFixture f("foo bar(baz)\r\n  x\r\n");
  f.Key(vkRight, false, true);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 4));
  f.Key(vkRight, false, true);
  f.Key(vkRight, false, true);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 12));
  f.Key(vkRight, false, true);
  EXPECT_EQ(f.Caret(), std::make_pair(1, 2));
  f.Key(vkLeft, false, true);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 12));
  f.model.Caret().TokenEndStop = true;
  f.model.SetRowCol(0, 0);
  f.Key(vkRight, false, true);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 3));
  f.Key(vkRight, true, true);
  EXPECT_EQ(f.model.GetSelText(), " ");  // with Shift the stop extends the selection
}

TEST(ModelPopup, StateFollowsTheEditor) {
  ModelFixture f;
  TPopupState s = f.model.PopupState(true);
  EXPECT_FALSE(s.HasText);
  EXPECT_FALSE(s.Selected);
  EXPECT_TRUE(s.ClipboardHasText);
  f.Type("ab");
  f.model.SelectAll();
  s = f.model.PopupState(false);
  EXPECT_TRUE(s.HasText);
  EXPECT_TRUE(s.Selected);
  EXPECT_TRUE(s.CanUndo);
  EXPECT_FALSE(s.CanRedo);
  f.model.Undo();
  s = f.model.PopupState(false);
  EXPECT_TRUE(s.CanRedo);
  f.model.ToggleBoxSelectionMode(true);
  f.model.SetReadOnly(true);
  s = f.model.PopupState(false);
  EXPECT_TRUE(s.BoxMode);
  EXPECT_TRUE(s.ReadOnly);
  EXPECT_TRUE(PopupItemState(TPopupCommand::BoxMode, 0, s).Enabled);
  EXPECT_FALSE(PopupItemState(TPopupCommand::Redo, 0, s).Enabled);
  // One empty line is a line break of text.
  ModelFixture g("\r\n");
  EXPECT_TRUE(g.model.PopupState(false).HasText);
}
