// Calls that need the screen or the shell's windows: run with a display.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../TestSupport.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"

using namespace qx;

namespace {

// Answers "Yes" to every dialog the shell shows in this process while it lives.
class ShellConfirmer {
 public:
  ShellConfirmer() : thread_([this] { Run(); }) {}
  ~ShellConfirmer() {
    stop_ = true;
    thread_.join();
  }

 private:
  static BOOL CALLBACK Answer(HWND hwnd, LPARAM) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && lstrcmpW(cls, L"#32770") == 0) {
      HWND yes = GetDlgItem(hwnd, IDYES);
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(yes ? IDYES : IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(yes));
    }
    return TRUE;
  }
  void Run() {
    while (!stop_) {
      EnumWindows(&Answer, 0);
      Sleep(50);
    }
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

TEST(WindowsScreen, TextWidth) {
  HFONT font =
      CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
  ASSERT_NE(font, nullptr);
  HDC dc = GetDC(nullptr);
  HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
  ReleaseDC(nullptr, dc);

  EXPECT_EQ(GetTextWidth(font, ""), 0);
  const int32_t i = GetTextWidth(font, "i"), w = GetTextWidth(font, "WWWW");
  EXPECT_GT(i, 0);
  EXPECT_GT(w, i);
  EXPECT_GT(GetTextWidth(font, "日本語"), 0);
  // A double-byte character is measured as one character, not as two bytes.
  EXPECT_EQ(GetTextWidth(font, "日"), GetTextWidth(font, "日日") / 2);

  dc = GetDC(nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);  // the previous font is back
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
}

TEST(WindowsShell, DeleteToRecycleBin) {
  TempFolder dir;
  ShellConfirmer confirmer;
  const std::string full = dir.File("to the bin.txt");
  qx::WriteFileBytes(full, "memo");
  EXPECT_EQ(DeleteToRecycleBin(full), 0);
  EXPECT_FALSE(qx::FileExists(full));

  // A relative name is made full before the shell sees it.
  const std::string relative = "relative memo.txt";
  qx::WriteFileBytes(dir.File(relative), "memo");
  wchar_t old[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, old);
  const std::u16string folder = qx::Cp932ToUtf16(dir.File(""));
  ASSERT_TRUE(SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(folder.c_str())));
  EXPECT_EQ(DeleteToRecycleBin(relative), 0);
  SetCurrentDirectoryW(old);
  EXPECT_FALSE(qx::FileExists(dir.File(relative)));
}
