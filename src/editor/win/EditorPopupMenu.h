// The editor's own pop-up menu: row marks, undo and redo, the clipboard, select all and the box
// selection mode, each item an action whose state follows the editor's whenever the menu opens
// or one of its shortcuts is pressed. The editor gives its keys to the menu first, so the
// shortcuts work while the editor has the focus (the memo editor's menu keeps only Ctrl+B and
// Ctrl+K, leaving the others to the program's own keys).
#pragma once

#include "editor/EditorPopupItems.h"
#include "rtl/ShortCut.h"
#include "ui/Menus.h"
#include "ui/core/Actions.h"

namespace qx::editor {

class TEditor;

class TEditorPopupMenu : public ui::TPopupMenu {
 public:
  TEditorPopupMenu(TEditor& editor, bool memoEditor);

  // Runs the item with that shortcut when it is enabled; true when one ran.
  bool ShortCutKey(qx::TShortCut key);
  // Takes the items' states from the editor now (the menu does it before it shows).
  void UpdateItems();
  ui::TActionList& Actions() { return actions_; }
  TEditor& Editor() { return editor_; }

 private:
  ui::TAction& AddAction(const TPopupItem& item, int digit);
  void Run(TPopupCommand command, int digit);

  TEditor& editor_;
  ui::TActionList actions_;
  TPopupState state_;
};

}  // namespace qx::editor
