// The external editor: a memo's body through the exchange file, or a whole memo file, edited in
// the editor of the settings. Method 0 starts the editor as a process whose end a 100 ms timer
// notices (the program never waits in a loop of its own, so exit, session end, deleting a file
// or emptying the trash can all happen meanwhile); method 1 opens it through the shell and
// reads back at the next activation. What is out is found again among the live objects when
// the editor is done.
#include "app/main/QxMainFrm.h"

#include <shellapi.h>

#include "app/core/main/MemoCommands.h"
#include "rtl/Files.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/WinText.h"

namespace app {

bool TQxMainForm::AltEditorBusy() {
  if (!altEditor_.AnyOut()) return false;
  ui::MessageDlg(qx::kAltEditorRunningMessage, ui::TMsgDlgType::mtWarning, false);
  return true;
}

bool TQxMainForm::StartAltEditor(const std::string& file) {
  const int32_t method = config_->AltEditorMethod;
  // Another method starts nothing, and says nothing.
  if (method != qx::kAltMethodProcess && method != qx::kAltMethodShell) return false;
  if (LaunchAltEditor(file)) return true;
  ui::ShowErrorMessage(qx::kAltEditorStartFailedMessage);
  return false;
}

bool TQxMainForm::LaunchAltEditor(const std::string& file) {
  const std::string& editor = config_->AltEditorPath;
  const int32_t method = config_->AltEditorMethod;
  if (method == qx::kAltMethodProcess) {
    std::wstring commandLine = ui::ToWide(qx::AltEditorCommandLine(editor, file));
    const std::wstring folder = ui::ToWide(qx::AltEditorFolder(editor));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    GetStartupInfoW(&si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, folder.empty() ? nullptr : folder.c_str(), &si, &pi))
      return false;
    CloseHandle(pi.hThread);
    // The editor's window comes up before the program goes on, but an editor that never gets
    // ready for input holds the program only this long; its end is noticed by the timer.
    WaitForInputIdle(pi.hProcess, qx::kAltEditorIdleWaitMs);
    altProcess_ = pi.hProcess;
    altEditorTimer_.SetEnabled(true);
    return true;
  }
  if (method == qx::kAltMethodShell) {
    const std::wstring params = ui::ToWide(qx::AltEditorShellParameters(file));
    const std::wstring program = ui::ToWide(qx::AltEditorProgram(editor));
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(Handle(), L"open", program.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL));
    return result > 32;
  }
  return false;
}

void TQxMainForm::EditMemoInAltEditor() {
  qx::TMemoItem* memo = SelectedMemo();
  if (!memo || AltEditorBusy()) return;
  editWindow_->SaveMemo();
  EnsureDataFolder();
  const qx::TFileStamp stamp = qx::WriteAltTempFile(*memo, dataPath_);
  if (StartAltEditor(qx::AltTempFilePath(dataPath_)))
    altEditor_.MemoStarted(*memo, stamp, config_->AltEditorMethod);
}

void TQxMainForm::EditFileInAltEditor() {
  qx::TMemoFile* file = SelectedFile();
  if (!file || AltEditorBusy()) return;
  editWindow_->SaveMemo();
  SaveModified();
  const qx::TFileStamp stamp = qx::GetFileStamp(file->FileName);
  EnsureDataFolder();
  if (StartAltEditor(file->FileName))
    altEditor_.FileStarted(*file, stamp, config_->AltEditorMethod);
}

void TQxMainForm::PollAltEditor() {
  if (!altProcess_) {
    altEditorTimer_.SetEnabled(false);
    return;
  }
  if (WaitForSingleObject(altProcess_, 0) != WAIT_OBJECT_0) return;
  CloseAltProcess();
  AltEditorDone();
  BringToForeground();
}

void TQxMainForm::CloseAltProcess() {
  altEditorTimer_.SetEnabled(false);
  if (altProcess_) CloseHandle(altProcess_);
  altProcess_ = nullptr;
}

void TQxMainForm::ReadBackAltEditor() {
  // The program ends with the editor still open: what the editor saved so far is read back
  // once; the editor itself goes on as the user's program.
  if (!altEditor_.AnyOut()) return;
  CloseAltProcess();
  AltEditorDone();
}

void TQxMainForm::AltEditorDone() {
  if (altEditor_.MemoOut()) AltMemoFinished();
  if (altEditor_.FileOut()) AltFileFinished();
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
  SaveModified();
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
  SaveModified();
  qx::MarkFiltersDirty(r.File);
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemoRow(0);
  editWindow_->ShowMemo(true);
  UpdateItemCount();
}

}  // namespace app
