#pragma once
// The application object: the one message loop of the GUI thread with its key routing, the
// idle update of the actions, the place where an exception that a message handler let escape
// is shown to the user (so that one failed command never ends the program), and the state the
// windows share: the main form, the active form, modal depth, activation, the start-up show
// command.
//
// Key routing, for each key message the loop takes from the queue:
//   1. the shortcuts of the actions: the lists of the forms around the focused window
//      (innermost first, a docked form before the form it is docked in), then the main
//      form's lists while the main form is enabled; a key is consumed only when an enabled
//      action ran, so the key of a disabled action goes on;
//   2. dialog navigation: Tab, the arrow keys, Enter, Esc and mnemonics that the focused
//      control does not ask for (WM_GETDLGCODE) move the focus or press the form's buttons;
//   3. the key preview of the top-level form (TForm::SetKeyPreview);
//   4. the focused control, through the normal dispatch.
// Modifier state is read with GetKeyState, so keys sent with SendInput route like typed ones.
//
// When the queue runs empty the application fires OnIdle and updates every action list
// (TActionList::UpdateAll), then waits for the next message.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/Boundary.h"

namespace ui {

class TForm;
class TUtilityWindow;
class TWinControl;

class TApplication {
 public:
  static TApplication& Instance();

  HINSTANCE Handle() const { return instance_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The show command the program was started with (STARTUPINFO, or what wWinMain gave).
  int ShowCommand() const { return showCommand_; }
  void SetShowCommand(int value) { showCommand_ = value; }

  TForm* MainForm() const;
  void SetMainForm(TForm* form);
  // The form of the active window, nullptr when the active window is none of ours.
  TForm* ActiveForm() const;
  // The program is the active one (WM_ACTIVATEAPP).
  bool Active() const { return active_; }
  // Forms shown with ShowModal that have not returned yet.
  int ModalDepth() const { return modalDepth_; }

  // Runs the message loop until the program ends; returns the exit code.
  int Run();
  // Handles one message, or runs the idle work and waits when there is none.
  void HandleMessage();
  // Handles every message waiting in the queue, then returns (for work that must keep the
  // windows alive).
  void ProcessMessages();
  void Terminate(int exitCode = 0);
  bool Terminated() const { return terminated_; }

  // Runs fn on the GUI thread from the message loop, inside the boundary; any thread may ask.
  void Post(std::function<void()> fn);
  // Frees the control once the current message is done.
  void DeleteLater(std::unique_ptr<TWinControl> control);

  // Shows what went wrong and goes on (the error box, one at a time). Replaceable: tests
  // capture instead of showing.
  void HandleException(const std::exception& e);
  void HandleUnknownException();
  std::function<void(TApplication& sender, const std::string& message)> OnException;

  std::function<void(TApplication& sender)> OnActivate;
  std::function<void(TApplication& sender)> OnDeactivate;
  // Set done to false to be called again before the loop waits.
  std::function<void(TApplication& sender, bool& done)> OnIdle;

  // The hidden window that carries timers and posted work.
  HWND UtilityWindow();

 private:
  friend class TForm;
  friend class TUtilityWindow;
  TApplication();
  bool ProcessMessage(MSG& msg);
  void Idle();
  void Report(const std::string& message);
  // Key routing (KeyRouting.cpp).
  bool PreTranslate(MSG& msg);
  bool RouteShortCut(const MSG& msg);
  bool RouteDialogKey(const MSG& msg);
  bool RouteKeyPreview(MSG& msg);
  // From the forms.
  void ActivateApp(bool active);
  void RunPosted();

  HINSTANCE instance_;
  std::string title_;
  int showCommand_ = SW_SHOWDEFAULT;
  TForm* mainForm_ = nullptr;
  bool active_ = false;
  int modalDepth_ = 0;
  bool terminated_ = false;
  int exitCode_ = 0;
  std::unique_ptr<TWinControl> utility_;
  std::mutex postedLock_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace ui
