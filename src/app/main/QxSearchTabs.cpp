// The main window's search and filter tabs: a search text selects the tab that holds the same
// words or adds one; tabs are selected, drawn, locked, deleted and restored; the status bar
// counts the memos shown.
#include "app/main/QxMainFrm.h"

#include "app/core/ProgramIds.h"
#include "app/core/ProgramPictures.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MemoListRules.h"
#include "app/core/main/MemoRowPlan.h"
#include "app/core/main/SearchText.h"
#include "ui/Canvas.h"
#include "ui/Dialogs.h"

namespace app {

namespace {

// Where a tab's caption sits in its rectangle; a locked tab shows its picture before it.
constexpr int kCaptionX = 6, kLockedCaptionX = 22, kCaptionY = 4;
constexpr int kImageX = 6, kImageY = 2;

}  // namespace

void TQxMainForm::Search() {
  qx::TMemoFile* file = SelectedFile();
  const std::vector<std::string> tabs =
      file ? qx::FilterTabTexts(*file) : std::vector<std::string>{};
  const qx::TSearchDecision d = qx::DecideSearch(searchBox_.Text(), tabs, file != nullptr);
  // The box shows the tidied text, whatever follows.
  if (searchBox_.Text() != d.Text) searchBox_.SetText(d.Text);
  switch (d.What) {
    case qx::TSearchDecision::kNothing:
      return;
    case qx::TSearchDecision::kTooLong:
      ui::MessageDlg(qx::kSearchTextTooLongMessage, ui::TMsgDlgType::mtWarning, false);
      return;
    case qx::TSearchDecision::kSelectTab:
      if (filterTab_.TabIndex() != d.Tab) SetTabIndex(d.Tab);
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
      filterTab_.AddTab(filter->FilterText);
      SetTabIndex(filterTab_.TabCount() - 1);
      if (filter->Count() > 0) SelectMemoRow(0);
      FocusMemoList();
      return;
    }
  }
}

void TQxMainForm::SearchBoxKeyDown(WORD& key, ui::TShiftState shift) {
  if (shift != 0) return;
  if (key == VK_RETURN) {
    key = 0;
    if (searchBox_.Text().empty())
      FocusMemoList();
    else if (ui::TAction* a = ActionOf(qx::ids::cmdFilter))
      a->Execute();
  } else if (key == VK_ESCAPE) {
    key = 0;
    if (filePane_.Showing()) filePane_.Focus();
  }
}

void TQxMainForm::SearchBoxColors(bool focused) {
  if (!config_) return;
  const qx::TColorEntry& row = config_->Colors[focused ? qx::crSearchActive : qx::crSearch];
  searchBox_.SetStateColors(ui::TEditState::esNormal, row.BgColor, row.FwColor);
  searchBox_.SetStateColors(ui::TEditState::esFocused, row.BgColor, row.FwColor);
  ui::TFont font = searchBox_.Font();
  font.SetStyles(qx::TConfig::ColorStyles(row));
  searchBox_.SetFont(font);
}

void TQxMainForm::FocusSearchBox() {
  if (!searchBox_.CanFocus()) return;
  searchBox_.SetFocus();
  searchBox_.SelectAll();
}

qx::TFilter* TQxMainForm::CurrentFilter() {
  qx::TMemoFile* file = SelectedFile();
  if (!file) return nullptr;
  if (filterTab_.TabIndex() < 0) SetTabIndex(0);
  return qx::FilterOfTab(*file, filterTab_.TabIndex());
}

void TQxMainForm::UpdateCurrentFilter() {
  if (!SelectedFile() || filterTab_.TabIndex() < 0) return;
  if (qx::TFilter* filter = CurrentFilter()) filter->Update();
}

void TQxMainForm::SetTabIndex(int32_t tab) {
  EndFileRename();
  // Clamped every time, also while files are dragged: the tab shown and the filter the memo
  // list shows must be the same one.
  tab = qx::ClampTabIndex(tab, filterTab_.TabCount());
  filterTab_.SetTabIndex(tab);
  contextTab_ = tab;
  FilterTabChange();
}

void TQxMainForm::RebuildTabs(qx::TMemoFile& file) {
  filterTab_.DeleteTabsFrom(1);
  for (int32_t k = 1; k < file.Filters.Count(); ++k) filterTab_.AddTab(file.Filters[k]->FilterText);
}

void TQxMainForm::FilterTabChanging(bool&) {
  EndFileRename();
  if (editWindow_) editWindow_->CancelTitleEdit();
}

