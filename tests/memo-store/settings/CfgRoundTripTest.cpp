/*
 * Checks that TConfig's loading, saving and Assign agree with one another. The round-trip tests
 * load a reference INI file from the source tree and compare it, through the fixture's
 * SettingsText, with an object filled by FillEverySetting. They then save it and require identical
 * bytes. The Assign test checks that a copy is deep and keeps its own file name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "TempFile.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {

// The path is built from QX_TEST_SOURCE_DIR, so it does not depend on the directory the tests run
// in.
const std::string kFullFile =
    std::string(QX_TEST_SOURCE_DIR) + "/tests/memo-store/settings/data/full.ini";

}  // namespace

TEST(CfgRoundTrip, AFullFileReadsBackEqualAndWritesBackByteIdentical) {
  TempDir dir;
  std::string path = dir.File("Quirnel.ini");
  std::string original = ReadText(kFullFile);
  ASSERT_FALSE(original.empty()) << kFullFile;
  WriteText(path, original);

  TConfig loaded(path);
  AddPluginCommands(loaded);
  loaded.Load();
  TConfig expected;
  AddPluginCommands(expected);
  FillEverySetting(expected);
  EXPECT_EQ(SettingsText(loaded), SettingsText(expected));

  // A few fields pinned directly, where a symmetric fault in reading and writing would hide.
  EXPECT_EQ(loaded.WebBrowserPath, "  C:\\web\\browser.exe  ");
  EXPECT_EQ(loaded.EditorFontName, "ＭＳ ゴシック ");
  EXPECT_EQ(loaded.OpenTray, scShift | scCtrl | scAlt | 'Q');
  EXPECT_EQ(loaded.WrapMode, 2);
  ASSERT_EQ(loaded.Keywords.Count(), 3);
  EXPECT_EQ(loaded.Keywords[1].Word, " 重要 ");
  EXPECT_EQ(loaded.Keywords[2].Color, 7);
  EXPECT_EQ(loaded.FilterTabs, expected.FilterTabs);
  EXPECT_EQ(Lines(loaded.TitleHelper), (std::vector<std::string>{"[日記] ", " 議事録", ""}));
  EXPECT_EQ(loaded.HotKeys.GetValue("actNewMemo"), "Ctrl+M|Ins");
  EXPECT_EQ(loaded.HotKeys.GetValue("actPlugin_表"), "Ctrl+Alt+T");
  EXPECT_EQ(loaded.HotKeys.GetValue("actPlugin_Count"),
            "");  // stored empty, not the command's default
  EXPECT_EQ(loaded.EditorColors[0].BgColor, SystemColor(0));  // a system colour read stays one

  ASSERT_TRUE(loaded.Save());
  // Saving what was loaded must reproduce the file byte for byte, including key order and blank
  // lines.
  EXPECT_EQ(ReadText(path), original);
}

TEST(CfgRoundTrip, TheFirstSaveAlreadyWritesTheFileAsEveryLaterSave) {
  TempDir dir;
  TConfig c(dir.File("Quirnel.ini"));
  AddPluginCommands(c);
  FillEverySetting(c);
  ASSERT_TRUE(c.Save());
  std::string first = ReadText(c.FileName);
  // An object that was never loaded must already save exactly the reference text. A second save
  // must not change it.
  EXPECT_EQ(first, ReadText(kFullFile));
  ASSERT_TRUE(c.Save());
  EXPECT_EQ(ReadText(c.FileName), first);
}

TEST(CfgAssign, CopiesEverythingButTheFileNameDeeply) {
  TConfig source("source.ini");
  AddPluginCommands(source);
  FillEverySetting(source);
  TConfig copy("copy.ini");
  copy.Keywords.Add(std::make_unique<TZvKeyword>());
  copy.HotKeys.SetValue("actStale", "Ctrl+Q");
  SetLines(copy.ToolBar, {"stale"});
  // Assign replaces rather than merges, so the stale keyword, hotkey and toolbar line set up above
  // must be gone afterwards.
  copy.Assign(source);

  EXPECT_EQ(copy.FileName, "copy.ini");
  EXPECT_EQ(SettingsText(copy), SettingsText(source));
  ASSERT_EQ(copy.Plugins.Count(), 2);
  EXPECT_EQ(*copy.Plugins.GetValue("actPlugin_表"), *source.Plugins.GetValue("actPlugin_表"));
  EXPECT_FALSE(copy.HotKeys.Contains("actStale"));

  // The settings dialog edits the copy; the original must not change with it.
  copy.Keywords[0].Word = "changed";
  copy.Plugins.GetValue("actPlugin_表")->Panes = 99;
  copy.FilterTabs[0][0].Filter = "changed";
  copy.HotKeys.SetValue("actNewMemo", "F9");
  EXPECT_EQ(source.Keywords[0].Word, "TODO");
  EXPECT_EQ(source.Plugins.GetValue("actPlugin_表")->Panes, 16);
  EXPECT_EQ(source.FilterTabs[0][0].Filter, "/c 予定");
  EXPECT_EQ(source.HotKeys.GetValue("actNewMemo"), "Ctrl+M|Ins");

  // Assigning an object to itself must keep its three keywords, so Assign cannot clear its lists
  // before reading from the source.
  copy.Assign(copy);
  EXPECT_EQ(copy.Keywords.Count(), 3);
}
