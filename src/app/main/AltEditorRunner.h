#pragma once
// The external editor's process. Method 0 starts the editor as a process, waits only until its
// window is ready for input (or a bounded time) and notices its end by a timer, so the program
// never waits in a loop of its own: exit, session end, deleting a file or emptying the trash can
// all happen meanwhile. Method 1 hands the file to the shell, whose editor is not watched. What
// is out in the editor and how it is read back stay with the main window.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Timer.h"

namespace app {

class TAltEditorRunner {
 public:
  TAltEditorRunner();
  TAltEditorRunner(const TAltEditorRunner&) = delete;
  TAltEditorRunner& operator=(const TAltEditorRunner&) = delete;
  ~TAltEditorRunner();

  // Starts the editor on file by method; false when it did not start. owner is the window the
  // shell's messages belong to.
  bool Launch(const std::string& editor, int32_t method, const std::string& file, HWND owner);
  // Stops watching: the editor, if it still runs, goes on as the user's own program.
  void LetGo();

  // The watched process has ended (it is let go of before this runs).
  std::function<void(TAltEditorRunner& sender)> OnEnded;

 private:
  void Poll();

  HANDLE process_ = nullptr;
  ui::TTimer timer_;
};

}  // namespace app