void TQxMainForm::FilterTabChange() {
  qx::TMemoFile* file = SelectedFile();
  memoList_.BeginUpdate();
  if (file) file->TabIndex = filterTab_.TabIndex();
  UpdateCurrentFilter();
  RefreshMemoList();
  qx::TFilter* filter = CurrentFilter();
  const int32_t row = filter ? qx::RememberedMemoRow(*filter) : -1;
  SelectMemoRow(row);
  memoList_.EnsureVisible(row);
  memoList_.EndUpdate();
  UpdateStatusBar(1, "");
}

void TQxMainForm::DrawTab(int index, ui::TCanvas& canvas, const ui::TRect& rect) {
  qx::TMemoFile* file = SelectedFile();
  const qx::TFilter* filter =
      file && index >= 0 && index < file->Filters.Count() ? file->Filters[index] : nullptr;
  const std::string caption =
      index == 0 || !filter ? std::string(qx::kAllMemosTabCaption) : filter->FilterText;
  const bool locked = index == 0 || (filter && filter->Locked);
  canvas.FillRect(rect, ui::clBtnFace);
  if (locked)
    tabImages_.Draw(canvas.Handle(), rect.Left + kImageX, rect.Top + kImageY,
                    index == 0 ? qx::tiAllMemos : qx::tiLocked);
  canvas.SetTextColor(ui::clWindowText);
  canvas.TextOut(rect.Left + (locked ? kLockedCaptionX : kCaptionX), rect.Top + kCaptionY, caption);
}

void TQxMainForm::FilterTabMouseDown(ui::TMouseButton button, int x, int y) {
  const int tab = filterTab_.IndexOfTabAt(x, y);
  if (tab >= 0) contextTab_ = tab;
  // A tab other than tab 0 is dragged once the mouse moves far enough.
  if (button == ui::TMouseButton::mbLeft && filterTab_.TabIndex() != 0 && !IsBusy())
    tabDrag_->BeginDrag(false);
}

void TQxMainForm::FilterTabMouseUp(ui::TMouseButton button, int x, int y) {
  const int tab = filterTab_.IndexOfTabAt(x, y);
  if (button == ui::TMouseButton::mbRight) {
    POINT pt;
    GetCursorPos(&pt);
    tabMenu_.SetPopupComponent(&filterTab_);
    tabMenu_.Popup(pt.x, pt.y);
  } else if (button == ui::TMouseButton::mbMiddle && tab >= 0 && tab == contextTab_) {
    // Through the action, whose update refuses tab 0, locked tabs and a busy window.
    if (ui::TAction* a = ActionOf(qx::ids::cmdDeleteTab)) a->Execute();
  }
}

void TQxMainForm::DeleteTab() {
  if (editWindow_) editWindow_->CancelTitleEdit();
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  const int32_t tab = contextTab_;
  const int32_t next = qx::DeleteFilterTab(*file, tab, filterTab_.TabIndex());
  if (next < 0) return;
  filterTab_.DeleteTab(tab);
  SetTabIndex(next);
}

void TQxMainForm::DeleteAllTabs() {
  if (editWindow_) editWindow_->CancelTitleEdit();
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  const int32_t next = qx::DeleteUnlockedTabs(*file, filterTab_.TabIndex());
  if (next < 0) return;
  RebuildTabs(*file);
  SetTabIndex(next);
}

void TQxMainForm::LockTab() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || !qx::CanLockTab(*file, contextTab_)) return;
  qx::TFilter* filter = file->Filters[contextTab_];
  filter->Locked = !filter->Locked;
  filterTab_.Invalidate();
}

// --- Status bar

void TQxMainForm::UpdateStatusBar(int32_t panel, const std::string& text) {
  if (panel == 0) {
    statusBar_.SetPanelText(0, text);
    return;
  }
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  qx::TFilter* filter = CurrentFilter();
  statusBar_.SetPanelText(1, qx::ItemCountText(filter ? filter->Count() : 0, file->Items.Count()));
  StatusBarResize();
}

void TQxMainForm::UpdateItemCount() {
  UpdateStatusBar(1, "");
}

void TQxMainForm::StatusBarResize() {
  if (statusBar_.PanelCount() < 2) return;
  const int textWidth = statusBar_.TextWidth(statusBar_.PanelText(1));
  statusBar_.SetPanelWidth(0, qx::StatusPanel0Width(ClientWidth(), textWidth));
  statusBar_.SetPanelWidth(1, textWidth);
}

}  // namespace app
