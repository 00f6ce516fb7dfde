// The main window's side of the file list (FileListPane.h): selecting a file shows its tabs and
// memos; new, rename and delete work on the files on disk; ChangeLogs are exported and imported.
#include "app/main/QxMainFrm.h"

#include "app/core/ProgramIds.h"
#include "app/core/main/FileListRules.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoFileNames.h"
#include "memo-store/SharedFuncs.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Files.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace app {

qx::TMemoFile* TQxMainForm::SelectedFile() {
  return filePane_.SelectedFile();
}

int32_t TQxMainForm::SelectedFileIndex() {
  return SelectedFile() ? filePane_.Selected() : -1;
}

void TQxMainForm::ConnectFileList() {
  filePane_.OnFileSelected = [this](TFileListPane&, int32_t index) { FileSelected(index); };
  filePane_.OnRenaming = [this](TFileListPane&, int32_t index, bool& allow) {
    allow = index >= 0 && index < memoFiles_.Count() &&
            MayChange(altEditor_.MayChangeFile(*memoFiles_[index]));
  };
  filePane_.OnRenamed = [this](TFileListPane&, int32_t index, std::string& text, bool& accept) {
    FileRenamed(index, text, accept);
  };
  filePane_.OnKeyDown = [this](TFileListPane&, WORD& key, ui::TShiftState shift) {
    FileListKeyDown(key, shift);
  };
  filePane_.OnEnter = [this](TFileListPane&) { UpdateActionShortCuts(); };
  filePane_.OnBeginDrag = [this](TFileListPane&, int32_t index) { StartFileDrag(index); };
  filePane_.OnEndDrag = [this](TFileListPane&) { EndDrag(); };
  filePane_.OnDragOver = [this](TFileListPane&, ui::TDragObject& object, int32_t item,
                                ui::TDragState state,
                                bool& accept) { FileListDragOver(object, item, state, accept); };
  filePane_.OnDrop = [this](TFileListPane&, int32_t item) { FileListDragDrop(item); };
}

void TQxMainForm::RefreshFileList() {
  filePane_.Refresh();
}

void TQxMainForm::SelectFile(int32_t index) {
  filePane_.Select(index);
}

void TQxMainForm::FileSelected(int index) {
  // A file moved by a drag stays selected at its new place: nothing else to show.
  if (flags_ & qx::flagFileReorder) return;
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  filePane_.MarkOpened(index);
  searchPane_.ShowTabsOf(*file);
  // The remembered tab, clamped to the tabs this file has: the memo list never goes on
  // showing the previous file's filter.
  SetTabIndex(qx::TabIndexForFile(*file));
  if (file->Items.Count() == 0 && editWindow_) editWindow_->SetMemo(nullptr);
  StatusBarResize();
}

void TQxMainForm::FileListKeyDown(WORD& key, ui::TShiftState) {
  if (key == VK_RETURN) {
    memoPane_.Focus();
    if (memoPane_.Selected() < 0) SelectMemoRow(0);
    key = 0;
  } else if (key == VK_ESCAPE && config_->CloseOnEsc) {
    if (ui::TAction* a = ActionOf(config_->UseTaskTray ? qx::ids::cmdTaskTray : qx::ids::cmdExit))
      a->Execute();
    key = 0;
  }
}

// --- New, rename, delete

void TQxMainForm::NewFileCommand() {
  if (FileNameEditing()) return;
  if (!filePane_.Visible())
    if (ui::TAction* a = ActionOf(qx::ids::cmdToggleFileListView)) a->Execute();
  EnsureDataFolder();
  auto file = std::make_unique<qx::TMemoFile>(config_.get(), static_cast<qx::IMemoMessages*>(this));
  file->FileName = qx::MakeUniqueFileName(memoFiles_, dataPath_ + qx::kNewMemoFileName, -1);
  file->Modified = true;
  // Saved at once: an empty file that the next start finds.
  saver_.Save(*file);
  memoFiles_.Insert(0, std::move(file));
  RefreshFileList();
  SelectFile(0);
  ui::TApplication::Instance().ProcessMessages();
  filePane_.EditCaption(0);
}

