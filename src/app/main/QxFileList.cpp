// The memo file list: one item per memo file in list order, the trash last. Selecting a file
// shows its tabs and memos; new, rename and delete work on the files on disk.
#include "app/main/QxMainFrm.h"

#include "app/core/ProgramIds.h"
#include "app/core/main/FileListRules.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoFileNames.h"
#include "app/core/main/MemoRowPlan.h"
#include "memo-store/SharedFuncs.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Files.h"
#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/Dialogs.h"

namespace app {

qx::TMemoFile* TQxMainForm::SelectedFile() {
  if (FileNameEditing()) return nullptr;
  const int index = fileList_.Selected();
  return index >= 0 && index < memoFiles_.Count() ? memoFiles_[index] : nullptr;
}

int32_t TQxMainForm::SelectedFileIndex() {
  return SelectedFile() ? fileList_.Selected() : -1;
}

void TQxMainForm::RefreshFileList() {
  fileList_.BeginUpdate();
  ++fileSelectionLock_;
  fileList_.Clear();
  for (int32_t i = 0; i < memoFiles_.Count(); ++i) {
    const qx::TMemoFile& f = *memoFiles_[i];
    fileList_.AddItem(qx::FileListCaption(f, config_->ShowFileExt),
                      f.IsTrash ? qx::kTrashImage : qx::kFileImage);
  }
  --fileSelectionLock_;
  fileList_.EndUpdate();
}

void TQxMainForm::SelectFile(int32_t index) {
  const int count = fileList_.ItemCount();
  if (count == 0 || index < 0) return;
  index = std::min(index, count - 1);
  if (fileList_.Selected() == index) return;  // no change: nothing to handle
  fileList_.SelectItem(index);
}

void TQxMainForm::FileSelected(int index) {
  if (fileSelectionLock_ > 0 || (flags_ & qx::flagFileReorder)) return;
  qx::TMemoFile* file = SelectedFile();
  if (!file || fileList_.Selected() != index) return;
  for (int i = 0; i < fileList_.ItemCount(); ++i) fileList_.SetItemOverlay(i, -1);
  fileList_.SetItemOverlay(index, file->IsTrash ? qx::kTrashOverlay : qx::kFileOverlay);
  RebuildTabs(*file);
  // The remembered tab, clamped to the tabs this file has: the memo list never goes on
  // showing the previous file's filter.
  SetTabIndex(qx::TabIndexForFile(*file));
  if (file->Items.Count() == 0 && editWindow_) editWindow_->SetMemo(nullptr);
  StatusBarResize();
}

void TQxMainForm::FileListChange() {
  // A click on empty space takes the selection away; once the list view is done with the
  // click, the focused file is selected again (so a file is always selected).
  if (fileCheckPosted_) return;
  fileCheckPosted_ = true;
  ui::TApplication::Instance().Post([this] {
    fileCheckPosted_ = false;
    FileListSelectionCheck();
  });
}

void TQxMainForm::FileListSelectionCheck() {
  if (!fileList_.HandleAllocated() || fileList_.Selected() >= 0 || FileNameEditing()) return;
  const int focused = fileList_.ItemFocused();
  if (focused < 0) return;
  ++fileSelectionLock_;
  fileList_.SelectItem(focused);
  --fileSelectionLock_;
}

void TQxMainForm::DrawFileItem(int index, ui::TCanvas& canvas, const ui::TItemDrawState& state,
                               bool& defaultDraw) {
  if (index < 0 || index >= memoFiles_.Count() || !config_) return;
  defaultDraw = false;
  const qx::TMemoFile& file = *memoFiles_[index];
  const bool focused = fileList_.Focused();
  // The icon, its rectangle fitted about its centre to the pictures' size.
  ui::TRect icon = fileList_.ItemRect(index, ui::TItemRectPart::irIcon);
  const int x = (icon.Left + icon.Right - fileImages_.Width()) / 2;
  const int y = (icon.Top + icon.Bottom - fileImages_.Height()) / 2;
  if (state.Selected)
    fileImages_.Draw(canvas.Handle(), x, y, qx::kFileImage,
                     file.IsTrash ? qx::kTrashOverlay : qx::kFileOverlay);
  else
    fileImages_.Draw(canvas.Handle(), x, y, file.IsTrash ? qx::kTrashImage : qx::kFileImage);

  const qx::TColorEntry& row = config_->Colors[qx::FileItemColorRow(state.Selected, focused)];
  ui::TRect label = fileList_.ItemRect(index, ui::TItemRectPart::irLabel);
  UINT format = DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (state.Selected)
    canvas.FillRect(label, row.BgColor);
  else
    format |= DT_EDITCONTROL;
  ui::TRect text{label.Left, label.Top + 1, label.Right, label.Bottom};
  canvas.SetTextColor(row.FwColor);
  canvas.DrawText(qx::FileListCaption(file, config_->ShowFileExt), text, format);
  if (focused && state.Focused) canvas.DrawFocusRect(label);
}

void TQxMainForm::FileListKeyDown(WORD& key, ui::TShiftState) {
  if (FileNameEditing()) return;
  if (key == VK_RETURN) {
    memoList_.SetFocus();
    if (memoList_.Selected() < 0) SelectMemoRow(0);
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
  if (!leftPanel_.Visible())
    if (ui::TAction* a = ActionOf(qx::ids::cmdToggleFileListView)) a->Execute();
  EnsureDataFolder();
  auto file = std::make_unique<qx::TMemoFile>(config_.get(), static_cast<qx::IMemoMessages*>(this));
  file->FileName = qx::MakeUniqueFileName(memoFiles_, dataPath_ + qx::kNewMemoFileName, -1);
  file->Modified = true;
  // Saved at once: an empty file that the next start finds.
  file->Save();
  memoFiles_.Insert(0, std::move(file));
  RefreshFileList();
  SelectFile(0);
  ui::TApplication::Instance().ProcessMessages();
  fileList_.EditCaption(0);
}

void TQxMainForm::RenameFileCommand() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || file->IsTrash) return;
  fileList_.EditCaption(fileList_.Selected());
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
  fileList_.CancelEditCaption();
}

void TQxMainForm::DeleteFileCommand() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || file->IsTrash || !qx::FileExists(file->FileName)) return;
  const int32_t index = fileList_.Selected();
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
  file->Save();
  memoFiles_.Insert(0, std::move(file));
  RefreshFileList();
  SelectFile(0);
  RefreshMemoList();
  if (leftPanel_.Showing()) fileList_.SetFocus();
}

}  // namespace app
