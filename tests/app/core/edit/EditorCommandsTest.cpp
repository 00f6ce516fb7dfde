#include "app/core/edit/EditorCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EditorActionRows.h"
#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"

namespace qx {
namespace {

using namespace ids;
using S = TEditorCommandState;

// A state where every condition holds but the one a case names.
TEditorCommandState AllBut(bool TEditorCommandState::*off, bool findActive = false) {
  TEditorCommandState s{true, true, true, true, true, true, findActive, true};
  if (off) s.*off = false;
  return s;
}

const struct {
  uint16_t command;
  bool S::*needs;  // the command is disabled without it (nullptr: always enabled)
} kNeeds[] = {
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
    {cmdEdInsertDateTime, &S::MemoShown},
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

TEST(EditorCommandEnabled, EachCommandNeedsWhatItWorksOn) {
  for (const auto& c : kNeeds) {
    SCOPED_TRACE(FindActionInfo(c.command)->Name);
    EXPECT_TRUE(EditorCommandEnabled(c.command, AllBut(nullptr)));
    if (c.needs) {
      EXPECT_FALSE(EditorCommandEnabled(c.command, AllBut(c.needs)));
    }
  }
  // Copying needs no memo: a selection is enough.
  EXPECT_TRUE(EditorCommandEnabled(cmdEdCopy, AllBut(&S::MemoShown)));
}

// What a command does not work on never turns it off: a selection made or lost, the focus
// leaving the editor, an empty undo list, leave the other commands where they were.
TEST(EditorCommandEnabled, NoCommandNeedsMoreThanItWorksOn) {
  bool S::*const conditions[] = {&S::MemoShown,     &S::EditorFocused, &S::CanUndo,
                                 &S::CanRedo,       &S::HasSelection,  &S::ClipboardHasText,
                                 &S::LinkUnderMouse};
  for (const TEditorCommandRule& rule : EditorCommandRules()) {
    SCOPED_TRACE(FindActionInfo(rule.Command)->Name);
    std::vector<bool S::*> needed;
    for (const auto& c : kNeeds)
      if (c.command == rule.Command && c.needs) needed.push_back(c.needs);
    for (bool S::*condition : conditions) {
      const bool needs = std::find(needed.begin(), needed.end(), condition) != needed.end();
      EXPECT_EQ(EditorCommandEnabled(rule.Command, AllBut(condition)), !needs);
    }
  }
}

TEST(EditorCommandEnabled, WhileTheFindDialogIsActiveOnlyThePlainPasteIsOff) {
  const TEditorCommandState s = AllBut(nullptr, true);
  EXPECT_FALSE(EditorCommandEnabled(cmdEdPaste, s));
  EXPECT_TRUE(EditorCommandEnabled(cmdEdPasteQuoted, s));
  EXPECT_TRUE(EditorCommandEnabled(cmdEdCopy, s));
  for (const TEditorCommandRule& rule : EditorCommandRules())
    EXPECT_EQ(EditorCommandEnabled(rule.Command, s), rule.Command != cmdEdPaste)
        << FindActionInfo(rule.Command)->Name;
}

// The main window binds its editing actions by walking the rules: each editor row needs its
// one rule, and the ids of other rows answer as no editing action.
TEST(EditorCommandRules, EveryEditorRowOfTheActionTableHasExactlyOneRule) {
  ExpectOneEntryPerEditorRow(EditorCommandRules());
  for (const TActionInfo& a : ActionTable()) {
    EXPECT_EQ(IsEditorCommand(a.CommandId), IsEditorRow(a)) << a.Name;
    if (!IsEditorRow(a)) {
      EXPECT_FALSE(EditorCommandEnabled(a.CommandId, AllBut(nullptr))) << a.Name;
    }
  }
}

}  // namespace
}  // namespace qx
