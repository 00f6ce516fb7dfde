// Program entry. The program runs once: the first start takes the named mutex and runs the
// main window; a later start hands its parameters to the running main window and ends, or runs
// as the program when the one that held the mutex ended before it had a window to hand over to.
#include <windows.h>

#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/ProgramIds.h"
#include "app/core/main/CommandLine.h"
#include "app/core/main/HandOver.h"
#include "app/core/main/SecondStart.h"
#include "app/edit/EditorPopupFrm.h"
#include "app/main/QxMainFrm.h"
#include "ui/Application.h"
#include "ui/WinText.h"

namespace {

// A start that found the mutex taken. The running program's window, once there, is brought
// forward (a hidden one stays hidden) and handed this start's parameters.
qx::TSecondStartEnd RunSecondStart(HANDLE mutex) {
  const std::wstring windowClass = ui::ToWide(qx::ids::kMainWindowClass);
  const std::string data = qx::HandOverData(qx::CommandLineParams(ui::FromWide(GetCommandLineW())));
  HWND running = nullptr, forward = nullptr;
  qx::TSecondStartWorld world;
  world.FindWindow = [&] {
    running = FindWindowW(windowClass.c_str(), nullptr);
    return running != nullptr;
  };
  world.HandOver = [&] {
    if (running != forward) SetForegroundWindow(forward = running);
    if (data.empty()) return qx::THandOverAnswer::kTaken;
    COPYDATASTRUCT cds{};
    cds.dwData = qx::ids::kHandOverDataTag;
    cds.cbData = static_cast<DWORD>(data.size());
    cds.lpData = const_cast<char*>(data.data());
    DWORD_PTR answer = 0;
    // No time limit and not aborted as hung: a program that loads many files, or was stopped a
    // while, answers when it can. The send ends without an answer when the window goes, or at
    // once when the system refuses it (to a program running with higher rights than this start):
    // only a window that is gone says the program is ending.
    if (SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                            INFINITE, &answer))
      return answer == static_cast<DWORD_PTR>(qx::ids::kHandOverRefusedAnswer)
                 ? qx::THandOverAnswer::kRefused
                 : qx::THandOverAnswer::kTaken;
    return IsWindow(running) ? qx::THandOverAnswer::kNoAnswer : qx::THandOverAnswer::kGone;
  };
  world.TakeMutex = [&](uint32_t waitMs) {
    if (!mutex) {
      Sleep(waitMs);
      return false;
    }
    // An owner that ended without letting go leaves the mutex abandoned, and this start its owner.
    const DWORD waited = WaitForSingleObject(mutex, waitMs);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  };
  world.Now = [] { return static_cast<uint64_t>(GetTickCount64()); };
  return qx::RunSecondStart(world, qx::kHandOverTimeoutMs);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCmd) {
  // The mutex is created first: of two starts at the same moment, exactly one creates it and
  // the other learns that it exists. It is held until the process ends.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, ui::ToWide(qx::ids::kSingleInstanceMutex).c_str());
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || (!mutex && error == ERROR_ACCESS_DENIED)) {
    switch (RunSecondStart(mutex)) {
      case qx::TSecondStartEnd::kHandedOver:
        return 0;
      case qx::TSecondStartEnd::kFailed:
        return qx::kSecondStartFailedExitCode;
      case qx::TSecondStartEnd::kRunAsProgram:
        break;  // the mutex is this start's now, held to its end
    }
  }

  // The shell's context menus and OLE drag and drop need OLE on this thread for the whole run;
  // it ends after the windows, which revoke their drop targets as they go.
  struct TOleSession {
    HRESULT started = OleInitialize(nullptr);
    ~TOleSession() {
      if (SUCCEEDED(started)) OleUninitialize();
    }
  } ole;

  app::RegisterImageFormats();
  ui::TApplication& application = ui::TApplication::Instance();
  application.SetTitle("Quirnel");
  application.SetShowCommand(showCmd);
  int exitCode = 0;
  auto mainForm = std::make_unique<app::TQxMainForm>();
  ui::Guarded([&] {
    mainForm->Start();
    exitCode = application.Run();
  });
  mainForm->Finish();
  return exitCode;
}
