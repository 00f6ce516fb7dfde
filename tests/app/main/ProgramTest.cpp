// End-to-end runs of Quirnel.exe from a temporary program folder, driven from outside as another
// instance or a plug-in host would: by window class, title and messages, with the files on disk
// checked afterwards.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "ProgramFolder.h"
#include "ProgramUnderTest.h"
#include "WindowFinder.h"
#include "ui/WinText.h"

namespace {

using testsupport::ProgramFolder;
using testsupport::ProgramUnderTest;

std::string DefaultDataFolder() {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
  return ui::FromWide(path) + "\\Quirnel\\";
}

TEST(Program, StartsFromItsFolderInTheNotificationAreaAndEndsCleanly) {
  ProgramFolder folder(testsupport::BuiltProgram());
  testsupport::FileTree programBefore = testsupport::ReadFileTree(folder.Folder());
  testsupport::FileTree defaultBefore = testsupport::ReadFileTree(DefaultDataFolder());

  ProgramUnderTest program;
  ASSERT_TRUE(program.Start(folder.ProgramPath()));
  HWND main = program.WaitForWindow(L"TQxMainForm", 10000);
  ASSERT_NE(main, nullptr) << "no window of class TQxMainForm appeared";
  EXPECT_EQ(testsupport::TextOf(main), "Quirnel");
  // Without settings the program starts in the notification area, its window hidden.
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_FALSE(IsWindowVisible(main));

  // The exit command (closing the window would only hide it in the notification area).
  PostMessageW(main, WM_COMMAND, 1009, 0);
  DWORD exitCode = 0;
  ASSERT_TRUE(program.WaitForExit(10000, exitCode)) << "the program did not end on exit";
  EXPECT_EQ(exitCode, 0u);

  // DataPath.ini names the data folder: whatever the program writes goes there, not beside the
  // program and not into the folder it uses without DataPath.ini.
  EXPECT_EQ(testsupport::ChangedFiles(programBefore, testsupport::ReadFileTree(folder.Folder())),
            std::vector<std::string>{});
  EXPECT_EQ(
      testsupport::ChangedFiles(defaultBefore, testsupport::ReadFileTree(DefaultDataFolder())),
      std::vector<std::string>{});
}

}  // namespace