void TQxMainForm::RenameFileCommand() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || file->IsTrash) return;
  filePane_.EditCaption(filePane_.Selected());
}

void TQxMainForm::FileRenamed(int index, std::string& text, bool& accept) {
  accept = false;
  if (index < 0 || index >= memoFiles_.Count()) return;
  const qx::TFileRename r = qx::RenameMemoFile(memoFiles_, index, text, dataPath_);
  if (r.What == qx::TFileRename::kRefused) {
    if (!memoFiles_[index]->IsTrash)
      ui::MessageDlg(qx::kBadTypedFileNameMessage, ui::TMsgDlgType::mtWarning, false);
    return;
  }
  if (r.What == qx::TFileRename::kRenamed) {
    text = qx::FileListCaption(*memoFiles_[index], config_->ShowFileExt);
    accept = true;
  }
  if (r.FolderMoveFailed)
    ui::MessageDlg(qx::kFilesFolderRenameFailedMessage, ui::TMsgDlgType::mtWarning, false);
}

void TQxMainForm::EndFileRename() {
  filePane_.CancelEditCaption();
}

void TQxMainForm::DeleteFileCommand() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || file->IsTrash || !qx::FileExists(file->FileName)) return;
  if (!MayChange(altEditor_.MayChangeFile(*file))) return;
  const int32_t index = filePane_.Selected();
  if (ui::MessageDlg(qx::kDeleteFileConfirmation, ui::TMsgDlgType::mtConfirmation, true) !=
      ui::TModalResult::mrYes)
    return;
  // Recycled first: a file the shell did not take (failed, or the user said no) stays in the
  // list with its memos.
  const bool deleted = qx::DeleteMemoFile(
      memoFiles_, index,
      [](const std::string& path) {
        return qx::DeleteToRecycleBin(path) == 0 && !qx::FileExists(path);
      },
      *this);
  if (!deleted) return;
  RefreshFileList();
  SelectFile(index);
}

// --- ChangeLog

namespace {

constexpr char kTextFileFilter[] = "テキストファイル (*.txt)|*.txt";
constexpr char kTextFileExt[] = "txt";

}  // namespace

void TQxMainForm::ExportToChangeLog() {
  qx::TMemoFile* file = SelectedFile();
  if (!file) return;
  ui::TSaveDialog dialog;
  dialog.Filter = kTextFileFilter;
  dialog.DefaultExt = kTextFileExt;
  if (!dialog.Execute(Handle())) return;
  // Written in the file's natural order, then sorted back for the list, also when it fails.
  file->Sort(false, 0);
  try {
    qx::ExportToChangeLog(*file, dialog.FileName);
  } catch (...) {
    file->Sort(config_->UseCategoryPriority, sortMode_);
    throw;
  }
  file->Sort(config_->UseCategoryPriority, sortMode_);
}

void TQxMainForm::ImportFromChangeLog() {
  if (FileNameEditing()) return;
  ui::TOpenDialog dialog;
  dialog.Filter = kTextFileFilter;
  dialog.DefaultExt = kTextFileExt;
  dialog.FileMustExist = true;
  if (!dialog.Execute(Handle())) return;
  EnsureDataFolder();
  auto file = std::make_unique<qx::TMemoFile>(config_.get(), static_cast<qx::IMemoMessages*>(this));
  // A ChangeLog the store cannot read (an entry before the first date) throws: its message is
  // shown and nothing is inserted.
  file->ImportChangeLog(dialog.FileName);
  // The name keeps whatever extension the chosen file has.
  file->FileName =
      qx::MakeUniqueFileName(memoFiles_, dataPath_ + qx::ExtractFileName(dialog.FileName), -1);
  saver_.Save(*file);
  memoFiles_.Insert(0, std::move(file));
  RefreshFileList();
  SelectFile(0);
  RefreshMemoList();
  filePane_.Focus();
}

}  // namespace app
