// The key assignment page of the settings dialog: the commands by category, the selected
// command's keys, a new key composed from the modifier boxes and the key list with its
// conflicts reported (never refused), assign and remove. The rules are KeyAssignment.h's.
#include "app/ConfigFrm.h"
#include "app/ConfigPages.h"
#include "app/core/ProgramIds.h"
#include "ui/Buttons.h"
#include "ui/ListBoxes.h"
#include "ui/StdCtrls.h"
#include "ui/TreeView.h"

namespace app {

// Every control that other methods use is registered in parts_ under a name, and Get looks it up
// by that name, so the two strings must match. The tree fills the left column; the other controls
// stack to its right, and the conflicts label takes the remaining height.
void TKeyPage::Build(ui::TWinControl& sheet) {
  const int height = sheet.ClientHeight();
  auto& commandsLabel = parts_.Make<ui::TLabel>("", sheet, 12, 8, 200, 16);
  commandsLabel.SetCaption("コマンド(&M)");
  auto& tree = parts_.Make<ui::TTreeView>("tvHkCommands", sheet, 12, 26, 200, height - 38);
  commandsLabel.SetFocusControl(&tree);
  // Picking a command refills its current keys and recomposes the conflict report.
  tree.OnChange = [this](auto&&...) { CommandChanged(); };

  const int x = 224;
  const int width = sheet.ClientWidth() - x - 12;
  auto& keysLabel = parts_.Make<ui::TLabel>("", sheet, x, 8, width, 16);
  keysLabel.SetCaption("現在のキー(&R)");
  auto& keys = parts_.Make<ui::TListBox>("lbHkShortCuts", sheet, x, 26, width, 70);
  keysLabel.SetFocusControl(&keys);
  // Selecting a current key changes nothing else; it only re-evaluates the actions, so Remove
  // becomes enabled.
  keys.OnClick = [this](auto&&...) { parts_.Actions.UpdateActions(); };

  auto& box = parts_.Make<ui::TGroupBox>("", sheet, x, 104, width, 150);
  box.SetCaption("新しいキー(&K)");
  int y = 20;
  for (const auto& [name, caption] :
       {std::pair{"chkHkCtrl", "&Ctrl"}, std::pair{"chkHkShift", "&Shift"},
        std::pair{"chkHkAlt", "&Alt"}}) {
    auto& c = parts_.Make<ui::TCheckBox>(name, box, 12, y, 70, 20);
    c.SetCaption(caption);
    // Each modifier box, like the key list, recomposes the new key from all four controls.
    c.OnClick = [this](auto&&...) { KeyChanged(); };
    y += 24;
  }
  auto& key = parts_.Make<ui::TListBox>("lbHkKey", box, 96, 18, width - 108, 90);
  // ComposeKeyText receives the item index of this list, so the list must hold kAssignableKeys in
  // their own order.
  for (const char* k : qx::kAssignableKeys) key.Add(k);
  key.OnClick = [this](auto&&...) { KeyChanged(); };
  parts_.Make<ui::TLabel>("lblNewKey", box, 12, 118, width - 24, 16).SetAutoSize(false);

  auto& add = parts_.Make<ui::TButton>("hkAdd", sheet, x, 262, 90, 25);
  add.SetAction(&parts_.Action("actHkAdd"));
  auto& remove = parts_.Make<ui::TButton>("hkDelete", sheet, x + 96, 262, 90, 25);
  remove.SetAction(&parts_.Action("actHkDelete"));
  auto& conflicts = parts_.Make<ui::TLabel>("lblConflicts", sheet, x, 298, width, height - 310);
  conflicts.SetAutoSize(false);
  conflicts.SetWordWrap(true);
}

// Assign needs a command and a key from the list (modifiers are optional); Remove needs a command
// and one of its current keys selected.
void TKeyPage::MakeActions() {
  parts_.AddAction(
      "actHkAdd", "割り当て(&P)", qx::ids::cmdCfgHkAdd, [this] { Add(); },
      [this] { return SelectedAction() && parts_.Get<ui::TListBox>("lbHkKey").ItemIndex() >= 0; });
  parts_.AddAction(
      "actHkDelete", "解除(&D)", qx::ids::cmdCfgHkDelete, [this] { Delete(); },
      [this] {
        return SelectedAction() && parts_.Get<ui::TListBox>("lbHkShortCuts").ItemIndex() >= 0;
      });
}

void TKeyPage::Fill() {
  auto& tree = parts_.Get<ui::TTreeView>("tvHkCommands");
  tree.Clear();
  for (const qx::TCommandRoot& root : qx::CommandTree(parts_.Categories, qx::kKeyPageCategories)) {
    ui::TTreeNode* node = tree.Add(nullptr, root.Text);
    for (const qx::TActionItem* a : root.Commands) {
      // Each command node carries its action item; the const_cast is only there to store the
      // pointer, and SelectedAction casts it back to const.
      tree.Add(node, qx::ActionItemCaption(*a), const_cast<qx::TActionItem*>(a));
    }
  }
  parts_.Get<ui::TLabel>("lblConflicts").SetCaption(qx::kConflictsBeforeSelection);
  parts_.Get<ui::TLabel>("lblNewKey").SetCaption("");
}

const qx::TActionItem* TKeyPage::SelectedAction() const {
  const ui::TTreeNode* node = parts_.Get<ui::TTreeView>("tvHkCommands").Selected();
  // Categories are roots and carry no action.
  return node ? static_cast<const qx::TActionItem*>(node->Data()) : nullptr;
}

void TKeyPage::CommandChanged() {
  auto& keys = parts_.Get<ui::TListBox>("lbHkShortCuts");
  keys.Clear();
  if (const qx::TActionItem* a = SelectedAction()) {
    for (const std::string& text : qx::ShortCutsOf(parts_.Working.HotKeys, a->Name)) keys.Add(text);
  }
  // Recomposing after the refill makes the conflict report follow the newly selected command.
  KeyChanged();
}

void TKeyPage::KeyChanged() {
  const std::string text = qx::ComposeKeyText(parts_.Get<ui::TCheckBox>("chkHkCtrl").Checked(),
                                              parts_.Get<ui::TCheckBox>("chkHkShift").Checked(),
                                              parts_.Get<ui::TCheckBox>("chkHkAlt").Checked(),
                                              parts_.Get<ui::TListBox>("lbHkKey").ItemIndex());
  // The label is where Add takes the key text from, so Add assigns whatever this last composed.
  parts_.Get<ui::TLabel>("lblNewKey").SetCaption(text);
  parts_.Get<ui::TLabel>("lblConflicts")
      .SetCaption(
          qx::ConflictReport(parts_.Categories, parts_.Working.HotKeys, SelectedAction(), text));
  parts_.Actions.UpdateActions();
}

void TKeyPage::Add() {
  const qx::TActionItem* a = SelectedAction();
  if (!a) return;
  // The same key may be assigned twice, and conflicts are only reported.
  qx::AddShortCut(parts_.Working.HotKeys, a->Name, parts_.Get<ui::TLabel>("lblNewKey").Caption());
  // Refills the list so the new key appears, and refreshes the conflict report.
  CommandChanged();
}

void TKeyPage::Delete() {
  const qx::TActionItem* a = SelectedAction();
  const int index = parts_.Get<ui::TListBox>("lbHkShortCuts").ItemIndex();
  // The index counts entries in ShortCutsOf order, which is the order CommandChanged filled the
  // list in.
  if (!a || index < 0) return;
  qx::DeleteShortCut(parts_.Working.HotKeys, a->Name, index);
  CommandChanged();
}

}  // namespace app
