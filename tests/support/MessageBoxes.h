#pragma once
// Answering the program's message boxes as the user would: find the dialog window (class
// #32770) of the process, read its caption and text, press one of its buttons.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct MessageBoxInfo {
  HWND window = nullptr;
  std::string caption;
  // The message (the static control 0xFFFF of a message box; empty for other dialogs).
  std::string text;
  // The button pressed by an answerer (0 when none of the wanted ones was there).
  int pressed = 0;
};

// The visible dialog windows of the process.
std::vector<HWND> VisibleDialogs(DWORD processId);
MessageBoxInfo ReadMessageBox(HWND box);
// Waits for a visible dialog of the process (from another process only: a box of the calling
// thread runs its own loop, so use MessageBoxAnswerer for those).
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, DWORD timeoutMs = 5000);
// Presses the button with the id (IDOK, IDYES, ...) by a sent BM_CLICK: a posted one closes the
// box but can leave its owner's loop waiting for another message.
bool PressButton(HWND box, int buttonId);
// Answers the next open or save dialog of the process with the file name typed into it and OK
// (from another process, or from a thread of the test's own while its dialog runs), and waits
// until the dialog is gone; false when none came, or it stayed, within the time.
// The dialog's caption goes into *title when one is asked for.
bool AnswerFileDialog(DWORD processId, const std::string& fileName, DWORD timeoutMs = 10000,
                      std::string* title = nullptr);

// Answers the next open or save dialog of the process as AnswerFileDialog does, from a thread of
// its own: for a dialog the test's own thread runs, or one a posted command opens. A dialog that
// does not come, or stays, fails the test.
class FileDialogAnswerer {
 public:
  FileDialogAnswerer(DWORD processId, std::string fileName);
  ~FileDialogAnswerer();
  FileDialogAnswerer(const FileDialogAnswerer&) = delete;
  FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;
  // Whether a dialog was answered and went; waits until the answer is done.
  bool Answered();
  // The answered dialog's caption, once the answer is done ("" when none came).
  std::string Title();

 private:
  std::atomic<bool> answered_{false};
  std::string title_;
  std::thread thread_;
};

// Answers every box that the process shows while it lives, from a thread of its own, with the
// first of the buttons that the box has (the newest box first: an older box cannot close while a
// newer one is up), and records what each box said. Fit for boxes shown by the test's own
// thread, which waits inside the box's loop meanwhile.
//
// onBox runs on the answerer's thread when a box is first seen, with its number from 0, before
// the box is answered: a test sees there what happens while it is up.
class MessageBoxAnswerer {
 public:
  using BoxHandler = std::function<void(const MessageBoxInfo& box, size_t number)>;
  explicit MessageBoxAnswerer(DWORD processId = GetCurrentProcessId(),
                              std::vector<int> buttons = {IDOK, IDYES, IDCANCEL},
                              BoxHandler onBox = nullptr);
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
  ~MessageBoxAnswerer();

  std::vector<MessageBoxInfo> Answered() const;
  size_t Count() const;
  // The most boxes that were up at one time.
  size_t MostAtOnce() const;

 private:
  void Run();

  DWORD processId_;
  std::vector<int> buttons_;
  BoxHandler onBox_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<MessageBoxInfo> answered_;
  size_t mostAtOnce_ = 0;
  std::thread thread_;
};

}  // namespace testsupport
