#pragma once
// Driving Quirnel.exe from outside for the end-to-end tests: a program folder of its own with
// seeded memo files and settings, the running program's main window and its children found by
// their fixed control ids, their texts read through buffers in the program, commands sent as
// WM_COMMAND with the published command ids, and a second start that hands its parameters over.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Input.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "ProgramUnderTest.h"
#include "Pump.h"
#include "RemoteBuffer.h"
#include "Taskbar.h"
#include "WindowFinder.h"
#include "app/core/ProgramIds.h"
#include "ui/WinText.h"

namespace apptest {

namespace ids = qx::ids;

// Settings that keep the program out of the notification area: closing the window ends it.
inline constexpr const char* kNoTray = "[General]\r\nUseTaskTray=0\r\n";

// A memo as the memo file format writes it: the header line, the body lines each after a TAB,
// an empty line.
inline std::string Memo(const std::string& date, const std::string& title,
                        const std::vector<std::string>& body = {}) {
  std::string text = date + " " + title + "\r\n";
  for (const std::string& line : body) text += "\t" + line + "\r\n";
  return text + "\r\n";
}

class Quirnel {
 public:
  testsupport::ProgramFolder folder{testsupport::BuiltProgram()};
  testsupport::ProgramUnderTest program;
  HWND main = nullptr;

  explicit Quirnel(const std::string& settings = kNoTray) {
    if (!settings.empty()) folder.WriteSettings(settings);
  }

  // Starts the program and waits until its start-up has finished: it has waited for input
  // (WaitForInputIdle; a message sent to it is answered sooner, while start-up waits for
  // another program's window, the taskbar's say) and the window it shows has been painted, so
  // what start-up posted is handled too.
  bool Start(const std::wstring& arguments = L"", int show = SW_SHOWNORMAL) {
    return program.Start(folder.ProgramPath(), arguments, show) && StartedUp();
  }
  // The program started, here or by the test (a start that carries on as the program), has
  // finished its start-up, as Start waits for it.
  bool StartedUp() {
    main = program.WaitForWindow(ui::ToWide(ids::kMainWindowClass).c_str(), 10000);
    if (!main || WaitForInputIdle(program.Process(), 10000) != 0 || !Idle()) return false;
    if (IsWindowVisible(main) && !testsupport::InputTaken(main)) return false;
    return Idle();
  }
  // The main window has handled everything sent before.
  bool Idle(DWORD timeoutMs = 10000) const {
    DWORD_PTR r = 0;
    return SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &r) != 0;
  }
  HWND Child(int id) const { return testsupport::FindChild(main, id); }

  // Runs an action as its menu item or toolbar button would; false when it did not answer.
  bool Command(uint16_t id) const {
    DWORD_PTR r = 0;
    return SendMessageTimeoutW(main, WM_COMMAND, id, 0, SMTO_NORMAL, 10000, &r) != 0;
  }
  // The exit action; true when the program ended with exit code 0.
  bool Exit() {
    PostMessageW(main, WM_COMMAND, ids::cmdExit, 0);
    return Ended();
  }
  bool Ended(DWORD timeoutMs = 10000) {
    DWORD code = 1;
    return program.WaitForExit(timeoutMs, code) && code == 0;
  }

