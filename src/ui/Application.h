#pragma once
// The application object: owns the message loop and is the place where an exception that a
// message handler let escape is shown to the user, so that one failed command never ends the
// program.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace ui {

class TApplication {
 public:
  static TApplication& Instance();

  HINSTANCE Handle() const { return instance_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Runs the message loop until WM_QUIT; returns the quit code.
  int Run();
  // Dispatches every message waiting in the queue, then returns (for waits that must keep
  // the windows alive).
  void ProcessMessages();
  void Terminate(int exitCode = 0);
  bool Terminated() const { return terminated_; }

  // Shows what went wrong and goes on. Replaceable (tests capture instead of showing).
  void HandleException(const std::exception& e);
  void HandleUnknownException();
  std::function<void(TApplication& sender, const std::string& message)> OnException;

 private:
  TApplication();
  bool DispatchOne(MSG& msg);

  HINSTANCE instance_;
  std::string title_;
  bool terminated_ = false;
};

// Runs fn inside the exception boundary of the application: what escapes is shown, not thrown.
template <class Fn>
void Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    TApplication::Instance().HandleException(e);
  } catch (...) {
    TApplication::Instance().HandleUnknownException();
  }
}

}  // namespace ui
