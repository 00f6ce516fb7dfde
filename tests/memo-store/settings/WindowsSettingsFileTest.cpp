// The settings file and colours against the real window system and file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "memo-store/settings/Cfg.h"
#include "rtl/IniFiles.h"

using namespace qx;

namespace {

// Calls WideCharToMultiByte with code page 932 twice: once with no buffer to get the byte count,
// then again to fill a string of that size.
std::string ToCp932(const std::wstring& Text) {
  int n = WideCharToMultiByte(932, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(932, 0, Text.data(), static_cast<int>(Text.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

// A folder whose name holds characters with a backslash as their trail byte ("ソ", "表").
class JapaneseFolder {
 public:
  // The folder is made through a wide path, so its Japanese name does not depend on the process
  // code page. The process id keeps test processes that run at the same time apart.
  JapaneseFolder() {
    Path_ = std::filesystem::temp_directory_path() /
            (L"設定ソ表" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(Path_);
  }
  ~JapaneseFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Path_, ec);
  }
  std::filesystem::path File(const wchar_t* Name) const { return Path_ / Name; }
  // The CP932 byte path that TConfig takes.
  std::string Cp932(const wchar_t* Name) const { return ToCp932(File(Name).wstring()); }
  const std::filesystem::path& Path() const { return Path_; }

 private:
  std::filesystem::path Path_;
};

// Counts every entry in the folder. The tests use it to show that a save leaves no file beside the
// settings file.
long FilesIn(const JapaneseFolder& Folder) {
  return std::distance(std::filesystem::directory_iterator(Folder.Path()),
                       std::filesystem::directory_iterator());
}

}  // namespace

TEST(WindowsSettingsFile, SavesAndLoadsUnderAJapanesePath) {
  JapaneseFolder folder;
  TConfig c(folder.Cp932(L"Quirnel.ini"));
  c.Load();
  c.FontName = "ＭＳ 明朝";
  c.FileOrder.Add("メモ.txt");
  ASSERT_TRUE(c.Save());
  ASSERT_TRUE(std::filesystem::exists(folder.File(L"Quirnel.ini")));
  EXPECT_EQ(FilesIn(folder), 1);

  TConfig back(folder.Cp932(L"Quirnel.ini"));
  back.Load();
  EXPECT_EQ(back.FontName, "ＭＳ 明朝");
  ASSERT_EQ(back.FileOrder.Count(), 1);
  EXPECT_EQ(back.FileOrder[0], "メモ.txt");
}

TEST(WindowsSettingsFile, AWriteThatCannotReplaceKeepsTheOldFile) {
  JapaneseFolder folder;
  std::string path = folder.Cp932(L"Quirnel.ini");
  TConfig c(path);
  c.Load();
  ASSERT_TRUE(c.Save());
  std::filesystem::path file = folder.File(L"Quirnel.ini");
  auto size = std::filesystem::file_size(file);

  // Another program holds the file open without letting it be replaced.
  HANDLE held =
      CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string message;
  c.OnSaveError = [&](const std::string& m) { message = m; };
  c.FileOrder.Add("new.txt");
  EXPECT_FALSE(c.Save());
  EXPECT_EQ(message, kSettingsSaveFailedMessage);
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_EQ(FilesIn(folder), 1);
  CloseHandle(held);
  EXPECT_TRUE(c.Save());
}

TEST(WindowsSettingsFile, DefaultColoursAreTheWindowSystemsColoursAtLoading) {
  TConfig c;
  // Loading from an empty file object gives the defaults, and the colours are compared with
  // GetSysColor values taken now. Row 1's second colour defaults to clNone.
  TMemIniFile empty("");
  c.LoadFrom(empty);
  EXPECT_EQ(c.Colors[0].FwColor, static_cast<TColor>(GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(c.Colors[6].BgColor, static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(c.Colors[12].BgColor, static_cast<TColor>(GetSysColor(COLOR_INFOBK)));
  EXPECT_EQ(c.EditorColors[0].BgColor, static_cast<TColor>(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(c.EditorColors[4].FwColor, static_cast<TColor>(GetSysColor(COLOR_INACTIVECAPTION)));
  EXPECT_EQ(c.Colors[1].BgColor, clNone);
}
