// Program entry: builds the main window and runs the message loop on the GUI thread.
#include <windows.h>

#include <memory>

#include "app/QxMainFrm.h"
#include "ui/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCmd) {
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
