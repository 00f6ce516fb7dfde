// Starts the real program under the window system and drives it from outside, as another
// instance or a plug-in host would: by window class, title and messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ProgramUnderTest.h"

namespace {

TEST(MainWindow, OpensWithClassAndTitleAndClosesCleanly) {
  testsupport::ProgramUnderTest program;
  ASSERT_TRUE(program.Start(L""));
  HWND main = program.WaitForWindow(L"TQxMainForm", 30000);
  ASSERT_NE(main, nullptr) << "no window of class TQxMainForm appeared";

  wchar_t title[64] = {};
  GetWindowTextW(main, title, 64);
  EXPECT_EQ(std::wstring(title), L"Quirnel");
  EXPECT_TRUE(IsWindowVisible(main));

  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD exitCode = 0;
  ASSERT_TRUE(program.WaitForExit(30000, exitCode)) << "the program did not end after WM_CLOSE";
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
