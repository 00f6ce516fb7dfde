// The main window's commands on memos: a new memo, the trash and its emptying, the title edit,
// the refresh after the edit window or a plug-in changed a memo, and the history.
#include "app/main/QxMainFrm.h"

#include "app/core/main/ExternalEditor.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "ui/Dialogs.h"

namespace app {

void TQxMainForm::NewMemo() {
  if (FileNameEditing()) return;
  qx::TMemoFile* file = SelectedFile();
  if (!file || file->IsTrash || !MayChange(altEditor_.MayChangeFile(*file))) return;
  const bool useCategory = qx::NewMemoTakesCategory(*config_, CurrentFilter());
  memoPane_.BeginUpdate();
  if (searchPane_.TabIndex() != 0 && !useCategory) SetTabIndex(0);
  if (SelectedMemo()) memoPane_.Focus();
  qx::NewMemoAtTop(*file, useCategory ? CurrentFilter() : nullptr, config_->CategoryDelimiter);
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemoRow(0);
  memoPane_.RedrawRow(0);
  UpdateItemCount();
  memoPane_.EnsureVisible(0);
  memoPane_.EndUpdate();
  editWindow_->SetFocusReturnTargets(editWindow_->Editor(), editWindow_->Editor());
  if (!editWindow_->Form().Visible()) editWindow_->Form().Show();
  editWindow_->BeginTitleEdit(useCategory);
}

void TQxMainForm::DeleteMemo() {
  qx::TMemoItem* memo = SelectedMemo();
  qx::TMemoFile* file = SelectedFile();
  qx::TFilter* filter = CurrentFilter();
  if (!memo || !file || !filter || file->IsTrash) return;
  if (!MayChange(altEditor_.MayMoveMemo(*memo, Trash()))) return;
  const int32_t row = filter->IndexOf(memo);
  if (row == filter->Count() - 1 && filter->Count() > 1) SelectMemoRow(row - 1);
  std::string message;
  if (!qx::MoveMemoToTrash(*file, Trash(), *memo, altEditor_, message)) {
    ui::MessageDlg(message, ui::TMsgDlgType::mtWarning, false);
    return;
  }
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemoRow(row);
  UpdateItemCount();
}

void TQxMainForm::EmptyTrash() {
  qx::TMemoFile& trash = Trash();
  if (SelectedFile() != &trash || !MayChange(altEditor_.MayChangeFile(trash))) return;
  if (ui::MessageDlg(qx::kEmptyTrashConfirmation, ui::TMsgDlgType::mtWarning, true) !=
      ui::TModalResult::mrYes)
    return;
  qx::EmptyTrash(trash, *this);
  searchPane_.ShowTabsOf(trash);
  qx::MarkFiltersDirty(SelectedFile());
  SetTabIndex(0);
  EnsureDataFolder();
  saver_.Save(trash);
}

void TQxMainForm::EditTitleOf(ui::TWinControl* returnTo) {
  editWindow_->SetFocusReturnTargets(returnTo, returnTo);
  if (!editWindow_->Form().Visible()) editWindow_->Form().Show();
  editWindow_->FocusEditor(true);
}

void TQxMainForm::EditTitle() {
  ui::TWinControl* returnTo = editWindow_->Editor();
  if (ui::TWinControl* files = filePane_.FocusedControl())
    returnTo = files;
  else if (ui::TWinControl* memos = memoPane_.FocusedControl())
    returnTo = memos;
  EditTitleOf(returnTo);
}

void TQxMainForm::FocusMemoList() {
  memoPane_.Focus();
}

bool TQxMainForm::FocusFileList() {
  if (!filePane_.Visible()) return false;
  filePane_.Focus();
  return true;
}

TMainWindowPlaces TQxMainForm::MainWindowPlaces() const {
  const ui::TRect bounds = BoundsRect();
  return {bounds.Left, bounds.Top, rightPanel_.Left(), rightPanel_.Top(), splitter2_.Top()};
}

void TQxMainForm::MemoEdited(qx::TMemoItem& edited) {
  qx::TMemoItem* memo = SelectedMemo();
  qx::TMemoFile* file = SelectedFile();
  // A memo the edit window left for one of another file: its own file's tabs follow it too.
  if (qx::TMemoFile* owner = edited.Owner(); owner && owner != file) {
    qx::MarkFiltersDirty(owner);
    owner->Sort(config_->UseCategoryPriority, sortMode_);
  }
  if (!file) return;
  qx::MarkFiltersDirty(file);
  file->Sort(config_->UseCategoryPriority, sortMode_);
  UpdateCurrentFilter();
  RefreshMemoList();
  qx::TFilter* filter = CurrentFilter();
  // A memo that no longer matches its tab is followed to tab 0, unless Shift holds it back.
  if (memo && GetKeyState(VK_SHIFT) >= 0 && filter && filter->IndexOf(memo) < 0) SetTabIndex(0);
  SelectMemo(memo);
  // Held back on its tab, the memo is no longer in the list: the edit window shows what the
  // list selects, so that what acts on the selected memo acts on the one the user sees.
  if (editWindow_->Memo() != SelectedMemo()) editWindow_->SetMemo(SelectedMemo());
  UpdateItemCount();
}

void TQxMainForm::MemoChanged(qx::TMemoItem& memo) {
  // A plug-in's change: a title being typed is dropped, not given to its memo meanwhile.
  editWindow_->CancelTitleEdit();
  if (&memo == SelectedMemo()) editWindow_->ShowMemo(false);
  qx::TMemoFile* file = memo.Owner();
  qx::MarkFiltersDirty(file);
  if (file && config_->UseCategoryPriority) file->Sort(true, sortMode_);
  if (file && file == SelectedFile()) {
    UpdateCurrentFilter();
    RefreshMemoList();
    qx::TFilter* filter = CurrentFilter();
    if (filter && filter->IndexOf(&memo) >= 0)
      SelectMemo(&memo);
    else
      SelectMemoRow(0);
    ShowMemoRow(SelectedMemo());
  }
  UpdateItemCount();
}

// --- History

void TQxMainForm::GoBack() {
  history_.GoBack(*this);
}

void TQxMainForm::GoForward() {
  history_.GoForward(*this);
}

}  // namespace app
