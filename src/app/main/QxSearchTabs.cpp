// The main window's side of the search pane (SearchPane.h): a search text selects the tab that
// holds the same words or adds one; tabs are selected, locked, deleted and restored with their
// filters; the status bar counts the memos shown.
#include "app/main/QxMainFrm.h"

#include "app/core/ProgramIds.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MemoListRules.h"
#include "app/core/main/SearchText.h"
#include "ui/Dialogs.h"

namespace app {

void TQxMainForm::ConnectSearchPane() {
  searchPane_.ShownFile = [this](TSearchPane&) { return SelectedFile(); };
  searchPane_.OnSearchEnter = [this](TSearchPane&) { SearchEnter(); };
  searchPane_.OnSearchEscape = [this](TSearchPane&) { filePane_.Focus(); };
  searchPane_.OnEnter = [this](TSearchPane&) { UpdateActionShortCuts(); };
  searchPane_.OnTabChanging = [this](TSearchPane&, bool& allow) { FilterTabChanging(allow); };
  searchPane_.OnTabChange = [this](TSearchPane&) { FilterTabChange(); };
  // Through the action, whose update refuses tab 0, locked tabs and a busy window.
  searchPane_.OnTabMiddleClick = [this](TSearchPane&) {
    if (ui::TAction* a = ActionOf(qx::ids::cmdDeleteTab)) a->Execute();
  };
  searchPane_.OnDragQuery = [this](TSearchPane&, bool& allow) { allow = !IsBusy(); };
  searchPane_.OnDragStarted = [this](TSearchPane&) { StartTabDrag(); };
  searchPane_.OnEndDrag = [this](TSearchPane&) { EndDrag(); };
  searchPane_.OnDragOver = [this](TSearchPane&, ui::TDragObject& object, int32_t tab,
                                  ui::TDragState state,
                                  bool& accept) { TabDragOver(object, tab, state, accept); };
  searchPane_.OnDrop = [this](TSearchPane&) { TabDragDrop(); };
}

void TQxMainForm::Search() {
  qx::TMemoFile* file = SelectedFile();
  const std::vector<std::string> tabs =
      file ? qx::FilterTabTexts(*file) : std::vector<std::string>{};
  const qx::TSearchDecision d = qx::DecideSearch(searchPane_.SearchText(), tabs, file != nullptr);
  // The box shows the tidied text, whatever follows.
  if (searchPane_.SearchText() != d.Text) searchPane_.SetSearchText(d.Text);
  switch (d.What) {
    case qx::TSearchDecision::kNothing:
      return;
    case qx::TSearchDecision::kTooLong:
      ui::MessageDlg(qx::kSearchTextTooLongMessage, ui::TMsgDlgType::mtWarning, false);
      return;
    case qx::TSearchDecision::kSelectTab:
      if (searchPane_.TabIndex() != d.Tab) SetTabIndex(d.Tab);
      FocusMemoList();
      return;
    case qx::TSearchDecision::kAddTab: {
      std::string error;
      qx::TFilter* filter = qx::AddFilterTab(*file, d.Text, error);
      if (!filter) {
        // A phrase that cannot be searched: the message, and no tab.
        ui::ShowErrorMessage(error);
        return;
      }
      searchPane_.AddTab(filter->FilterText);
      SetTabIndex(searchPane_.TabCount() - 1);
      if (filter->Count() > 0) SelectMemoRow(0);
      FocusMemoList();
      return;
    }
  }
}

void TQxMainForm::SearchEnter() {
  if (searchPane_.SearchText().empty())
    FocusMemoList();
  else if (ui::TAction* a = ActionOf(qx::ids::cmdFilter))
    a->Execute();
}

qx::TFilter* TQxMainForm::CurrentFilter() {
  qx::TMemoFile* file = SelectedFile();
  if (!file) return nullptr;
  if (searchPane_.TabIndex() < 0) SetTabIndex(0);
  return qx::FilterOfTab(*file, searchPane_.TabIndex());
}

void TQxMainForm::UpdateCurrentFilter() {
  if (!SelectedFile() || searchPane_.TabIndex() < 0) return;
  if (qx::TFilter* filter = CurrentFilter()) filter->Update();
}

void TQxMainForm::SetTabIndex(int32_t tab) {
  EndFileRename();
  // Clamped every time, also while files are dragged: the tab shown and the filter the memo
  // list shows must be the same one.
  tab = qx::ClampTabIndex(tab, searchPane_.TabCount());
  searchPane_.SelectTab(tab);
  FilterTabChange();
}

void TQxMainForm::FilterTabChanging(bool&) {
  EndFileRename();
  if (editWindow_) editWindow_->CancelTitleEdit();
}

void TQxMainForm::FilterTabChange() {
  qx::TMemoFile* file = SelectedFile();
  memoPane_.BeginUpdate();
  if (file) file->TabIndex = searchPane_.TabIndex();
  UpdateCurrentFilter();
  RefreshMemoList();
  qx::TFilter* filter = CurrentFilter();
  const int32_t row = filter ? qx::RememberedMemoRow(*filter) : -1;
  SelectMemoRow(row);
  memoPane_.EnsureVisible(row);
  memoPane_.EndUpdate();
  UpdateItemCount();
}

void TQxMainForm::DeleteTab() {
  if (editWindow_) editWindow_->CancelTitleEdit();
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  const int32_t tab = searchPane_.ContextTab();
  const int32_t next = qx::DeleteFilterTab(*file, tab, searchPane_.TabIndex());
  if (next < 0) return;
  searchPane_.DeleteTab(tab);
  SetTabIndex(next);
}

void TQxMainForm::DeleteAllTabs() {
  if (editWindow_) editWindow_->CancelTitleEdit();
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  const int32_t next = qx::DeleteUnlockedTabs(*file, searchPane_.TabIndex());
  if (next < 0) return;
  searchPane_.ShowTabsOf(*file);
  SetTabIndex(next);
}

void TQxMainForm::LockTab() {
  qx::TMemoFile* file = SelectedFile();
  const int32_t tab = searchPane_.ContextTab();
  if (!file || !qx::CanLockTab(*file, tab)) return;
  qx::TFilter* filter = file->Filters[tab];
  filter->Locked = !filter->Locked;
  searchPane_.RedrawTabs();
}

// --- Status bar

// Panel 0 takes the text; the other panel shows the memo count, whatever the text.
void TQxMainForm::UpdateStatusBar(int32_t panel, const std::string& text) {
  if (panel == 0)
    statusBar_.SetPanelText(0, text);
  else
    UpdateItemCount();
}

void TQxMainForm::UpdateItemCount() {
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  qx::TFilter* filter = CurrentFilter();
  statusBar_.SetPanelText(1, qx::ItemCountText(filter ? filter->Count() : 0, file->Items.Count()));
  StatusBarResize();
}

void TQxMainForm::StatusBarResize() {
  if (statusBar_.PanelCount() < 2) return;
  const int textWidth = statusBar_.TextWidth(statusBar_.PanelText(1));
  statusBar_.SetPanelWidth(0, qx::StatusPanel0Width(ClientWidth(), textWidth));
  statusBar_.SetPanelWidth(1, textWidth);
}

}  // namespace app
