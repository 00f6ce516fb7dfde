#include "app/core/edit/EditorCommands.h"

#include "app/core/ProgramIds.h"

namespace qx {

using namespace ids;

bool IsEditorCommand(uint16_t Command) {
  return Command >= cmdEdInsertDate && Command <= cmdEdCopyUrl;
}

bool EditorCommandEnabled(uint16_t Command, const TEditorCommandState& s) {
  switch (Command) {
    case cmdEdUndo:
      return s.MemoShown && s.CanUndo;
    case cmdEdRedo:
      return s.MemoShown && s.CanRedo;
    case cmdEdCut:
      return s.MemoShown && s.HasSelection;
    case cmdEdCopy:
    case cmdEdCopyQuoted:
      return s.HasSelection;
    case cmdEdPaste:
      return s.MemoShown && s.ClipboardHasText && !s.FindDialogActive;
    case cmdEdPasteQuoted:
      return s.MemoShown && s.ClipboardHasText;
    case cmdEdInsertDate:
    case cmdEdInsertDateTime:
      return s.MemoShown && s.EditorFocused;
    case cmdEdCopyUrl:
      return s.LinkUnderMouse;
    case cmdEdSelectAll:
    case cmdEdInsertLinkTo:
    case cmdEdDoubleLine:
    case cmdEdDeleteLine:
    case cmdEdDeleteToStartOfLine:
    case cmdEdDeleteToEndOfLine:
      return s.MemoShown;
    case cmdEdFind:
    case cmdEdFindNext:
    case cmdEdFindPrev:
    case cmdEdCancelFindMark:
    case cmdEdNextCtrl:
    case cmdEdPrevCtrl:
    case cmdEdOpenLinkAtCaret:
      return true;
    default:
      return false;
  }
}

}  // namespace qx
