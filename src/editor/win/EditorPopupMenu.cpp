/*
 * Builds a pop-up menu from the editor's item table and runs the chosen command on the editor's
 * model. Separators aside, every entry is an action. Each action's enabled and checked state is
 * computed from state_, a snapshot the menu takes from the model when the menu pops up or a
 * shortcut is about to run. UpdateItems must therefore come before any action update or execution.
 */
#include "editor/win/EditorPopupMenu.h"

#include <memory>

#include "editor/win/HEditor.h"

namespace qx::editor {

TEditorPopupMenu::TEditorPopupMenu(TEditor& editor, bool memoEditor) : editor_(editor) {
  for (const TPopupItem& item : EditorPopupItems(memoEditor)) {
    if (item.Command == TPopupCommand::Separator) {
      Items().Add("-");
      continue;
    }
    // Only the two row-mark commands become submenus; every other item is a single action with
    // digit -1.
    if (item.Command != TPopupCommand::MarkSet && item.Command != TPopupCommand::MarkJump) {
      Items().Add({}, &AddAction(item, -1));
      continue;
    }
    ui::TMenuItem& sub = Items().Add(item.Caption);
    int digit = 0;
    // Mark items are numbered from 0 in table order, so the third one toggles or jumps to mark 2.
    for (const TPopupItem& mark : EditorPopupMarkItems(item.Command, memoEditor))
      sub.Add({}, &AddAction(mark, digit++));
  }
  OnPopup = [this](ui::TPopupMenu&) { UpdateItems(); };
}

ui::TAction& TEditorPopupMenu::AddAction(const TPopupItem& item, int digit) {
  ui::TAction& a = actions_.Add(std::make_unique<ui::TAction>());
  a.SetCaption(item.Caption);
  a.SetShortCut(qx::TextToShortCut(item.ShortCut));
  const TPopupCommand command = item.Command;
  // The states are taken once per showing or key (UpdateItems), not per item.
  a.OnUpdate = [this, command, digit](ui::TAction& sender) {
    const TPopupItemState s = PopupItemState(command, digit, state_);
    sender.SetEnabled(s.Enabled);
    sender.SetChecked(s.Checked);
  };
  a.OnExecute = [this, command, digit](ui::TAction&) { Run(command, digit); };
  return a;
}

void TEditorPopupMenu::UpdateItems() {
  TEditorModel& m = editor_.Model();
  IClipboard* clipboard = m.Clipboard();
  state_ = m.PopupState(clipboard && clipboard->HasText());
}

bool TEditorPopupMenu::ShortCutKey(qx::TShortCut key) {
  // The lookup comes first, so a key with no item returns false without taking a snapshot. When an
  // item matches, the snapshot is refreshed so its update sees the model as it is now.
  if (!key || !actions_.FindByShortCut(key)) return false;
  UpdateItems();
  return actions_.ExecuteShortCut(key);
}

void TEditorPopupMenu::Run(TPopupCommand command, int digit) {
  TEditorModel& m = editor_.Model();
  switch (command) {
    case TPopupCommand::MarkSet:
      m.ToggleRowMark(digit);
      break;
    case TPopupCommand::MarkJump:
      m.GotoRowMark(digit);
      break;
    case TPopupCommand::Undo:
      m.Undo();
      break;
    case TPopupCommand::Redo:
      m.Redo();
      break;
    case TPopupCommand::Cut:
      m.CutToClipboard();
      break;
    case TPopupCommand::Copy:
      m.CopyToClipboard();
      break;
    case TPopupCommand::Paste:
      m.PasteFromClipboard();
      break;
    case TPopupCommand::BoxPaste:
      m.BoxPasteFromClipboard();
      break;
    case TPopupCommand::Delete:
      m.ClearSelection();
      break;
    case TPopupCommand::SelectAll:
      m.SelectAll();
      break;
    case TPopupCommand::BoxMode:
      // Passes the opposite of the current mode: on when the selection is not box, off when it is.
      m.ToggleBoxSelectionMode(m.SelectionMode() != TSelectionMode::Box);
      break;
    case TPopupCommand::Separator:
      break;
  }
}

}  // namespace qx::editor
