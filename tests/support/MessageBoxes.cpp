#include "MessageBoxes.h"

#include "Pump.h"
#include "WindowFinder.h"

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
  WaitUntil(
      [&] {
        std::vector<HWND> boxes = VisibleDialogs(processId);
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
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

MessageBoxAnswerer::MessageBoxAnswerer(DWORD processId, std::vector<int> buttons)
    : processId_(processId), buttons_(std::move(buttons)), thread_([this] { Run(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  stop_ = true;
  thread_.join();
}

void MessageBoxAnswerer::Run() {
  std::vector<HWND> done;
  while (!stop_) {
    for (HWND box : VisibleDialogs(processId_)) {
      // A box being closed stays visible for a moment after its button was pressed.
      bool seen = false;
      for (HWND d : done) seen = seen || d == box;
      if (seen && IsWindow(box)) continue;
      MessageBoxInfo info = ReadMessageBox(box);
      for (int id : buttons_) {
        if (GetDlgItem(box, id)) {
          info.pressed = id;
          break;
        }
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        answered_.push_back(info);
      }
      done.push_back(box);
      if (info.pressed) PressButton(box, info.pressed);
    }
    Sleep(20);
  }
}

std::vector<MessageBoxInfo> MessageBoxAnswerer::Answered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answered_;
}

size_t MessageBoxAnswerer::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answered_.size();
}

}  // namespace testsupport
