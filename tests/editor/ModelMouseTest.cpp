// The mouse and the clipboard as the model decides them: the window passes client points and
// a clipboard that may fail.
#include <gtest/gtest.h>

#include "ModelFixture.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {
// The top left pixel of a cell (the text area starts at 31, 2; cells are 8 x 16).
TPoint At(int row, int col) {
  return {31 + col * 8, 2 + row * 16};
}

}  // namespace

TEST(ModelMouse, APressAnchorsAndOnlyAMoveOfHalfAColumnShowsTheSelection) {
  ModelFixture f("abcdefgh\r\nijklmnop\r\n");
  f.model.MouseDown(At(0, 2), false, false);
  EXPECT_EQ(f.Caret(), std::make_pair(0, 2));
  EXPECT_TRUE(f.model.ButtonHeld());
  EXPECT_TRUE(f.window.captured);
  f.model.MouseMove({At(0, 2).X + 3, At(0, 2).Y}, false);
  EXPECT_EQ(f.model.SelectionState(), TSelectionState::Anchored);
  f.model.MouseMove(At(1, 5), false);
  EXPECT_EQ(f.model.GetSelText(), "cdefgh\r\nijklm");
  f.model.MouseUp(At(1, 5), false);
  EXPECT_FALSE(f.model.ButtonHeld());
  EXPECT_FALSE(f.window.captured);
  // Shift+click extends from where the selection started.
  f.model.MouseDown(At(1, 7), true, false);
  f.model.MouseUp(At(1, 7), false);
  EXPECT_EQ(f.model.GetSelText(), "cdefgh\r\nijklmno");
  // A click without a move leaves nothing shown.
  f.model.MouseDown(At(1, 1), false, false);
  f.model.MouseUp(At(1, 1), false);
  EXPECT_FALSE(f.model.Selected());
}

TEST(ModelMouse, TheLeftBarsSelectWholeRows) {
  ModelFixture f("r0\r\nr1\r\nr2\r\n");
  f.model.MouseDown({5, At(1, 0).Y}, false, false);
  EXPECT_EQ(f.model.GetSelText(), "r1\r\n");
  f.model.MouseMove({5, At(2, 0).Y}, false);
  EXPECT_EQ(f.model.GetSelText(), "r1\r\nr2\r\n");
  f.model.MouseMove({5, At(0, 0).Y}, false);
  EXPECT_EQ(f.model.GetSelText(), "r0\r\nr1\r\n");
  f.model.MouseUp({5, At(0, 0).Y}, false);
  // Without RowSelect a press there is a press at column 0.
  f.model.Caret().RowSelect = false;
  f.model.MouseDown({5, At(2, 0).Y}, false, false);
  f.model.MouseUp({5, At(2, 0).Y}, false);
  EXPECT_FALSE(f.model.Selected());
  EXPECT_EQ(f.Caret(), std::make_pair(2, 0));
}

TEST(ModelMouse, DraggingASelectionMovesItOrCopiesItWithCtrl) {
  struct Case {
    bool ctrl;
    TPoint drop;
    const char* after;
  } cases[] = {
      {false, At(1, 3), "ad\r\nefgbch\r\n"},      {true, At(1, 3), "abcd\r\nefgbch\r\n"},
      {false, At(0, 2), "abcd\r\nefgh\r\n"},       // onto itself: nothing moves
      {false, {900, 20}, "abcd\r\nefgh\r\n"},      // outside the window
      {false, At(0, 9), "ad     bc\r\nefgh\r\n"},  // past the row's end
  };
  for (const auto& c : cases) {
    ModelFixture f("abcd\r\nefgh\r\n");
    f.model.SetCol(1);
    f.Key(vkRight, true);
    f.Key(vkRight, true);
    f.model.MouseDown(At(0, 2), false, false);
    EXPECT_EQ(f.model.DragState(), TDragState::Pending);
    EXPECT_FALSE(f.model.ButtonHeld() && f.model.DragState() == TDragState::None);
    // The capture is held from the press to the end of the drag, so a release anywhere ends it.
    EXPECT_TRUE(f.window.captured);
    f.model.MouseMove(At(1, 1), c.ctrl);
    EXPECT_EQ(f.model.DragState(), TDragState::Dragging);
    EXPECT_TRUE(f.window.captured);
    EXPECT_EQ(f.window.cursor, c.ctrl ? crDragSelCopy : crDrag);
    EXPECT_TRUE(f.window.cursorDirect);
    f.model.MouseMove(c.drop, c.ctrl);
    f.model.MouseUp(c.drop, c.ctrl);
    EXPECT_EQ(f.Text(), c.after) << c.ctrl << " " << c.drop.X;
    EXPECT_FALSE(f.model.Selected());
    EXPECT_EQ(f.model.DragState(), TDragState::None);
    EXPECT_FALSE(f.window.captured);
  }
}