  std::vector<std::string> Files() const { return Items(Child(ids::idcFileList), 0); }
  std::vector<std::string> Memos() const { return Items(Child(ids::idcMemoList), 0); }
  std::vector<std::string> Tabs() const {
    HWND tabs = Child(ids::idcFilterTab);
    std::vector<std::string> r;
    for (int i = 0; i < testsupport::TabCount(tabs); ++i)
      r.push_back(testsupport::TabText(tabs, i));
    return r;
  }
  int SelectedFile() const { return Selected(Child(ids::idcFileList)); }
  int SelectedMemo() const { return Selected(Child(ids::idcMemoList)); }
  int SelectedTab() const {
    return static_cast<int>(SendMessageW(Child(ids::idcFilterTab), TCM_GETCURSEL, 0, 0));
  }
  std::string Status(int panel) const {
    return testsupport::StatusBarText(Child(ids::idcStatusBar), panel);
  }
  // The program's focused window.
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
    return info.hwndFocus;
  }
  // The program's pop-up menu on the screen; none while no menu is up.
  HWND ShownMenu() const {
    for (HWND w : testsupport::TopLevelWindows(program.ProcessId(), L"#32768"))
      if (IsWindowVisible(w)) return w;
    return nullptr;
  }
  // Waits until pred holds, while the program goes on (input sent with SendInput is handled
  // after messages sent to the window, so one answered message does not say it is done). The
  // test's own windows are served meanwhile: a report of the window system about one of them
  // (the activation of the test's other window, say) taken only at a later wait could give that
  // window the foreground again after the program was brought to the front.
  template <class Pred>
  bool Until(Pred pred, DWORD timeoutMs = 5000) const {
    return testsupport::WaitUntil(
        [&] {
          Idle();
          return pred();
        },
        timeoutMs);
  }
  // Clicks a row of the memo list as the user would, and waits until it is selected. The clicks
  // land at two points of a row in turn, farther apart than a double click's, so that two clicks
  // on the same row in a row never make a double click (which opens the memo in the editor).
  bool ClickMemo(int row) const {
    HWND list = Child(ids::idcMemoList);
    RECT r{};
    testsupport::ListViewItemRect(list, row, r, LVIR_LABEL);
    const LONG x = r.left + 10 + (clicks_++ % 2) * 4 * GetSystemMetrics(SM_CXDOUBLECLK);
    // The click taken first: a row selected before it says nothing of the click, and a command
    // sent meanwhile would be handled before the click (which then takes the focus back).
    return testsupport::Click(list, {x, (r.top + r.bottom) / 2}) && InputTaken(list) &&
           Until([&] { return SelectedMemo() == row; }, 10000);
  }
  // The box the program showed has gone and its window takes input again: the box's own loop
  // ends only at the next message the program gets, which the next input must not be.
  bool BoxGone() const {
    PostMessageW(main, WM_NULL, 0, 0);
    return Until([&] {
      return IsWindowEnabled(main) && testsupport::VisibleDialogs(program.ProcessId()).empty();
    });
  }
  // The program has taken every input sent before and handled what that posted (window is one
  // of its windows that shows): for a check that an input changed nothing.
  bool InputTaken(HWND window) const { return testsupport::InputTaken(window) && Idle(); }
  // Clicks the program's icon in the notification area as the user would, and waits until the
  // window shows and the program has the foreground: a switch to another window before that
  // would find the program not active yet, and its late activation would undo the switch.
  bool ShowFromTheIcon() const {
    HWND icon = nullptr;
    if (!Until([&] { return (icon = testsupport::ShownTrayIcons()["Quirnel"]) != nullptr; }))
      return false;
    return testsupport::Click(icon, testsupport::ClientCentre(icon)) && Until([&] {
             DWORD owner = 0;
             GetWindowThreadProcessId(GetForegroundWindow(), &owner);
             return IsWindowVisible(main) && owner == program.ProcessId();
           });
  }
  // Selects a memo file by name through the command line of a second start.
  bool SelectFile(const std::wstring& name) { return SecondStart(L"-s" + name); }
  // Sends a message and waits for its answer (a test failure when none comes).
  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) const {
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutW(main, msg, w, l, SMTO_NORMAL, 10000, &r))
      ADD_FAILURE() << "waited for the main window to answer message " << msg;
    return static_cast<LRESULT>(r);
  }

  std::string Data(const std::string& name) const { return folder.ReadDataFile(name).value_or(""); }

  // A second start from the same folder with arguments; true when it ended with exit code 0.
  bool SecondStart(const std::wstring& arguments, DWORD timeoutMs = 15000) {
    testsupport::ProgramUnderTest second;
    DWORD code = 1;
    return second.Start(folder.ProgramPath(), arguments) && second.WaitForExit(timeoutMs, code) &&
           code == 0 && Idle();
  }

 private:
  mutable int clicks_ = 0;

  static std::vector<std::string> Items(HWND list, int column) {
    std::vector<std::string> r;
    const int n = testsupport::ListViewItemCount(list);
    for (int i = 0; i < n; ++i) r.push_back(testsupport::ListViewItemText(list, i, column));
    return r;
  }
  static int Selected(HWND list) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
  }
};

// A window of the test's own: bringing it to the front takes the activation from the program.
class OtherWindow {
 public:
  OtherWindow() {
    // In a corner where it covers none of the program's controls.
    const int x = GetSystemMetrics(SM_CXSCREEN) - 90, y = GetSystemMetrics(SM_CYSCREEN) - 50;
    hwnd_ = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, 80, 40,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OtherWindow() { DestroyWindow(hwnd_); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  // The system may refuse a first request while the program still handles its input.
  bool Activate() {
    for (int attempt = 0; attempt < 3; ++attempt)
      if (testsupport::BringToFront(hwnd_, 1500)) return true;
    return false;
  }

 private:
  HWND hwnd_ = nullptr;
};

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The integer a key of the settings file the program wrote holds; INT_MIN when it has none.
inline int StoredInteger(const Quirnel& q, const wchar_t* section, const wchar_t* key) {
  const std::wstring ini = ui::ToWide(q.folder.DataFolder() + "Quirnel.ini");
  return static_cast<int>(GetPrivateProfileIntW(section, key, INT_MIN, ini.c_str()));
}

// Where a window of the program is, in screen coordinates.
inline RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

inline int HeightOf(HWND window) {
  const RECT r = ScreenRect(window);
  return static_cast<int>(r.bottom - r.top);
}

inline int WidthOf(HWND window) {
  const RECT r = ScreenRect(window);
  return static_cast<int>(r.right - r.left);
}

// The middle of a rectangle: where a user clicks an item, a tab or a button.
inline POINT Centre(const RECT& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The centre of an item of a list view, in the client area of from (another window).
inline POINT ItemCentre(HWND list, int item, HWND from, int part = LVIR_BOUNDS) {
  RECT r{};
  testsupport::ListViewItemRect(list, item, r, part);
  POINT p = Centre(r);
  MapWindowPoints(list, from, &p, 1);
  return p;
}

// Drags the splitter by its middle across and down by so many pixels.
inline bool DragSplitter(HWND splitter, int across, int down) {
  RECT bar{};
  GetClientRect(splitter, &bar);
  const POINT grip = Centre(bar);
  return testsupport::Drag(splitter, grip, {grip.x + across, grip.y + down}, testsupport::kNone,
                           testsupport::Steps::Apart);
}

}  // namespace apptest
