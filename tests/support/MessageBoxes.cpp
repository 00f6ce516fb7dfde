/*
 * Finds a process's visible #32770 dialogs, reads their caption and message text, and presses
 * their buttons by a sent BM_CLICK with a timeout. AnswerFileDialog polls for a dialog, puts the
 * file name into its name field, presses OK and waits until the window is destroyed.
 * FileDialogAnswerer runs that on its own thread from construction, and Answered and Title join
 * that thread first. MessageBoxAnswerer polls on its own thread until its destructor sets stop_.
 * Each pass records each new box once under the mutex and presses a button on the newest box still
 * unanswered.
 */
#include "MessageBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Pump.h"
#include "WindowFinder.h"
#include "ui/WinText.h"

namespace testsupport {

// The static control that holds a message box's text.
static constexpr int kMessageTextId = 0xFFFF;

std::vector<HWND> VisibleDialogs(DWORD processId) {
  std::vector<HWND> visible;
  for (HWND w : TopLevelWindows(processId, L"#32770"))
    if (IsWindowVisible(w)) visible.push_back(w);
  return visible;
}

MessageBoxInfo ReadMessageBox(HWND box) {
  MessageBoxInfo info;
  info.window = box;
  info.caption = TextOf(box);
  if (HWND text = GetDlgItem(box, kMessageTextId)) info.text = TextOf(text);
  return info;
}

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
  HWND box = nullptr;
  // The returned result rests on box, which the last evaluation of the predicate set.
  WaitUntil(
      [&] {
        std::vector<HWND> boxes = VisibleDialogs(processId);
        // With several dialogs up, the first that VisibleDialogs lists is taken.
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
      },
      timeoutMs);
  if (!box) return std::nullopt;
  return ReadMessageBox(box);
}

bool PressButton(HWND box, int buttonId) {
  HWND button = GetDlgItem(box, buttonId);
  if (!button) return false;
  DWORD_PTR result = 0;
  // SMTO_ABORTIFHUNG with a 5 second limit gives false instead of blocking when the box's thread
  // does not handle the click.
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

bool AnswerFileDialog(DWORD processId, const std::string& fileName, DWORD timeoutMs,
                      std::string* title) {
  const std::wstring name = ui::ToWide(fileName);
  const DWORD start = GetTickCount();
  // The unsigned subtraction keeps the deadline right when the tick count wraps.
  while (GetTickCount() - start < timeoutMs) {
    // Only the first visible dialog of a pass is answered; the call returns from inside this loop.
    for (HWND dialog : VisibleDialogs(processId)) {
      if (title) {
        wchar_t caption[128] = {};
        GetWindowTextW(dialog, caption, 128);
        *title = ui::FromWide(caption);
      }
      // The file name field: a combo box's edit, or an edit.
      for (int id : {0x47C /* cmb13 */, 0x480 /* edt1 */}) {
        if (HWND field = GetDlgItem(dialog, id)) {
          DWORD_PTR r = 0;
          SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                              SMTO_ABORTIFHUNG, 5000, &r);
          break;
        }
      }
      if (!PressButton(dialog, IDOK)) return false;
      // OK only ends the dialog's loop; until the window is gone that loop still runs, and
      // whatever the test sends next would be handled inside it, before the program has taken
      // the file the dialog returns.
      while (IsWindow(dialog) && GetTickCount() - start < timeoutMs) Sleep(10);
      // The deadline counts from the start of the whole call, so a slow search leaves less time
      // for the close.
      return !IsWindow(dialog);
    }
    Sleep(20);
  }
  return false;
}

// The thread starts here, so the object must be built before the code that opens the dialog, which
// may block in the dialog's loop.
FileDialogAnswerer::FileDialogAnswerer(DWORD processId, std::string fileName)
    : thread_([this, processId, fileName] {
        answered_ = AnswerFileDialog(processId, fileName, 10000, &title_);
        if (!answered_)
          ADD_FAILURE() << "waited for an open or save dialog to answer with \""
                        << ui::ToWide(fileName) << "\" and for it to go";
      }) {}

// Destruction waits until the answer ends or its 10 second limit runs out.
FileDialogAnswerer::~FileDialogAnswerer() {
  if (thread_.joinable()) thread_.join();
}

bool FileDialogAnswerer::Answered() {
  if (thread_.joinable()) thread_.join();
  return answered_;
}

std::string FileDialogAnswerer::Title() {
  if (thread_.joinable()) thread_.join();
  return title_;
}

// thread_ is the last member, so every field Run reads is initialized before it starts.
MessageBoxAnswerer::MessageBoxAnswerer(DWORD processId, std::vector<int> buttons, BoxHandler onBox)
    : processId_(processId),
      buttons_(std::move(buttons)),
      onBox_(std::move(onBox)),
      thread_([this] { Run(); }) {}

// stop_ is read once per pass, so this waits out the current pass, including any onBox_ call.
MessageBoxAnswerer::~MessageBoxAnswerer() {
  stop_ = true;
  thread_.join();
}

void MessageBoxAnswerer::Run() {
  struct Seen {
    HWND box;
    DWORD since;
    int button;  // 0 once pressed (or when the box has none of the wanted ones)
  };
  std::vector<Seen> seen;
  while (!stop_) {
    const std::vector<HWND> visible = VisibleDialogs(processId_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      mostAtOnce_ = std::max(mostAtOnce_, visible.size());
    }
    // A box being closed stays visible for a moment after its button was pressed: each box is
    // recorded and answered once.
    std::erase_if(seen, [](const Seen& s) { return !IsWindow(s.box); });
    for (HWND box : visible) {
      bool known = false;
      for (const Seen& s : seen) known = known || s.box == box;
      if (known) continue;
      MessageBoxInfo info = ReadMessageBox(box);
      // The order of buttons_ decides. For example, a Yes/No/Cancel box with the defaults gets
      // IDYES.
      for (int id : buttons_) {
        if (GetDlgItem(box, id)) {
          info.pressed = id;
          break;
        }
      }
      size_t number;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        answered_.push_back(info);
        number = answered_.size() - 1;
      }
      // A box with none of the wanted buttons is stored with 0: it is recorded but never pressed.
      seen.push_back({box, GetTickCount(), info.pressed});
      // onBox_ runs outside the lock, so it may call Answered or Count.
      if (onBox_) onBox_(info, number);
    }
    Seen* newest = nullptr;
    for (Seen& s : seen) {
      // The >= means the later of two boxes seen in the same tick wins. Only one box is pressed
      // per pass.
      if (s.button && (!newest || s.since >= newest->since)) newest = &s;
    }
    if (newest) {
      const int button = newest->button;
      // The button is cleared before the press, so a failed press is not tried again.
      newest->button = 0;
      PressButton(newest->box, button);
    }
    Sleep(10);
  }
}

std::vector<MessageBoxInfo> MessageBoxAnswerer::Answered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answered_;
}

size_t MessageBoxAnswerer::MostAtOnce() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mostAtOnce_;
}

size_t MessageBoxAnswerer::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answered_.size();
}

}  // namespace testsupport
