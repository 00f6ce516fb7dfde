#include "app/core/edit/EditorCommands.h"

#include <gtest/gtest.h>

#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"

namespace qx {
namespace {

using namespace ids;

// A state where every condition holds but the one a case names.
TEditorCommandState AllBut(bool TEditorCommandState::*off, bool findActive = false) {
  TEditorCommandState s{true, true, true, true, true, true, findActive, true};
  if (off) s.*off = false;
  return s;
}

TEST(EditorCommandEnabled, EachCommandNeedsWhatItWorksOn) {
  using S = TEditorCommandState;
  const struct {
    uint16_t command;
    bool S::*needs;  // the command is disabled without it (nullptr: always enabled)
  } cases[] = {
      {cmdEdUndo, &S::CanUndo},
      {cmdEdUndo, &S::MemoShown},
      {cmdEdRedo, &S::CanRedo},
      {cmdEdRedo, &S::MemoShown},
      {cmdEdCut, &S::HasSelection},
      {cmdEdCut, &S::MemoShown},
      {cmdEdCopy, &S::HasSelection},
      {cmdEdCopyQuoted, &S::HasSelection},
      {cmdEdPaste, &S::ClipboardHasText},
      {cmdEdPaste, &S::MemoShown},
      {cmdEdPasteQuoted, &S::ClipboardHasText},
      {cmdEdPasteQuoted, &S::MemoShown},
      {cmdEdInsertDate, &S::EditorFocused},
      {cmdEdInsertDateTime, &S::EditorFocused},
      {cmdEdInsertDate, &S::MemoShown},
      {cmdEdCopyUrl, &S::LinkUnderMouse},
      {cmdEdSelectAll, &S::MemoShown},
      {cmdEdDoubleLine, &S::MemoShown},
      {cmdEdDeleteLine, &S::MemoShown},
      {cmdEdDeleteToStartOfLine, &S::MemoShown},
      {cmdEdDeleteToEndOfLine, &S::MemoShown},
      {cmdEdInsertLinkTo, &S::MemoShown},
      {cmdEdFind, nullptr},
      {cmdEdFindNext, nullptr},
      {cmdEdFindPrev, nullptr},
      {cmdEdCancelFindMark, nullptr},
      {cmdEdNextCtrl, nullptr},
      {cmdEdPrevCtrl, nullptr},
      {cmdEdOpenLinkAtCaret, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FindActionInfo(c.command)->Name);
    EXPECT_TRUE(EditorCommandEnabled(c.command, AllBut(nullptr)));
    if (c.needs) {
      EXPECT_FALSE(EditorCommandEnabled(c.command, AllBut(c.needs)));
    }
  }
  // Copying needs no memo: a selection is enough.
  EXPECT_TRUE(EditorCommandEnabled(cmdEdCopy, AllBut(&S::MemoShown)));
}

TEST(EditorCommandEnabled, WhileTheFindDialogIsActiveOnlyThePlainPasteIsOff) {
  const TEditorCommandState s = AllBut(nullptr, true);
  EXPECT_FALSE(EditorCommandEnabled(cmdEdPaste, s));
  EXPECT_TRUE(EditorCommandEnabled(cmdEdPasteQuoted, s));
  EXPECT_TRUE(EditorCommandEnabled(cmdEdCopy, s));
}

TEST(EditorCommandEnabled, TheEditorCommandsAreTheEditorCategoryButTheWrapModes) {
  for (const TActionInfo& a : ActionTable()) {
    const bool editorCategory = std::string(a.Category) == "エディタ" &&
                                a.Owner == TActionOwner::kMainWindow && a.CommandId != cmdNoWrap &&
                                a.CommandId != cmdWrap && a.CommandId != cmdWrapRight;
    EXPECT_EQ(IsEditorCommand(a.CommandId), editorCategory) << a.Name;
    if (!editorCategory) {
      EXPECT_FALSE(EditorCommandEnabled(a.CommandId, AllBut(nullptr))) << a.Name;
    }
  }
}

}  // namespace
}  // namespace qx