// The owner may make the editor read-only, or writable again, while the mouse drags the
// selection: the change is taken when the drag ends, before its drop (a drag made read-only
// meanwhile drops nothing), and the last change asked for stays.
TEST(ModelMouse, AReadOnlyChangeDuringADragIsTakenWhenItEnds) {
  struct Case {
    std::vector<bool> asked;  // the changes asked for during the drag
    bool cancel;
    bool readOnly;
    const char* after;
  } cases[] = {
      {{true}, false, true, "abcd\r\nefgh\r\n"},
      {{true}, true, true, "abcd\r\nefgh\r\n"},
      {{true, false}, false, false, "ad\r\nefgbch\r\n"},
      {{false}, false, false, "ad\r\nefgbch\r\n"},
  };
  for (const Case& c : cases) {
    ModelFixture f("abcd\r\nefgh\r\n");
    f.model.SetCol(1);
    f.Key(vkRight, true);
    f.Key(vkRight, true);
    f.model.MouseDown(At(0, 2), false, false);
    f.model.MouseMove(At(1, 1), false);
    ASSERT_EQ(f.model.DragState(), TDragState::Dragging);
    for (const bool v : c.asked) f.model.SetReadOnly(v);
    EXPECT_FALSE(f.model.ReadOnly()) << "the drag goes on as it began";
    f.model.MouseMove(At(1, 3), false);
    if (c.cancel)
      f.model.CancelMouse();
    else
      f.model.MouseUp(At(1, 3), false);
    EXPECT_EQ(f.model.ReadOnly(), c.readOnly) << c.asked.size() << c.cancel;
    EXPECT_EQ(f.Text(), c.after) << c.asked.size() << c.cancel;
  }
  // Once the drag is over the change is taken at once again.
  ModelFixture f("ab");
  f.model.SetReadOnly(true);
  EXPECT_TRUE(f.model.ReadOnly());
}

