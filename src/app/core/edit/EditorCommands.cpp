#include "app/core/edit/EditorCommands.h"

#include "app/core/ProgramIds.h"

namespace qx {

namespace {

using namespace ids;

constexpr TEditorCommandRule kRules[] = {
    {cmdEdInsertDate, needMemo | needEditorFocus},
    {cmdEdInsertDateTime, needMemo | needEditorFocus},
    {cmdEdFind, needNothing},
    {cmdEdFindNext, needNothing},
    {cmdEdFindPrev, needNothing},
    {cmdEdCancelFindMark, needNothing},
    {cmdEdNextCtrl, needNothing},
    {cmdEdPrevCtrl, needNothing},
    {cmdEdDoubleLine, needMemo},
    {cmdEdDeleteLine, needMemo},
    {cmdEdDeleteToStartOfLine, needMemo},
    {cmdEdDeleteToEndOfLine, needMemo},
    {cmdEdOpenLinkAtCaret, needNothing},
    {cmdEdInsertLinkTo, needMemo},
    {cmdEdUndo, needMemo | needUndo},
    {cmdEdRedo, needMemo | needRedo},
    {cmdEdSelectAll, needMemo},
    // Copying changes no text: a selection is enough, with or without a memo.
    {cmdEdCopy, needSelection},
    {cmdEdCut, needMemo | needSelection},
    {cmdEdCopyQuoted, needSelection},
    // While the find dialog is active the plain paste belongs to its edit box.
    {cmdEdPaste, needMemo | needClipboardText | needFindDialogIdle},
    {cmdEdPasteQuoted, needMemo | needClipboardText},
    {cmdEdCopyUrl, needLinkUnderMouse},
};

uint8_t NeedsMet(const TEditorCommandState& s) {
  return (s.MemoShown ? needMemo : 0) | (s.EditorFocused ? needEditorFocus : 0) |
         (s.CanUndo ? needUndo : 0) | (s.CanRedo ? needRedo : 0) |
         (s.HasSelection ? needSelection : 0) | (s.ClipboardHasText ? needClipboardText : 0) |
         (s.FindDialogActive ? 0 : needFindDialogIdle) |
         (s.LinkUnderMouse ? needLinkUnderMouse : 0);
}

// The rule of an editing action; nullptr for the ids of other actions.
const TEditorCommandRule* FindEditorCommandRule(uint16_t Command) {
  for (const TEditorCommandRule& rule : kRules)
    if (rule.Command == Command) return &rule;
  return nullptr;
}

}  // namespace

std::span<const TEditorCommandRule> EditorCommandRules() {
  return kRules;
}

bool EditorCommandEnabled(uint16_t Command, const TEditorCommandState& State) {
  const TEditorCommandRule* rule = FindEditorCommandRule(Command);
  return rule && (rule->Needs & ~NeedsMet(State)) == 0;
}

bool IsEditorCommand(uint16_t Command) {
  return FindEditorCommandRule(Command) != nullptr;
}

}  // namespace qx
