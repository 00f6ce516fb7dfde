#pragma once
// The taskbar as the tests see it: the notification-area icons the shell shows, the windows it
// shows a button for, and a stand-in for it that can refuse what programs ask of it.
#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The icons the shell shows now, by tip: Wine's notification area shows each visible icon in a
// window of its own, whose tooltip holds the icon's tip; the window takes the clicks.
std::map<std::string, HWND> ShownTrayIcons();

// The windows of the process that the taskbar shows a button for: visible, unowned and no tool
// window, or app windows. The taskbar learns of a window when it is made as a top-level window
// and follows it until it is destroyed, also after it became a child of another window (Wine's
// does): madeTopLevel names the windows seen as top-level windows before, besides those of now.
std::vector<HWND> TaskbarButtonWindows(DWORD processId, const std::vector<HWND>& madeTopLevel = {});

// A taskbar of the test's own in front of the shell's: a program that hands an icon to the shell
// finds the first window of the taskbar's class, which is this one while it lives. It passes
// every request on to the shell's taskbar, or refuses it while refusing, as a busy taskbar does.
// Its window runs in a thread of its own, so that it answers while the test waits.
class StandInTaskbar {
 public:
  StandInTaskbar();
  ~StandInTaskbar();
  StandInTaskbar(const StandInTaskbar&) = delete;
  StandInTaskbar& operator=(const StandInTaskbar&) = delete;

  bool Ready() const { return window_ != nullptr; }
  void SetRefusing(bool refusing) { refusing_ = refusing; }
  // The requests refused so far.
  int Refused() const { return refused_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void Run(HANDLE ready);

  HWND shell_ = nullptr;
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> refusing_{false};
  std::atomic<int> refused_{0};
  std::thread thread_;
};

}  // namespace testsupport
