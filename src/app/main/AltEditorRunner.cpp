/*
 * Starts the external editor either as a watched process or through the shell. With the process
 * method, Launch keeps the process handle in process_ and enables a polling timer. Poll checks the
 * handle without waiting; once it is signalled, Poll lets go and fires OnEnded. LetGo is where the
 * timer stops and the handle closes, so a new launch or the destructor releases the previous
 * handle.
 */
#include "app/main/AltEditorRunner.h"

#include <shellapi.h>

#include "app/core/main/ExternalEditor.h"
#include "ui/WinText.h"

namespace app {

TAltEditorRunner::TAltEditorRunner() {
  timer_.SetInterval(qx::kAltEditorPollMs);
  timer_.OnTimer = [this](ui::TTimer&) { Poll(); };
}

TAltEditorRunner::~TAltEditorRunner() {
  LetGo();
}

bool TAltEditorRunner::Launch(const std::string& editor, int32_t method, const std::string& file,
                              HWND owner) {
  if (method == qx::kAltMethodProcess) {
    std::wstring commandLine = ui::ToWide(qx::AltEditorCommandLine(editor, file));
    const std::wstring folder = ui::ToWide(qx::AltEditorFolder(editor));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // Fills si with the program's own startup information, so the editor is started with the same
    // settings the program was started with.
    GetStartupInfoW(&si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, folder.empty() ? nullptr : folder.c_str(), &si, &pi))
      return false;
    CloseHandle(pi.hThread);
    // The editor's window comes up before the program goes on, but an editor that never gets
    // ready for input holds the program only this long; its end is noticed by the timer.
    WaitForInputIdle(pi.hProcess, qx::kAltEditorIdleWaitMs);
    // A previously watched process is released only after the new one has started, so a failed
    // launch leaves the old watch in place.
    LetGo();
    process_ = pi.hProcess;
    timer_.SetEnabled(true);
    return true;
  }
  if (method == qx::kAltMethodShell) {
    const std::wstring params = ui::ToWide(qx::AltEditorShellParameters(file));
    const std::wstring program = ui::ToWide(qx::AltEditorProgram(editor));
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", program.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns values of 32 or less for errors, so only a larger value counts as a
    // start.
    return result > 32;
  }
  return false;
}

void TAltEditorRunner::LetGo() {
  timer_.SetEnabled(false);
  if (process_) CloseHandle(process_);
  process_ = nullptr;
}

void TAltEditorRunner::Poll() {
  if (!process_) {
    timer_.SetEnabled(false);
    return;
  }
  // A zero timeout makes this a poll: each tick returns at once while the editor still runs.
  if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) return;
  LetGo();
  if (OnEnded) OnEnded(*this);
}

}  // namespace app
