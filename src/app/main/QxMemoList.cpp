// The main window's side of the memo list (MemoListPane.h): the rows are the current filter's
// memos; selecting a row hands the memo to the edit window and records it in the history; a
// column click sorts every file.
#include "app/main/QxMainFrm.h"

#include "app/core/ProgramIds.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoListRules.h"

namespace app {

// Each lambda forwards to a main-window method. ShownFilter is asked whenever the pane needs its
// rows, so the list always reads the filter of the tab that is current at that moment.
void TQxMainForm::ConnectMemoList() {
  memoPane_.ShownFilter = [this](TMemoListPane&) { return CurrentFilter(); };
  memoPane_.OnMemoSelected = [this](TMemoListPane&, int32_t row) { MemoListSelect(row); };
  memoPane_.OnKeyDown = [this](TMemoListPane&, WORD& key, ui::TShiftState shift) {
    MemoListKeyDown(key, shift);
  };
  memoPane_.OnOpen = [this](TMemoListPane&) { MemoListOpen(); };
  memoPane_.OnEnter = [this](TMemoListPane&) { MemoListEnter(); };
  memoPane_.OnColumnClick = [this](TMemoListPane&, int column) { MemoListColumnClick(column); };
  memoPane_.OnResize = [this](TMemoListPane& pane) {
    // Until the first show is over, the title column is not fitted to the pane.
    if (!(flags_ & qx::flagFirstShowPending)) pane.FitTitleColumn();
    // At most one kMsgKeepMemoPane is queued while memoPaneCheckPosted_ is set, and the flag is
    // set only if PostMessageW succeeds. It is posted when the edit window is docked and the tabs'
    // own docked height is below MemoPaneMinHeight.
    if (!memoPaneCheckPosted_ && editWindow_ && editWindow_->Form().Docked() &&
        searchPane_.DockedHeight() < MemoPaneMinHeight())
      memoPaneCheckPosted_ = PostMessageW(Handle(), qx::ids::kMsgKeepMemoPane, 0, 0) != FALSE;
    // The rows the list shows changed: the selected memo stays in sight.
    pane.EnsureVisible(pane.Selected());
  };
  memoPane_.OnBeginDrag = [this](TMemoListPane&, int32_t row) { StartMemoDrag(row); };
  memoPane_.OnEndDrag = [this](TMemoListPane&) { EndDrag(); };
}

// Returns nullptr while a file name is being edited or no file is selected. Otherwise the pane's
// selected row is mapped through MemoAtRow of the current filter.
qx::TMemoItem* TQxMainForm::SelectedMemo() {
  if (FileNameEditing() || !SelectedFile()) return nullptr;
  qx::TFilter* filter = CurrentFilter();
  // A row left over from before a refresh, a move or a tab reorder is no memo.
  return filter ? qx::MemoAtRow(*filter, memoPane_.Selected()) : nullptr;
}

// With no file, the list is emptied and the last file and tab are forgotten (id 0, tab -1).
void TQxMainForm::RefreshMemoList() {
  qx::TMemoFile* file = SelectedFile();
  if (!file) {
    memoPane_.SetRowCount(0);
    refreshedFileId_ = 0;
    refreshedTab_ = -1;
    return;
  }
  // Unsaved editor text is saved before the rows change under it.
  if (editWindow_ && editWindow_->EditorModified()) editWindow_->SaveMemo();
  memoPane_.BeginUpdate();
  const int32_t tab = searchPane_.TabIndex();
  // This runs before SetRowCount, while the old rows are still there. A new file or tab scrolls
  // back to the top, so the old tab's scroll position is not kept. For example, going from tab 2
  // to tab 3 with rows shown calls EnsureVisible(0).
  if ((file->Id() != refreshedFileId_ || tab != refreshedTab_) && memoPane_.RowCount() > 0)
    memoPane_.EnsureVisible(0);
  qx::TFilter* filter = CurrentFilter();
  memoPane_.SetRowCount(filter ? filter->Count() : 0);
  refreshedFileId_ = file->Id();
  refreshedTab_ = tab;
  memoPane_.EndUpdate();
}

// A negative row or an empty filter selects nothing. Even then the edit window is given whatever
// SelectedMemo now returns, which may be nullptr. Each row actually selected is pushed onto the
// history.
void TQxMainForm::SelectMemoRow(int32_t row) {
  qx::TFilter* filter = CurrentFilter();
  if (row >= 0 && filter && filter->Count() > 0) {
    row = qx::SelectableMemoRow(row, filter->Count());
    memoPane_.SelectRow(row);
    PushHistory();
  }
  if (editWindow_) editWindow_->SetMemo(SelectedMemo());
}

// A memo that is null or not in the current filter changes nothing, not even the edit window.
void TQxMainForm::SelectMemo(qx::TMemoItem* memo) {
  qx::TFilter* filter = CurrentFilter();
  if (!memo || !filter) return;
  const int32_t row = filter->IndexOf(memo);
  if (row < 0) return;
  SelectMemoRow(row);
  ShowMemoRow(memo);
}

void TQxMainForm::ShowMemoRow(qx::TMemoItem* memo) {
  qx::TFilter* filter = CurrentFilter();
  if (!memo || !filter) return;
  memoPane_.EnsureVisible(filter->IndexOf(memo));
}

// The history records the file, the tab and the memo together.
void TQxMainForm::PushHistory() {
  history_.Push(SelectedFile(), searchPane_.TabIndex(), SelectedMemo());
}

// This handles a row the user selected in the pane. The edit window is reset only when the memo
// differs, so selecting the same memo again does not reload it. The filter keeps the row as its
// ItemIndex.
void TQxMainForm::MemoListSelect(int index) {
  qx::TMemoItem* memo = SelectedMemo();
  if (editWindow_ && editWindow_->Memo() != memo) editWindow_->SetMemo(memo);
  if (qx::TFilter* filter = CurrentFilter()) filter->ItemIndex = index;
  PushHistory();
}

void TQxMainForm::MemoListOpen() {
  qx::TMemoItem* memo = SelectedMemo();
  if (!memo || !editWindow_) return;
  editWindow_->SetMemo(memo);
  editWindow_->Form().Show();
  editWindow_->FocusEditor(false);
}

// Setting key to 0 stops the pane from handling the key further. Esc and Backspace move to the
// file list only while it is showing.
void TQxMainForm::MemoListKeyDown(WORD& key, ui::TShiftState shift) {
  if (key == VK_RETURN && shift == 0) {
    MemoListOpen();
    key = 0;
  } else if ((key == VK_ESCAPE || key == VK_BACK) && filePane_.Showing()) {
    filePane_.Focus();
    key = 0;
  }
}

// A list entered with no row selected gets the filter's remembered row back.
void TQxMainForm::MemoListEnter() {
  UpdateActionShortCuts();
  if (editWindow_) editWindow_->MemoListEntered();
  qx::TFilter* filter = CurrentFilter();
  if (memoPane_.Selected() < 0 && filter && filter->Count() > 0)
    SelectMemoRow(qx::RememberedMemoRow(*filter));
}

// The memo is taken before sorting because sorting reorders the rows. Every file is sorted with
// the one shared sortMode_, and its filters are marked dirty. The same memo is then found again by
// identity.
void TQxMainForm::MemoListColumnClick(int column) {
  if (!config_->AllowSort) return;
  qx::TMemoItem* memo = SelectedMemo();
  sortMode_ = qx::NextSortMode(column, sortMode_);
  for (int32_t i = 0; i < memoFiles_.Count(); ++i) {
    memoFiles_[i]->Sort(config_->UseCategoryPriority, sortMode_);
    qx::MarkFiltersDirty(memoFiles_[i]);
  }
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemo(memo);
}

}  // namespace app
