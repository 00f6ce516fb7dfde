// The settings dialog opened from the main window, and the new settings applied after OK.
#include <windows.h>

#include "app/core/ProgramIds.h"
#include "app/core/main/FileListRules.h"
#include "app/core/main/MemoCommands.h"
#include "app/main/QxMainFrm.h"
#include "app/settings/ConfigFrm.h"

namespace app {

void TQxMainForm::ShowConfig() {
  if (!config_ || !editWindow_) return;
  TConfigDialogContext context;
  context.Owner = this;
  // The edit window's commands first, then the main window's (plug-in commands among them).
  if (ui::TActionList* editActions = editWindow_->Actions())
    context.Actions = ActionItemsOf(*editActions);
  for (qx::TActionItem& a : ActionItemsOf(actions_)) context.Actions.push_back(std::move(a));
  context.ProgramFolder = ProgramFolder();
  if (ShowConfigDialog(*config_, context)) ConfigApplied();
}

void TQxMainForm::ConfigApplied() {
  qx::TConfig& c = *config_;
  ApplyOptions(false);
  PostMessageW(Handle(), qx::ids::kMsgRebuildToolBar, 0, 0);
  editWindow_->ApplySettings();
  // Categories, their priority and the memo icons follow the new settings.
  qx::TMemoItem* selected = SelectedMemo();
  const bool retitle = c.UseCategoryPriority || c.DrawMemoIcons;
  for (int32_t i = 0; i < memoFiles_.Count(); ++i) {
    qx::TMemoFile& file = *memoFiles_[i];
    if (retitle) {
      for (int32_t m = 0; m < file.Items.Count(); ++m) {
        qx::TMemoItem& memo = *file.Items[m];
        memo.SetTitle(memo.Title());
      }
    }
    file.Sort(c.UseCategoryPriority, sortMode_);
    qx::MarkFiltersDirty(&file);
  }
  filePane_.RefreshCaptions();
  UpdateCurrentFilter();
  RefreshMemoList();
  if (retitle && selected) SelectMemo(selected);
  saver_.SaveSettings(c, dataPath_, qx::TSaveCause::kAsked);
  // The hot keys the dialog changed take effect now.
  SetHotKeys(false);
  SetHotKeys(true);
  UpdateActionShortCuts();
  editWindow_->UpdateTopPanelColor();
}

}  // namespace app
