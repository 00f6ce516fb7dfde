// The key assignment page of the settings dialog: the commands by category, the selected
// command's keys, a new key composed from the modifier boxes and the key list with its
// conflicts reported (never refused), assign and remove. The rules are KeyAssignment.h's.
#include <algorithm>

#include "app/core/ProgramIds.h"
#include "app/settings/ConfigFrm.h"
#include "app/settings/ConfigPages.h"
#include "ui/Buttons.h"
#include "ui/ListBoxes.h"
#include "ui/StdCtrls.h"
#include "ui/TreeView.h"

namespace app {

// The page is laid out as two columns: the commands tree on the left and everything else on the
// right. Later code finds each control by the name given here through parts_.Get, so these names
// must match those used in MakeActions, Fill and the handlers.
void TKeyPage::Build(ui::TWinControl& sheet) {
  TConfigParts& p = parts_;
  const int margin = p.U(12), gap = p.U(4);
  const int height = sheet.ClientHeight();
  // Left: the commands under their label.
  auto& commandsLabel = p.Make<ui::TLabel>("", sheet, margin, p.U(8), 10, 10);
  commandsLabel.SetCaption("コマンド(&M)");
  // The tree starts one gap below its label and fills the sheet down to the bottom margin.
  const int treeTop = commandsLabel.Top() + commandsLabel.Height() + gap;
  auto& tree = p.Make<ui::TTreeView>("tvHkCommands", sheet, margin, treeTop, p.U(200),
                                     height - treeTop - margin);
  commandsLabel.SetFocusControl(&tree);
  // Choosing a node reloads that command's current keys and recomputes the conflicts.
  tree.OnChange = [this](auto&&...) { CommandChanged(); };

  // Right: the command's keys, the new key, the buttons and the conflicts, one under another.
  const int x = tree.Left() + tree.Width() + margin;
  // The column is never narrower than U(180), even when the sheet leaves less room. Controls can
  // then reach past the sheet, and TConfigPages::Overflow measures exactly that.
  const int width = std::max(sheet.ClientWidth() - x - margin, p.U(180));
  auto& keysLabel = p.Make<ui::TLabel>("", sheet, x, p.U(8), 10, 10);
  keysLabel.SetCaption("現在のキー(&R)");
  auto& keys = p.Make<ui::TListBox>("lbHkShortCuts", sheet, x,
                                    keysLabel.Top() + keysLabel.Height() + gap, width, p.U(70));
  keysLabel.SetFocusControl(&keys);
  // Clicking a current key only changes whether removing is possible, so only the actions are
  // refreshed.
  keys.OnClick = [this](auto&&...) { parts_.Actions.UpdateActions(); };

  auto& box = p.Make<ui::TGroupBox>("", sheet, x, keys.Top() + keys.Height() + p.U(8), width, 10);
  box.SetCaption("新しいキー(&K)");
  // The three check boxes sit at U(20), U(44) and U(68). After the loop, y is U(92), just below
  // the last one.
  int y = p.U(20), checksWidth = 0;
  for (const auto& [name, caption] :
       {std::pair{"chkHkCtrl", "&Ctrl"}, std::pair{"chkHkShift", "&Shift"},
        std::pair{"chkHkAlt", "&Alt"}}) {
    auto& c = p.Make<ui::TCheckBox>(name, box, margin, y, 10, p.U(20));
    c.SetCaption(caption);
    c.SetWidth(std::max(p.U(70), c.FitWidth()));
    checksWidth = std::max(checksWidth, c.Width());
    c.OnClick = [this](auto&&...) { KeyChanged(); };
    y += p.U(24);
  }
  // The key list begins to the right of the widest check box.
  const int keyLeft = margin + checksWidth + p.U(14);
  auto& key = p.Make<ui::TListBox>("lbHkKey", box, keyLeft, p.U(18),
                                   std::max(width - keyLeft - margin, p.U(60)), p.U(90));
  // The row index of this list is what ComposeKeyText receives, so the order of kAssignableKeys
  // decides which key each row means.
  for (const char* k : qx::kAssignableKeys) key.Add(k);
  key.OnClick = [this](auto&&...) { KeyChanged(); };
  // The composed key, as long as the longest there is, under the key list.
  const int newKeyTop = std::max(y, key.Top() + key.Height()) + p.U(8);
  p.Make<ui::TLabel>("lblNewKey", box, margin, newKeyTop, key.Left() + key.Width() - margin,
                     p.LineHeight(), [](ui::TLabel& l) { l.SetAutoSize(false); });
  box.SetHeight(newKeyTop + p.LineHeight() + p.U(10));
  // The box widens if the key list or its own caption needs more room than the column gives.
  box.SetWidth(std::max({box.Width(), key.Left() + key.Width() + margin, box.FitWidth()}));

  auto& add =
      p.Make<ui::TButton>("hkAdd", sheet, x, box.Top() + box.Height() + p.U(8), 10, p.U(25));
  add.SetAction(&p.Action("actHkAdd"));
  add.SetWidth(std::max(p.U(90), add.FitWidth()));
  auto& remove = p.Make<ui::TButton>("hkDelete", sheet, add.Left() + add.Width() + p.U(6),
                                     add.Top(), 10, p.U(25));
  remove.SetAction(&p.Action("actHkDelete"));
  remove.SetWidth(std::max(p.U(90), remove.FitWidth()));
  // The rest of the column reports the conflicts, a line each.
  const int conflictsTop = add.Top() + add.Height() + p.U(10);
  // The conflicts label takes the rest of the sheet's height, but never fewer than four lines.
  p.Make<ui::TLabel>("lblConflicts", sheet, x, conflictsTop, width,
                     std::max(height - conflictsTop - margin, 4 * p.LineHeight()),
                     [](ui::TLabel& l) {
                       l.SetAutoSize(false);
                       l.SetWordWrap(true);
                     });
}

void TKeyPage::MakeActions() {
  // Assigning needs a command and a chosen key; a modifier box alone does not enable it.
  parts_.AddAction(
      "actHkAdd", "割り当て(&P)", qx::ids::cmdCfgHkAdd, [this] { Add(); },
      [this] { return SelectedAction() && parts_.Get<ui::TListBox>("lbHkKey").ItemIndex() >= 0; });
  parts_.AddAction(
      "actHkDelete", "解除(&D)", qx::ids::cmdCfgHkDelete, [this] { Delete(); },
      [this] {
        // Removing needs a command and one of its current keys selected.
        return SelectedAction() && parts_.Get<ui::TListBox>("lbHkShortCuts").ItemIndex() >= 0;
      });
}

void TKeyPage::Fill() {
  auto& tree = parts_.Get<ui::TTreeView>("tvHkCommands");
  tree.Clear();
  for (const qx::TCommandRoot& root : qx::CommandTree(parts_.Categories, qx::kKeyPageCategories)) {
    ui::TTreeNode* node = tree.Add(nullptr, root.Text);
    for (const qx::TActionItem* a : root.Commands) {
      // Only command nodes carry a TActionItem as their data; SelectedAction reads it back.
      // Category roots are added with no data.
      tree.Add(node, qx::ActionItemCaption(*a), const_cast<qx::TActionItem*>(a));
    }
  }
  // Until a command is chosen, the conflicts label shows a fixed text.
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
  // With a category or nothing selected, the key list stays empty.
  if (const qx::TActionItem* a = SelectedAction()) {
    for (const std::string& text : qx::ShortCutsOf(parts_.Working.HotKeys, a->Name)) keys.Add(text);
  }
  // The conflicts depend on the command, so they are recomputed for the new one.
  KeyChanged();
}

void TKeyPage::KeyChanged() {
  // When no key row is chosen, ItemIndex is -1 and is passed on as it is.
  const std::string text = qx::ComposeKeyText(parts_.Get<ui::TCheckBox>("chkHkCtrl").Checked(),
                                              parts_.Get<ui::TCheckBox>("chkHkShift").Checked(),
                                              parts_.Get<ui::TCheckBox>("chkHkAlt").Checked(),
                                              parts_.Get<ui::TListBox>("lbHkKey").ItemIndex());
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
  // Reloading shows the new key and counts it in the conflict report.
  CommandChanged();
}

void TKeyPage::Delete() {
  const qx::TActionItem* a = SelectedAction();
  const int index = parts_.Get<ui::TListBox>("lbHkShortCuts").ItemIndex();
  if (!a || index < 0) return;
  // The list was filled in ShortCutsOf order, so the row index is also the position of that key
  // for this command.
  qx::DeleteShortCut(parts_.Working.HotKeys, a->Name, index);
  CommandChanged();
}

}  // namespace app
