#include "app/core/edit/FindState.h"

#include <gtest/gtest.h>

#include "app/core/ProgramIds.h"
#include "app/core/edit/EditorCommands.h"

namespace qx {
namespace {

TEST(FindState, FindNextBeforeAnySearchOpensTheDialog) {
  TFindState s;
  EXPECT_TRUE(s.Next(TFindDirection::Forward).ShowDialog);
  EXPECT_TRUE(s.Next(TFindDirection::Backward).ShowDialog);
}

TEST(FindState, TheDialogsTextIsRememberedAndSearchedAgainWithoutIt) {
  TFindState s;
  TFindRequest r = s.DialogButton("needle", TFindDirection::Backward);
  EXPECT_FALSE(r.ShowDialog);
  EXPECT_EQ(r.Text, "needle");
  EXPECT_EQ(r.Direction, TFindDirection::Backward);
  // After the dialog is closed, F3 searches the last text.
  r = s.Next(TFindDirection::Forward);
  EXPECT_FALSE(r.ShowDialog);
  EXPECT_EQ(r.Text, "needle");
  EXPECT_EQ(r.Direction, TFindDirection::Forward);
  // The dialog opens with it.
  EXPECT_EQ(s.FindText(), "needle");
}

// The editor's paste asks the find state whether the dialog is active, as the edit window does.
TEST(FindState, PasteGoesToTheActiveDialog) {
  TFindState s;
  auto pasteEnabled = [&s](bool clipboardHasText) {
    TEditorCommandState state;
    state.MemoShown = true;
    state.ClipboardHasText = clipboardHasText;
    state.FindDialogActive = s.DialogActive();
    return EditorCommandEnabled(ids::cmdEdPaste, state);
  };
  EXPECT_TRUE(pasteEnabled(true));
  s.SetDialogActive(true);
  EXPECT_FALSE(pasteEnabled(true));
  s.SetDialogActive(false);
  EXPECT_FALSE(pasteEnabled(false));
}

TEST(FindDialogPlace, BesideTheMemoList) {
  const TFindDialogPlace p = FindDialogPlace(100, 50, 180, 30, 220);
  EXPECT_EQ(p.Left, 310);
  EXPECT_EQ(p.Top, 250);
}

}  // namespace
}  // namespace qx
