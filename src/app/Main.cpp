// Program entry: builds the main window and runs the message loop on the GUI thread.
#include <windows.h>

#include <ole2.h>

#include <memory>

#include "app/QxMainFrm.h"
#include "ui/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCmd) {
  // The shell's context menus and OLE drag and drop need OLE on this thread for the whole run;
  // it ends after the windows, which revoke their drop targets as they go.
  struct TOleSession {
    HRESULT started = OleInitialize(nullptr);
    ~TOleSession() {
      if (SUCCEEDED(started)) OleUninitialize();
    }
  } ole;

  ui::TApplication& application = ui::TApplication::Instance();
  application.SetTitle("Quirnel");
  application.SetShowCommand(showCmd);
  auto mainForm = std::make_unique<app::TQxMainForm>();
  int exitCode = 1;
  ui::Guarded([&] {
    mainForm->Create();
    ShowWindow(mainForm->Handle(), showCmd == SW_HIDE ? SW_SHOWNORMAL : showCmd);
    UpdateWindow(mainForm->Handle());
    exitCode = application.Run();
  });
  return exitCode;
}
