/*
 * Tests the Windows helpers in SharedFuncsWin.h against direct Win32 calls. The user name is
 * compared with USERNAME, the application-data folder must exist and have no trailing backslash,
 * ExpandLongPath must turn names from GetShortPathNameW back into the long paths, and
 * GetFileVersion must fail on some files without changing its outputs. Wide and Narrow convert
 * between the CP932 strings the helpers use and the wide strings the API takes, by way of the
 * rtl's UTF-16 converters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TestSupport.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"

using namespace qx;

namespace {

// Copies unit by unit; the result matches only because wchar_t holds UTF-16 units on Windows.
std::wstring Wide(const std::string& s) {
  const std::u16string u = qx::Cp932ToUtf16(s);
  return std::wstring(u.begin(), u.end());
}

std::string Narrow(const std::wstring& w) {
  return qx::Utf16ToCp932(std::u16string(w.begin(), w.end()));
}

// Returns an empty string when GetShortPathNameW gives 0, and callers treat that as having no
// short name.
std::string ShortName(const std::string& path) {
  const std::wstring w = Wide(path);
  std::vector<wchar_t> buf(1024);
  const DWORD n = GetShortPathNameW(w.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
  return n ? Narrow(std::wstring(buf.data(), n)) : std::string();
}

}  // namespace

TEST(WindowsHelpers, UserNameAndApplicationData) {
  const std::string user = GetWindowsUserName();
  EXPECT_FALSE(user.empty());
  wchar_t env[300] = {};
  // Compared only when USERNAME is set.
  if (GetEnvironmentVariableW(L"USERNAME", env, 300) > 0) {
    EXPECT_EQ(user, Narrow(env));
  }

  const std::string appData = GetAppDataFolder();
  ASSERT_FALSE(appData.empty());
  EXPECT_NE(appData.back(), '\\');
  EXPECT_TRUE(qx::DirectoryExists(appData)) << appData;
}

TEST(WindowsHelpers, ExpandLongPathOfShortNames) {
  TempFolder dir;
  for (const std::string name : {"a rather long file name.text", "長いファイル名のメモ帳.txt"}) {
    const std::string path = dir.File(name);
    qx::WriteFileBytes(path, "x");
    ASSERT_TRUE(qx::FileExists(path)) << path;
    const std::string shortName = ShortName(path);
    ASSERT_FALSE(shortName.empty());
    EXPECT_TRUE(qx::SameText(ExpandLongPath(shortName), path)) << shortName;
  }
  // A name that does not exist must come back unchanged.
  const std::string missing = dir.File("NOSUCH~1.TXT");
  EXPECT_EQ(ExpandLongPath(missing), missing);
}

TEST(WindowsHelpers, ExpandLongPathBeyondTheOldBuffer) {
  // A long form past 260 characters must come back whole (or the path as given), never cut.
  TempFolder dir;
  std::string path = dir.File("");
  std::vector<std::string> folders;
  // Nests folders until the path reaches 300 bytes. Each name ends with the current path length,
  // so no two names are the same, and the loop stops at the first folder that cannot be created.
  while (path.size() < 300) {
    path += "folder with a long name ";
    path += std::to_string(path.size());
    if (!CreateDirectoryW(Wide(path).c_str(), nullptr)) break;
    folders.push_back(path);
    path += "\\";
  }
  path += "memo.txt";
  // A short name is taken only when more than eight folders exist. The comma expression writes the
  // file and then yields true.
  const std::string shortName =
      folders.size() > 8 && (qx::WriteFileBytes(path, "x"), true) ? ShortName(path) : std::string();
  const std::string expanded = shortName.empty() ? std::string() : ExpandLongPath(shortName);
  // The old folder-removal code cannot reach this deep: take the folders down one by one.
  DeleteFileW(Wide(path).c_str());
  for (auto f = folders.rbegin(); f != folders.rend(); ++f) RemoveDirectoryW(Wide(*f).c_str());
  if (shortName.empty() || shortName.size() > 260) GTEST_SKIP() << "no long short names here";
  EXPECT_TRUE(expanded == shortName || qx::SameText(expanded, path)) << expanded;
}

TEST(WindowsHelpers, FileVersion) {
  uint16_t major = 11, minor = 22, release = 33, build = 44;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  // The outputs were set to 11, 22, 33 and 44, and a failed call must leave them as they are.
  EXPECT_FALSE(GetFileVersion(Narrow(self), major, minor, release, build));
  EXPECT_FALSE(GetFileVersion("C:\\no\\such\\file.dll", major, minor, release, build));
  EXPECT_EQ(major, 11);
  EXPECT_EQ(build, 44);

  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::string kernel = Narrow(system) + "\\kernel32.dll";
  ASSERT_TRUE(GetFileVersion(kernel, major, minor, release, build));
  EXPECT_GE(major, 5);
}