TEST(ModelMouse, APressOnADraggableSelectionIsTold) {
  ModelFixture f("abcd\r\nefgh\r\n");
  f.model.SetSel(1, 3);
  int row = -1, col = -1;
  EXPECT_TRUE(f.model.PressOnSelection(At(0, 2), row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(0, 2));
  EXPECT_FALSE(f.model.PressOnSelection(At(0, 3)));         // right of it
  EXPECT_FALSE(f.model.PressOnSelection({5, At(0, 1).Y}));  // in the left bars
  // Not draggable: read-only, a box, or moving turned off.
  f.model.SetReadOnly(true);
  EXPECT_FALSE(f.model.PressOnSelection(At(0, 1)));
  f.model.SetReadOnly(false);
  f.model.Caret().SelMove = false;
  EXPECT_FALSE(f.model.PressOnSelection(At(0, 1)));
  f.model.Caret().SelMove = true;
  // With the manual mode the press only places the caret: the window drags through OLE. It
  // holds the capture as any press does, so that losing it ends the press.
  f.model.Caret().SelDragMode = TDragMode::dmManual;
  f.model.MouseDown(At(0, 2), false, false);
  EXPECT_EQ(f.model.DragState(), TDragState::None);
  EXPECT_TRUE(f.model.Selected());
  EXPECT_TRUE(f.window.captured);
  f.model.MouseUp(At(0, 2), false);
  EXPECT_FALSE(f.window.captured);
}

TEST(ModelMouse, NoButtonStaysHeldWhenTheCaptureOrTheFocusGoes) {
  ModelFixture f("abcdef\r\n");
  f.model.MouseDown(At(0, 1), false, false);
  ASSERT_TRUE(f.model.ButtonHeld());
  f.model.CancelMouse();  // the capture went elsewhere; the release never comes
  EXPECT_FALSE(f.model.ButtonHeld());
  f.model.MouseDown(At(0, 1), false, false);
  f.model.FocusLost();
  EXPECT_FALSE(f.model.ButtonHeld());
  // A drag cancelled the same way drops nothing and lets the selection go.
  f.model.FocusGained();
  f.model.SetSel(0, 3);
  f.model.MouseDown(At(0, 1), false, false);
  f.model.MouseMove(At(0, 5), false);
  ASSERT_EQ(f.model.DragState(), TDragState::Dragging);
  f.model.CancelMouse();
  EXPECT_FALSE(f.model.ButtonHeld());
  EXPECT_FALSE(f.model.Selected());
  EXPECT_EQ(f.Text(), "abcdef\r\n");
}

TEST(ModelMouse, TheCursorFollowsTheAreaUnderTheMouse) {
  ModelFixture f("abcdef\r\n");
  f.model.Ruler().SetVisible(true);
  f.model.SetSel(1, 4);
  struct Case {
    TPoint point;
    TCursor cursor;
  } cases[] = {
      {{5, 40}, crRightArrow},
      {{100, 3}, crDefault},
      {{31 + 8 * 2, 20}, crDefault},
      {{31 + 8 * 7, 20}, crIBeam},
  };
  for (const auto& c : cases) {
    f.model.MouseMove(c.point, false);
    EXPECT_EQ(f.window.cursor, c.cursor) << c.point.X << "," << c.point.Y;
  }
  f.model.MouseMove({5, 40}, false);
  f.model.Caret().AutoCursor = false;
  f.model.MouseMove({100, 40}, false);
  EXPECT_EQ(f.window.cursor, crRightArrow);
}

TEST(ModelClipboard, AFailedCopyDeletesNothingAndAnUnreadableClipboardChangesNothing) {
  ModelFixture f("abcdef");
  FakeClipboard clip;
  f.model.SetClipboard(&clip);
  f.model.SetSel(1, 3);
  clip.failWrite = true;
  EXPECT_FALSE(f.model.CutToClipboard());
  f.model.CutMessage();
  EXPECT_EQ(f.Text(), "abcdef");
  clip.failWrite = false;
  EXPECT_TRUE(f.model.CutToClipboard());
  EXPECT_EQ(f.Text(), "adef");
  EXPECT_EQ(clip.text, "bc");
  EXPECT_FALSE(clip.box);
  f.model.SetSel(0, 1);
  clip.failRead = true;
  EXPECT_FALSE(f.model.PasteFromClipboard());
  EXPECT_EQ(f.Text(), "adef");
  EXPECT_TRUE(f.model.Selected());
  clip.failRead = false;
  f.model.PasteMessage();
  EXPECT_EQ(f.Text(), "bcdef");
  // Copy without a selection, or cut in a read-only editor, empties the clipboard.
  f.model.CopyMessage();
  EXPECT_EQ(clip.text, "");
  clip.text = "keep";
  f.model.SetReadOnly(true);
  f.model.SetSel(0, 2);
  f.model.CutMessage();
  EXPECT_EQ(clip.text, "");
  EXPECT_EQ(f.Text(), "bcdef");
  f.model.CopyMessage();
  EXPECT_EQ(clip.text, "bc");
}

TEST(ModelClipboard, ABoxGoesOutAndComesBackAsABlock) {
  ModelFixture f("abcdef\r\nab\r\nabcdef\r\n");
  FakeClipboard clip;
  f.model.SetClipboard(&clip);
  f.model.ToggleBoxSelectionMode(true);
  f.model.SetCol(1);
  f.model.StartSelection();
  f.model.SetRowCol(1, 4);
  f.model.ExtendSelection();
  ASSERT_TRUE(f.model.CopyToClipboard());
  EXPECT_EQ(clip.text, "bcd\r\nb\r\n");
  EXPECT_TRUE(clip.box);
  // Pasted at column 5 of the last row: short rows are filled, rows added past the end.
  f.model.CleanSelection();
  f.model.SetRowCol(2, 5);
  EXPECT_TRUE(f.model.PasteFromClipboard());
  EXPECT_EQ(f.Text(), "abcdef\r\nab\r\nabcdebcdf\r\n     b\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(3, 6));
  EXPECT_EQ(f.Store().UndoObj().UndoCount(), 1);
  // Plain text over a box selection goes into the box's first row only.
  f.model.Lines().SetText("abcd\r\nefgh\r\n");
  f.model.ToggleBoxSelectionMode(true);
  f.model.SetRowCol(0, 1);
  f.model.StartSelection();
  f.model.SetRowCol(1, 3);
  f.model.ExtendSelection();
  clip.text = "XY";
  clip.box = false;
  f.model.PasteFromClipboard();
  EXPECT_EQ(f.Text(), "aXYd\r\neh\r\n");
  // A block pasted over a box replaces it row by row.
  f.model.Lines().SetText("abcd\r\nefgh\r\n");
  f.model.SetRowCol(0, 1);
  f.model.StartSelection();
  f.model.SetRowCol(1, 3);
  f.model.ExtendSelection();
  f.model.BoxPaste("1\r\n2\r\n");
  EXPECT_EQ(f.Text(), "a1d\r\ne2h\r\n");
}

TEST(ModelClipboard, TheBoxPasteItemTakesPlainTextAsABlockAndNothingFromAnUnreadableClipboard) {
  ModelFixture f("abcd\r\nefgh\r\n");
  FakeClipboard clip;
  f.model.SetClipboard(&clip);
  clip.text = "1\r\n2\r\n";
  f.model.SetRowCol(0, 2);
  clip.failRead = true;
  EXPECT_FALSE(f.model.BoxPasteFromClipboard());
  EXPECT_EQ(f.Text(), "abcd\r\nefgh\r\n");
  clip.failRead = false;
  EXPECT_TRUE(f.model.BoxPasteFromClipboard());
  EXPECT_EQ(f.Text(), "ab1cd\r\nef2gh\r\n");
  f.model.SetReadOnly(true);
  EXPECT_FALSE(f.model.BoxPasteFromClipboard());
  EXPECT_EQ(f.Text(), "ab1cd\r\nef2gh\r\n");
}
