/*
 * Checks how TConfig fills its settings from INI text: a bare object, defaults when keys are
 * absent, numbered lists, hostile or out-of-range values, over-long texts and shortcut strings.
 * Each test builds a TConfig and feeds it either text through LoadText or a file path through
 * Load, then compares fields with expected values. Loading turns system colours into plain RGB at
 * that moment. Tests that depend on those colours therefore install a resolver with
 * SetSystemColorResolver before loading and reset it afterwards.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "TempFile.h"
#include "memo-store/settings/Cfg.h"
#include "memo-store/settings/DefaultTables.h"

using namespace qx;

namespace {

// Parses the text into an in-memory INI with IniFromText, so no file is needed. The unique_ptr it
// returns is a temporary that lives only until the end of this statement, which is long enough for
// LoadFrom.
void LoadText(TConfig& c, std::string_view Text) {
  c.LoadFrom(*IniFromText(Text));
}

}  // namespace

TEST(CfgLoad, ANewObjectIsEmpty) {
  // The constructor only records the file name. Every other field stays zero, false or empty until
  // Load or LoadFrom runs, so defaults come from loading and not from construction.
  TConfig c("x.ini");
  EXPECT_EQ(c.FileName, "x.ini");
  EXPECT_EQ(c.ToolBar.Count(), 0);
  EXPECT_EQ(c.HotKeys.Count(), 0);
  EXPECT_EQ(c.Keywords.Count(), 0);
  EXPECT_FALSE(c.UseTaskTray);
  EXPECT_EQ(c.WrapCount, 0);
  EXPECT_EQ(c.FontName, "");
  EXPECT_EQ(c.Colors[0], TColorEntry{});
}

TEST(CfgLoad, AFileWithoutKeysGivesTheDefaults) {
  // The resolver maps system colour index n to RGB(n, 0, 0), so each expected row below shows
  // which system index was resolved. It must be set before Load, because loading resolves system
  // colours then. It is reset right after so it does not leak into other tests.
  SetSystemColorResolver([](int Index) { return RGBToColor(static_cast<uint8_t>(Index), 0, 0); });
  TempDir dir;
  // The file does not exist, so Load sees an empty INI and every field takes the value a missing
  // key gives.
  TConfig c(dir.File("missing.ini"));
  c.Load();
  SetSystemColorResolver(nullptr);

  EXPECT_EQ(c.AltEditorMethod, 0);
  EXPECT_TRUE(c.UseTaskTray);
  EXPECT_FALSE(c.ShowWindow);
  EXPECT_TRUE(c.ShowFileExt);
  EXPECT_TRUE(c.ShowFileListView);
  EXPECT_TRUE(c.InsertCategoryOnCreateMemo);
  EXPECT_TRUE(c.RememberWindowPos);
  EXPECT_FALSE(c.ShowMainToolBar);
  EXPECT_EQ(Lines(c.ToolBar),
            (std::vector<std::string>{"actNewFile", "-", "actNewMemo", "actDeleteMemo",
                                      "actEditAlt", "-", "actConfig", "-", "actOpenHelpFile"}));
  EXPECT_EQ(c.LineHeight, 8);
  EXPECT_EQ(c.LeftMargin, 2);
  EXPECT_EQ(c.IconMargin, 2);
  EXPECT_EQ(c.FontName, "ＭＳ Ｐゴシック");
  EXPECT_EQ(c.FontSize, 9);
  EXPECT_EQ(c.DateColumnWidth, 75);
  EXPECT_TRUE(c.ShowSummary);
  EXPECT_TRUE(c.DrawCategory);
  EXPECT_EQ(c.CategoryDelimiter, ":");
  EXPECT_EQ(c.MemoIcons[9], TMemoIconRule{});
  // With no OpenTray key the tray shortcut defaults to Ctrl+Alt+M. An OpenTray key that is present
  // but empty gives 0 instead, as ShortCutTextsOfTheTrayHotKeys checks.
  EXPECT_EQ(c.OpenTray, scCtrl | scAlt | 'M');
  EXPECT_EQ(c.TrayMenu, 0);
  EXPECT_FALSE(c.CloseOnEsc);
  EXPECT_EQ(c.HotKeys.Count(), kHotKeyDefaultCount);
  EXPECT_EQ(c.HotKeys.GetValue("actLockTab"), "Alt+Z");
  // actFilter is in the default table but has an empty shortcut, so a default entry can exist
  // without a key combination.
  EXPECT_EQ(c.HotKeys.GetValue("actFilter"), "");
  EXPECT_EQ(c.HotKeys.GetValue("actEdCopyQuoted"), "Ctrl+Shift+C");
  EXPECT_EQ(c.HotKeys.GetValue("actEdPrevCtrl"), "Shift+Ctrl+Tab");
  EXPECT_EQ(c.WrapCount, 70);
  EXPECT_EQ(c.WrapMode, 0);
  EXPECT_EQ(c.TabWidth, 8);
  EXPECT_EQ(c.EditorLineHeight, 0);
  EXPECT_EQ(c.EditorFontName, "ＭＳ ゴシック");
  EXPECT_EQ(c.EditorFontSize, 10);
  EXPECT_TRUE(c.EofMark);
  EXPECT_TRUE(c.RetMark);
  EXPECT_FALSE(c.SpaceMark);
  EXPECT_TRUE(c.TabMark);
  EXPECT_TRUE(c.ShowUrl && c.ShowMail && c.ShowFile);
  EXPECT_FALSE(c.ShowLeftbar || c.ShowRuler);
  EXPECT_TRUE(c.PopupLink && c.PopupWhenAppActive);
  EXPECT_EQ(c.PopupWidth, 300);
  EXPECT_EQ(c.PopupHeight, 200);
  EXPECT_EQ(c.PopupResizeMethod, 1);
  EXPECT_EQ(c.PopupColorMethod, 2);
  EXPECT_EQ(c.PopupMaxCache, 30);
  EXPECT_EQ(c.AutoPopupTop, 300);
  EXPECT_TRUE(c.FileContextMenu && c.RelativeLinkPath);
  EXPECT_EQ(c.Keywords.Count(), 0);
  EXPECT_EQ(c.MainLeft, 100);
  EXPECT_EQ(c.MainTop, 100);
  EXPECT_EQ(c.MainWidth, 750);
  EXPECT_EQ(c.MainHeight, 590);
  EXPECT_EQ(c.FileListWidth, 75);
  EXPECT_EQ(c.MemoListHeight, 200);
  EXPECT_TRUE(c.EditorDocking);
  EXPECT_EQ(c.EditorLeft, 20);
  EXPECT_EQ(c.EditorTop, 20);
  EXPECT_EQ(c.EditorWidth, 500);
  EXPECT_EQ(c.EditorHeight, 480);
  EXPECT_EQ(c.FileOrder.Count(), 0);
  EXPECT_TRUE(c.FilterTabs.empty());
  EXPECT_TRUE(c.UseTitleHelper);
  EXPECT_EQ(c.TitleHelper.Count(), 0);

  // Colours, every row: system colours come out as the RGB they have at loading (here the
  // resolver gives index n as red n), "none" stays.
  auto sys = [](int Index) { return RGBToColor(static_cast<uint8_t>(Index), 0, 0); };
  using namespace SysColor;
  // The first two columns are the text and background colours, followed by three flags. The rows
  // are in the order of kColorDefaults, whose key names label any failure.
  const TColorEntry colors[kColorCount] = {
      {sys(WindowText), RGBToColor(250, 245, 240), true, false, false},
      {sys(InactiveCaption), clNone, false, false, false},
      {RGBToColor(0, 128, 0), clNone, false, false, false},
      {sys(WindowText), RGBToColor(230, 240, 255), true, false, false},
      {sys(InactiveCaption), clNone, false, false, false},
      {RGBToColor(0, 128, 0), clNone, false, false, false},
      {sys(HighlightText), sys(Highlight), true, false, false},
      {sys(HighlightText), clNone, false, false, false},
      {sys(HighlightText), clNone, false, false, false},
      {sys(WindowText), sys(InactiveBorder), true, false, false},
      {sys(InactiveCaption), clNone, false, false, false},
      {sys(InactiveCaption), clNone, false, false, false},
      {sys(WindowText), sys(InfoBk), false, false, false},
      {sys(WindowText), sys(InfoBk), false, false, false},
      {sys(WindowText), clNone, true, false, false},
      {sys(HighlightText), sys(BtnShadow), false, false, false},
      {sys(Highlight), sys(HighlightText), false, false, false},
      {sys(BtnText), sys(BtnFace), false, false, false},
      {sys(WindowText), sys(Window), false, false, false},
      {sys(WindowText), sys(InfoBk), false, false, false},
  };
  for (int i = 0; i < kColorCount; ++i)
    EXPECT_EQ(c.Colors[i], colors[i]) << kColorDefaults[i].KeyName;
  const TEditorColorEntry editorColors[kEditorColorCount] = {
      {sys(WindowText), sys(Window), false, false, false, false},
      {sys(HighlightText), sys(Highlight), false, false, false, false},
      {RGBToColor(0, 0, 255), sys(Window), false, false, true, false},
      {RGBToColor(0, 0, 255), sys(Window), false, false, true, false},
      {sys(InactiveCaption), sys(Window), false, false, false, false},
      {sys(WindowText), sys(Window), false, false, false, false},
      {RGBToColor(0, 128, 0), sys(Window), false, false, false, false},
      {RGBToColor(0, 0, 255), RGBToColor(255, 0, 0), false, false, false, false},
      {RGBToColor(0, 0, 0), clNone, false, false, false, false},
      {RGBToColor(255, 0, 0), clNone, false, false, false, true},
      {RGBToColor(128, 0, 128), clNone, false, false, false, true},
      {RGBToColor(0, 128, 0), clNone, false, false, false, true},
      {RGBToColor(0, 0, 255), clNone, true, false, false, true},
      {RGBToColor(255, 0, 0), clNone, true, false, false, true},
      {RGBToColor(0, 0, 0), RGBToColor(255, 255, 0), false, false, false, false},
      {RGBToColor(0, 0, 0), RGBToColor(0, 255, 0), false, false, false, false},
      {RGBToColor(0, 0, 0), RGBToColor(192, 192, 192), false, false, false, false},
      {RGBToColor(255, 255, 0), RGBToColor(0, 0, 255), false, false, false, false},
      {RGBToColor(0, 0, 0), RGBToColor(0, 255, 255), false, false, false, false},
  };
  for (int i = 0; i < kEditorColorCount; ++i)
    EXPECT_EQ(c.EditorColors[i], editorColors[i]) << kEditorColorDefaults[i].KeyName;
  // Row 12 sets only its first flag plus the last column, and row 3 only its third flag. So the
  // first flag maps to fsBold, the third to fsUnderline, and the last column adds no style.
  EXPECT_EQ(c.EditorColorStyles(12), fsBold);
  EXPECT_EQ(c.EditorColorStyles(3), fsUnderline);
  // ColorStyles works on an entry given directly, and all three flags combine into one set.
  EXPECT_EQ(TConfig::ColorStyles({0, 0, true, true, true}), fsBold | fsItalic | fsUnderline);
}

TEST(CfgLoad, PluginCommandsGetTheirShortCutsFromTheFileOrTheirDefault) {
  TConfig c;
  AddPluginCommands(c);
  // AddPluginCommands registered no command under this name. Reading it sets up the case checked
  // at the end of the test.
  c.Plugins.GetValue("actPlugin_Bare");  // a name without a command reads with no default
  // Only actPlugin_Count has a key in the file. actPlugin_表 has none, so it keeps its command's
  // own default Ctrl+T. actPlugin_Bare, having no command, has no default and reads as empty.
  LoadText(c, "[HotKeys]\r\nactPlugin_Count=Ctrl+Alt+C\r\n");
  EXPECT_EQ(c.HotKeys.GetValue("actPlugin_Count"), "Ctrl+Alt+C");
  EXPECT_EQ(c.HotKeys.GetValue("actPlugin_表"), "Ctrl+T");
  EXPECT_EQ(c.HotKeys.GetValue("actPlugin_Bare"), "");
}

TEST(CfgLoad, NumberedListsStopAtTheFirstGap) {
  TConfig c;
  // Keyword1 is missing, so Keyword2 is never read. Order1 is present but empty, and an empty
  // value ends the list just as an absent key does. Tab numbers start at 1 and also stop at a gap,
  // so File0-Tab3 is ignored, and File1 with no Tab1 gets an empty tab list. The toolbar count is
  // taken as given: two entries come out, and the one without a key becomes the separator "-".
  LoadText(c,
           "[EditorKeywords]\r\nKeyword0=a\r\nKeyword0Color=3\r\nKeyword2=b\r\n"
           "[FileOrder]\r\nOrder0=a.txt\r\nOrder1=\r\nOrder2=c.txt\r\n"
           "[FilterTabs]\r\nNumFiles=2\r\nFile0-Filename=a.txt\r\nFile0-Tab1=x\r\nFile0-Lock1="
           "1\r\nFile0-Tab3=y\r\n"
           "File1-Filename=b.txt\r\n"
           "[ToolBar]\r\nNumMainToolBarButtons=2\r\nMainToolBar-Button1=actExit\r\n");
  ASSERT_EQ(c.Keywords.Count(), 1);
  EXPECT_EQ(c.Keywords[0].Word, "a");
  EXPECT_EQ(c.Keywords[0].Color, 3);
  EXPECT_EQ(Lines(c.FileOrder), std::vector<std::string>{"a.txt"});
  ASSERT_EQ(c.FilterTabs.size(), 2u);
  // Lock1=1 loads as the entry's third field, true.
  EXPECT_EQ(c.FilterTabs[0], (std::vector<TFilterTabEntry>{{"a.txt", "x", true}}));
  EXPECT_TRUE(c.FilterTabs[1].empty());
  EXPECT_EQ(Lines(c.ToolBar), (std::vector<std::string>{"actExit", "-"}));

  TConfig empty;
  // A stored count of 0 gives an empty toolbar. A negative count restores the default buttons
  // instead, as the end of HostileValuesGiveSaneSettings shows.
  LoadText(empty, "[ToolBar]\r\nNumMainToolBarButtons=0\r\n");
  EXPECT_EQ(empty.ToolBar.Count(), 0);
}

TEST(CfgLoad, HostileValuesGiveSaneSettings) {
  TConfig c;
  std::string keywordColors;
  // 10 and -1 lie one past the values 9 and 0, which are kept. The huge number and the text "abc"
  // are the other cases. The expected table below shows that every one except 9 and 0 reads as 0.
  const char* colors[] = {"10", "-1", "2147483647", "9", "0", "abc"};
  for (int i = 0; i < 6; ++i)
    keywordColors += "Keyword" + std::to_string(i) + "=w\r\nKeyword" + std::to_string(i) +
                     "Color=" + colors[i] + "\r\n";
  // Lines before any section, bracket-only lines, an empty key and a stray non-ASCII byte must be
  // skipped without disturbing the sections that follow.
  LoadText(
      c,
      "garbage without section\r\n[\r\n]\r\n[]\r\n=\r\n\x82\r\n"
      "[AltTools]\r\nAltEditorMethod=2\r\n"
      "[ToolBar]\r\nNumMainToolBarButtons=2000000000\r\n"
      "[Editor]\r\nWrapMode=258\r\nPopupResizeMethod=-1\r\nPopupColorMethod=3\r\nWrapCount=x\r\n"
      "BlockCommenter0Left=123456789012345\x82\xA0\r\nBlockCommenter1Right="
      "12345678901234\x82\xA0\r\n"
      "[MemoList]\r\nMemoIconKey0=" +
          std::string(254, 'k') +
          "\x82\xA0\r\n"
          "[FilterTabs]\r\nNumFiles=-5\r\n"
          "[TitleHelper]\r\nNumTexts=2000000000\r\n"
          "[EditorKeywords]\r\n" +
          keywordColors);
  // Choices outside what the code accepts fall back to the value a missing key gives:
  // AltEditorMethod 2 gives 0, PopupResizeMethod -1 gives 1, PopupColorMethod 3 gives 2, and the
  // unparsable WrapCount gives 70.
  EXPECT_EQ(c.AltEditorMethod, 0);
  // A count of two billion is capped at kMaxStoredCount, so the number of entries loaded stays
  // bounded.
  EXPECT_EQ(c.ToolBar.Count(), kMaxStoredCount);
  EXPECT_EQ(c.WrapMode, 0);  // 258 would wrap to 2 in a byte
  EXPECT_EQ(c.PopupResizeMethod, 1);
  EXPECT_EQ(c.PopupColorMethod, 2);
  EXPECT_EQ(c.WrapCount, 70);
  // The first commenter keeps 15 digits and the second keeps 14. In both, the trailing two-byte
  // character is dropped whole rather than split.
  EXPECT_EQ(c.BlockCommenters[0].Left, "123456789012345");
  EXPECT_EQ(c.BlockCommenters[1].Right, "12345678901234");
  // The 254 single bytes fit, and the two-byte character after them is dropped.
  EXPECT_EQ(c.MemoIcons[0].Key, std::string(254, 'k'));
  // A negative file count yields no filter tabs at all.
  EXPECT_TRUE(c.FilterTabs.empty());
  EXPECT_EQ(c.TitleHelper.Count(), kMaxStoredCount);
  ASSERT_EQ(c.Keywords.Count(), 6);
  const int expected[] = {0, 0, 0, 9, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c.Keywords[i].Color, expected[i]) << i;

  TConfig negative;
  LoadText(negative, "[ToolBar]\r\nNumMainToolBarButtons=-7\r\n");
  // A negative toolbar count is treated like a missing one and restores the default buttons. A
  // count of 0 gives an empty toolbar instead.
  EXPECT_EQ(negative.ToolBar.Count(), kToolBarDefaultCount);
}

// A font size the settings dialog could not have set is its nearer end; one it could is kept.
TEST(CfgLoad, FontSizesAreBroughtIntoTheDialogsRange) {
  // The table pins both ends of the range. 100 and 0 are kept, while 101 and -1 are the first
  // values moved to kFontSizeMax and kFontSizeMin. The int32_t extremes are moved to the ends as
  // well.
  const std::pair<const char*, int32_t> cases[] = {
      {"99999", kFontSizeMax},
      {"2147483647", kFontSizeMax},
      {"101", kFontSizeMax},
      {"100", 100},
      {"37", 37},
      {"0", 0},
      {"-1", kFontSizeMin},
      {"-2147483648", kFontSizeMin},
  };
  for (const auto& [stored, loaded] : cases) {
    TConfig c;
    // Both font keys get the same stored text, so one case checks the memo list and the editor
    // together.
    LoadText(c, std::string("[MemoList]\r\nFontSize=") + stored +
                    "\r\n[Editor]\r\nFontSize=" + stored + "\r\n");
    EXPECT_EQ(c.FontSize, loaded) << stored;
    EXPECT_EQ(c.EditorFontSize, loaded) << stored;
  }
}

TEST(CfgLoad, OverLongTabTextsAreCutAtACharacterBoundary) {
  TConfig c;
  // 254 single bytes are followed by a two-byte character and a tail. The expected result keeps
  // exactly the 254 bytes, so the character crossing the limit is dropped whole, along with
  // everything after it.
  std::string longName = std::string(254, 'n') + "\x83\x5C" + "tail";
  LoadText(c, "[FilterTabs]\r\nNumFiles=1\r\nFile0-Filename=" + longName +
                  "\r\nFile0-Tab1=" + longName + "\r\n");
  ASSERT_EQ(c.FilterTabs.size(), 1u);
  ASSERT_EQ(c.FilterTabs[0].size(), 1u);
  EXPECT_EQ(c.FilterTabs[0][0].FileName, std::string(254, 'n'));
  EXPECT_EQ(c.FilterTabs[0][0].Filter, std::string(254, 'n'));
  // The same cut when the main window stores a tab.
  EXPECT_EQ(MakeFilterTabEntry(longName, "\x82\xA0", true),
            (TFilterTabEntry{std::string(254, 'n'), "\x82\xA0", true}));
}

TEST(CfgLoad, ShortCutTextsOfTheTrayHotKeys) {
  struct Case {
    const char* Text;
    TShortCut OpenTray;
  } cases[] = {{"OpenTray=\r\n", 0},
               {"OpenTray=Nonsense\r\n", 0},
               {"OpenTray=alt+ctrl+m\r\n", scCtrl | scAlt | 'M'}};
  // An empty value and unparsable text both give 0, meaning no shortcut. Modifier names are
  // accepted in lower case and in any order.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Text);
    TConfig c;
    LoadText(c, std::string("[HotKeys]\r\n") + k.Text);
    EXPECT_EQ(c.OpenTray, k.OpenTray);
  }
}
