// The external editor: a memo's body through the exchange file, or a whole memo file, edited in
// the editor of the settings. The runner (AltEditorRunner.h) starts the editor and tells when a
// watched process ends; an editor opened through the shell is read back at the next
// activation. What is out is found again among the live objects when the editor is done.
#include "app/main/QxMainFrm.h"

#include "app/core/main/MemoCommands.h"
#include "rtl/Files.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace app {

bool TQxMainForm::AltEditorHoldsProgram() {
  if (!altEditor_.HoldsProgram()) return false;
  // The user may have to end the program from outside: nothing typed elsewhere goes with it.
  editWindow_->SaveMemo();
  SaveModifiedFiles();
  ui::MessageDlg(qx::kMemoInAltEditorMessage, ui::TMsgDlgType::mtWarning, false);
  return true;
}

bool TQxMainForm::MayChange(bool allowed) {
  if (!allowed) ui::MessageDlg(qx::kMemoInAltEditorMessage, ui::TMsgDlgType::mtWarning, false);
  return allowed;
}

bool TQxMainForm::AltEditorBusy() {
  if (!altEditor_.AnyOut()) return false;
  ui::MessageDlg(qx::kAltEditorRunningMessage, ui::TMsgDlgType::mtWarning, false);
  return true;
}

bool TQxMainForm::StartAltEditor(const std::string& file) {
  const int32_t method = config_->AltEditorMethod;
  // Another method starts nothing, and says nothing.
  if (method != qx::kAltMethodProcess && method != qx::kAltMethodShell) return false;
  if (altRunner_.Launch(config_->AltEditorPath, method, file, Handle())) return true;
  ui::ShowErrorMessage(qx::kAltEditorStartFailedMessage);
  return false;
}

void TQxMainForm::EditMemoInAltEditor() {
  qx::TMemoItem* memo = SelectedMemo();
  if (!memo || AltEditorBusy()) return;
  editWindow_->SaveMemo();
  EnsureDataFolder();
  const qx::TFileStamp stamp = qx::WriteAltTempFile(*memo, dataPath_);
  if (!StartAltEditor(qx::AltTempFilePath(dataPath_))) return;
  altEditor_.MemoStarted(*memo, stamp, config_->AltEditorMethod);
  editWindow_->UpdateReadOnly();
}

void TQxMainForm::EditFileInAltEditor() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || AltEditorBusy()) return;
  editWindow_->SaveMemo();
  SaveModified(qx::TSaveCause::kAsked);
  const qx::TFileStamp stamp = qx::GetFileStamp(file->FileName);
  EnsureDataFolder();
  if (!StartAltEditor(file->FileName)) return;
  altEditor_.FileStarted(*file, stamp, config_->AltEditorMethod);
  editWindow_->UpdateReadOnly();
}

void TQxMainForm::AltEditorEnded() {
  AltEditorDone();
  BringToForeground();
}

void TQxMainForm::ReadBackAltEditor() {
  // The program ends with the editor still open: what the editor saved so far is read back
  // once; the editor itself goes on as the user's program.
  if (!altEditor_.AnyOut()) return;
  altRunner_.LetGo();
  AltEditorDone();
}

void TQxMainForm::AltEditorDone() {
  const auto deliver = [this] {
    editWindow_->UpdateReadOnly();
    qx::RunHeldParams(*this, altEditor_);
  };
  // The hand-overs held meanwhile are delivered whatever the read-back met (a file that could
  // not be read again throws): nothing is out any more either way.
  try {
    if (altEditor_.MemoOut()) AltMemoFinished();
    if (altEditor_.FileOut()) AltFileFinished();
  } catch (...) {
    deliver();
    throw;
  }
  deliver();
}

void TQxMainForm::AltMemoFinished() {
  qx::TMemoItem* selected = SelectedMemo();
  const qx::TAltFinish r = altEditor_.FinishMemo(memoFiles_, dataPath_);
  if (r.What == qx::TAltFinish::kGone) {
    ui::MessageDlg(r.Message, ui::TMsgDlgType::mtWarning, false);
    return;
  }
  if (r.What != qx::TAltFinish::kChanged) return;
  if (r.Memo == SelectedMemo()) editWindow_->ShowMemo(true);
  SaveModified(qx::TSaveCause::kAsked);
  qx::MarkFiltersDirty(r.File);
  if (r.File == SelectedFile()) {
    UpdateCurrentFilter();
    RefreshMemoList();
    SelectMemo(selected);
  }
  UpdateItemCount();
}

void TQxMainForm::AltFileFinished() {
  const qx::TAltFinish r = altEditor_.FinishFile(memoFiles_, *this);
  if (r.What == qx::TAltFinish::kGone) {
    ui::MessageDlg(r.Message, ui::TMsgDlgType::mtWarning, false);
    return;
  }
  if (r.What != qx::TAltFinish::kChanged) return;
  r.File->Sort(config_->UseCategoryPriority, sortMode_);
  SaveModified(qx::TSaveCause::kAsked);
  qx::MarkFiltersDirty(r.File);
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemoRow(0);
  editWindow_->ShowMemo(true);
  UpdateItemCount();
}

}  // namespace app
