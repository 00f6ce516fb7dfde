// Program entry. The program runs once: the first start takes the named mutex and runs the
// main window; a later start hands its parameters to the running main window and ends.
#include <windows.h>

#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/ProgramIds.h"
#include "app/core/main/CommandLine.h"
#include "app/core/main/HandOver.h"
#include "app/edit/EditorPopupFrm.h"
#include "app/main/QxMainFrm.h"
#include "ui/Application.h"
#include "ui/WinText.h"

namespace {

// Brings the running main window forward (a hidden one stays hidden) and sends it this start's
// parameters. A window that does not take them within the time limit, or hangs, gets nothing,
// as when no window is found: this start must end either way.
void HandOverToFirstInstance() {
  HWND first = FindWindowW(ui::ToWide(qx::ids::kMainWindowClass).c_str(), nullptr);
  if (!first) return;
  SetForegroundWindow(first);
  const std::string data = qx::HandOverData(qx::CommandLineParams(ui::FromWide(GetCommandLineW())));
  if (data.empty()) return;
  COPYDATASTRUCT cds{};
  cds.dwData = qx::ids::kHandOverDataTag;
  cds.cbData = static_cast<DWORD>(data.size());
  cds.lpData = const_cast<char*>(data.data());
  DWORD_PTR result = 0;
  SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG,
                      qx::kHandOverTimeoutMs, &result);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCmd) {
  // The mutex is created first: of two starts at the same moment, exactly one creates it and
  // the other learns that it exists. It is held until the process ends.
  HANDLE mutex = CreateMutexW(nullptr, TRUE, ui::ToWide(qx::ids::kSingleInstanceMutex).c_str());
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || (!mutex && error == ERROR_ACCESS_DENIED)) {
    HandOverToFirstInstance();
    return 0;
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
