/*
 * Checks what TConfig::SaveTo and Save write. This covers keys left out, sections erased and
 * rebuilt, key order in [HotKeys], lists that shrink, names and values that would break the file,
 * over-long texts and failed writes. Most tests save into an in-memory TMemIniFile and inspect it
 * directly. Many then reload it into a fresh TConfig to see what a later start would read.
 * LoadAndSave loads from and writes into the same INI object, so any key SaveTo does not erase
 * survives from the input text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "TempFile.h"
#include "memo-store/settings/Cfg.h"
#include "memo-store/settings/DefaultTables.h"

using namespace qx;

namespace {

// Loads Text into a new object, saves it over the same text, and returns what was written.
std::unique_ptr<TMemIniFile> LoadAndSave(std::string_view Text, TConfig& c) {
  auto ini = IniFromText(Text);
  c.LoadFrom(*ini);
  c.SaveTo(*ini);
  return ini;
}

}  // namespace

TEST(CfgSave, UnwrittenColoursComeBackAsTheirDefaults) {
  TConfig c;
  auto ini = IniFromText("");
  c.LoadFrom(*ini);
  c.Colors[0].BgColor = clNone;
  c.Colors[3].Bold = false;  // row 3 keeps no style keys
  c.EditorColors[7].BgColor = clNone;
  c.SaveTo(*ini);
  // In the memo-list colour rows, a cleared background and a cleared bold flag are saved as absent
  // keys, and the reload gives back their defaults. Editor row 7 stores clNone as a number
  // instead, and the reload keeps clNone.
  EXPECT_FALSE(ini->ValueExists("Colors", "MemolistEvenTitleBgColor"));
  EXPECT_FALSE(ini->ValueExists("Colors", "MemolistOddTitleBold"));
  EXPECT_FALSE(ini->ValueExists("Colors", "MemolistEvenSummaryBgColor"));
  // A row can have its background key absent while its style key is still written.
  EXPECT_TRUE(ini->ValueExists("Colors", "MemolistEvenSummaryBold"));
  EXPECT_TRUE(ini->ValueExists("Colors", "SearchActiveUnderline"));
  EXPECT_EQ(ini->ReadString("EditorColors", "HitBgColor", ""), "536870911");

  TConfig again;
  again.LoadFrom(*ini);
  EXPECT_EQ(again.Colors[0].BgColor, RGBToColor(250, 245, 240));
  EXPECT_TRUE(again.Colors[3].Bold);
  EXPECT_EQ(again.EditorColors[7].BgColor, clNone);
}

TEST(CfgSave, LoadingUnderADarkSchemeStoresItsColours) {
  // Only Window is dark here. Because loading resolves system colours to RGB under this scheme,
  // the saved file keeps 30,30,30 for colours taken from Window and 200,200,200 for the other
  // system colours.
  SetSystemColorResolver([](int Index) {
    return Index == SysColor::Window ? RGBToColor(30, 30, 30) : RGBToColor(200, 200, 200);
  });
  TConfig c;
  auto ini = LoadAndSave("", c);
  SetSystemColorResolver(nullptr);
  EXPECT_EQ(ini->ReadInteger("EditorColors", "NormalBgColor", 0), RGBToColor(30, 30, 30));
  EXPECT_EQ(ini->ReadInteger("Colors", "SearchBgColor", 0), RGBToColor(30, 30, 30));
  EXPECT_EQ(ini->ReadInteger("Colors", "InfoFwColor", 0), RGBToColor(200, 200, 200));
}

TEST(CfgSave, ErasedAndKeptSections) {
  TConfig c;
  auto ini = LoadAndSave(
      "[General]\r\nSomethingElse=kept\r\n[Editor]\r\nSomethingElse=dropped\r\n"
      "[EditorKeywords]\r\nKeyword0=a\r\nKeyword2=b\r\n[Colors]\r\nStale=x\r\n[Unknown]\r\nk=v\r\n",
      c);
  // [General] keeps keys it does not know, while [Editor] and [Colors] are erased and rewritten,
  // so their unknown keys vanish. [EditorKeywords] is rebuilt from the loaded list, which stopped
  // at the gap, so Keyword2 goes. A section TConfig does not handle is left as found.
  EXPECT_EQ(ini->ReadString("General", "SomethingElse", ""), "kept");
  EXPECT_FALSE(ini->ValueExists("Editor", "SomethingElse"));
  EXPECT_FALSE(ini->ValueExists("Colors", "Stale"));
  EXPECT_TRUE(ini->ValueExists("EditorKeywords", "Keyword0"));
  EXPECT_FALSE(ini->ValueExists("EditorKeywords", "Keyword2"));
  EXPECT_EQ(ini->ReadString("Unknown", "k", ""), "v");
}

TEST(CfgSave, AListEmptiedSinceLoadingLeavesNoStaleKeys) {
  TConfig c;
  auto ini =
      IniFromText("[FileOrder]\r\nOrder0=a.txt\r\n[TitleHelper]\r\nNumTexts=1\r\nText0=t\r\n");
  c.LoadFrom(*ini);
  ASSERT_EQ(c.FileOrder.Count(), 1);
  // Both lists are cleared after loading. Saving must remove their old numbered keys, or the
  // reload would bring Order0 and Text0 back. An empty FileOrder removes its whole section.
  c.FileOrder.Clear();
  c.TitleHelper.Clear();
  c.SaveTo(*ini);
  EXPECT_FALSE(ini->SectionExists("FileOrder"));
  EXPECT_FALSE(ini->ValueExists("TitleHelper", "Text0"));
  TConfig back;
  back.LoadFrom(*ini);
  EXPECT_EQ(back.FileOrder.Count(), 0);
  EXPECT_EQ(back.TitleHelper.Count(), 0);
}

TEST(CfgSave, HotKeysAreWrittenInTableOrderThenPluginsInNameOrder) {
  TConfig c;
  AddPluginCommands(c);
  // The input holds an empty OpenTray, a built-in action with two shortcuts separated by '|', and
  // an unknown actGone. actGone is not in the expected key list, so it is dropped on save.
  auto ini = LoadAndSave("[HotKeys]\r\nOpenTray=\r\nactEdCopy=Ctrl+A|Ctrl+B\r\nactGone=F9\r\n", c);
  EXPECT_EQ(c.HotKeys.GetValue("actEdCopy"), "Ctrl+A|Ctrl+B");
  // The built-in actions in their fixed order, all of them, then the plug-in commands by name.
  std::vector<std::string> expected{"OpenTray",
                                    "TrayMenu",
                                    "CloseOnEsc",
                                    "actNewFile",
                                    "actTaskTray",
                                    "actExit",
                                    "actToggleFileListView",
                                    "actToggleEditorDocking",
                                    "actToggleAlwaysOnTop",
                                    "actToggleMainToolBar",
                                    "actNewMemo",
                                    "actDeleteMemo",
                                    "actFilter",
                                    "actFilterSetFocus",
                                    "actDeleteTab",
                                    "actDeleteAllTab",
                                    "actShowWindow",
                                    "actEmptyTrash",
                                    "actShowAbout",
                                    "actConfig",
                                    "actEditAlt",
                                    "actDeleteFile",
                                    "actRenameFile",
                                    "actEditFile",
                                    "actNextTab",
                                    "actPrevTab",
                                    "actLockTab",
                                    "actEditTitle",
                                    "actExportToChangeLog",
                                    "actImportFromChangeLog",
                                    "actNoWrap",
                                    "actWrap",
                                    "actWrapRight",
                                    "actEdDoubleLine",
                                    "actEdDeleteLine",
                                    "actEdDeleteToStartOfLine",
                                    "actEdDeleteToEndOfLine",
                                    "actEdInsertDate",
                                    "actEdInsertDateTime",
                                    "actEdInsertLinkTo",
                                    "actEdUndo",
                                    "actEdRedo",
                                    "actEdSelectAll",
                                    "actEdCopy",
                                    "actEdCopyQuoted",
                                    "actEdPaste",
                                    "actEdPasteQuoted",
                                    "actEdCut",
                                    "actEdCopyUrl",
                                    "actEdOpenLinkAtCaret",
                                    "actEdFind",
                                    "actEdFindNext",
                                    "actEdFindPrev",
                                    "actEdCancelFindMark",
                                    "actEdNextCtrl",
                                    "actEdPrevCtrl",
                                    "actInsertLink",
                                    "actCopyAndInsertLink",
                                    "actCopyAndInsertLinkRename",
                                    "actFocusFileList",
                                    "actFocusMemoList",
                                    "actFocusEditor",
                                    "actOpenHelpFile",
                                    "actSelectPrevMemo",
                                    "actSelectNextMemo"};
  // Plug-in commands follow the fixed table and come in name order, so the ASCII name precedes the
  // other one.
  expected.push_back("actPlugin_Count");
  expected.push_back("actPlugin_表");
  EXPECT_EQ(KeysOf(*ini, "HotKeys"), expected);
  // An empty OpenTray is written back empty. actFilter, whose default is empty, is still written
  // as a key, as the '?' fallback not being returned shows.
  EXPECT_EQ(ini->ReadString("HotKeys", "OpenTray", "?"), "");
  EXPECT_EQ(ini->ReadString("HotKeys", "actEdCopy", ""), "Ctrl+A|Ctrl+B");
  EXPECT_EQ(ini->ReadString("HotKeys", "actFilter", "?"), "");
}

TEST(CfgSave, AMissingHotKeyIsAddedEmpty) {
  TConfig c;
  auto ini = IniFromText("");
  c.SaveTo(*ini);
  // SaveTo on an object that was never loaded fills HotKeys with the whole default table. Each
  // added key gets an empty shortcut, not its load-time default, so actLockTab is written empty
  // rather than as Alt+Z.
  EXPECT_EQ(c.HotKeys.Count(), kHotKeyDefaultCount);
  EXPECT_EQ(ini->ReadString("HotKeys", "actLockTab", "?"), "");
}

TEST(CfgSave, AFilterTabTableShorterThanTheFileOrderWritesEmptyEntries) {
  TConfig c;
  SetLines(c.FileOrder, {"a.txt", "b.txt", "c.txt"});
  c.FilterTabs = {{{"a.txt", "x", true}}};
  auto ini = IniFromText("");
  c.SaveTo(*ini);
  // NumFiles follows the file order's three entries. Files without tabs write no keys, so only
  // File0's keys appear.
  EXPECT_EQ(KeysOf(*ini, "FilterTabs"),
            (std::vector<std::string>{"NumFiles", "File0-Filename", "File0-Tab1", "File0-Lock1"}));
  EXPECT_EQ(ini->ReadInteger("FilterTabs", "NumFiles", 0), 3);

  // Entries beyond the file order (the trash's tabs) are not stored.
  SetLines(c.FileOrder, {"a.txt"});
  c.FilterTabs = {{}, {{"trash", "t", false}}};
  auto two = IniFromText("");
  c.SaveTo(*two);
  EXPECT_EQ(KeysOf(*two, "FilterTabs"), std::vector<std::string>{"NumFiles"});
}

TEST(CfgSave, KeysAndValuesThatWouldBreakTheFileAreNotWrittenAsSuch) {
  TConfig c;
  // Ten plug-in names that cannot serve as INI keys: empty, only the prefix, or holding '=', a
  // bracket, a semicolon, a line break, or a leading or trailing blank. Each is given a shortcut,
  // so it would be written if it were accepted.
  for (const char* bad :
       {"actPlugin_", "", "actPlugin_a=b", "actPlugin_[x", "actPlugin_x]", "actPlugin_;x",
        "actPlugin_a\rb", "actPlugin_a\nb", " actPlugin_lead", "actPlugin_trail "}) {
    auto command = std::make_unique<TPluginCommand>();
    command->ShortCut = "F7";
    c.Plugins.SetValue(bad, std::move(command));
  }
  c.Plugins.SetValue("actPlugin_good", std::make_unique<TPluginCommand>());
  // Line breaks are placed in an ordinary field, in list entries and in a hotkey value. Each must
  // come back on a single line.
  c.FontName = "line\r\nbreak";
  SetLines(c.TitleHelper, {"a\nb", "[Section]"});
  SetLines(c.FileOrder, {"x\r.txt"});
  TempDir dir;
  c.FileName = dir.File("Quirnel.ini");
  c.HotKeys.SetValue("actEdCopy", "Ctrl+C\r\n[Injected]");
  ASSERT_TRUE(c.Save());

  std::string text = ReadText(c.FileName);
  // No line of the saved file may begin with the injected section header.
  EXPECT_EQ(text.find("\n[Injected]"), std::string::npos);
  TConfig back(c.FileName);
  back.Load();
  // Each CR and each LF becomes a space, so CRLF turns into two spaces. A value that merely looks
  // like a section header is kept unchanged inside its entry.
  EXPECT_EQ(back.FontName, "line  break");
  EXPECT_EQ(Lines(back.TitleHelper), (std::vector<std::string>{"a b", "[Section]"}));
  EXPECT_EQ(Lines(back.FileOrder), std::vector<std::string>{"x .txt"});
  EXPECT_EQ(back.HotKeys.GetValue("actEdCopy"), "Ctrl+C  [Injected]");
  TMemIniFile file(c.FileName);
  std::vector<std::string> keys = KeysOf(file, "HotKeys");
  // Beyond the built-in keys only actPlugin_good is written, and it comes last. None of the
  // rejected names produces a key.
  EXPECT_EQ(keys.size(), 3u + kHotKeyDefaultCount + 1);
  EXPECT_EQ(keys.back(), "actPlugin_good");
  TStringList sections;
  file.ReadSections(sections);
  EXPECT_EQ(sections.Count(), 14);
}

TEST(CfgSave, AFailedWriteReportsAndLeavesNothingBehind) {
  TempDir dir;
  std::vector<std::string> messages;
  // A folder that does not exist, and a folder where the file should be.
  for (const std::string& path : {dir.File("missing/Quirnel.ini"), dir.File("Quirnel.ini")}) {
    SCOPED_TRACE(path);
    std::filesystem::create_directory(dir.File("Quirnel.ini"));
    WriteText(dir.File("Quirnel.ini/inside"), "kept");
    TConfig c(path);
    c.Load();
    c.MainLeft = 77;
    // Save hands its message to OnSaveError and returns false. The settings in memory keep the
    // unsaved value.
    c.OnSaveError = [&](const std::string& m) { messages.push_back(m); };
    EXPECT_FALSE(c.Save());
    EXPECT_EQ(c.MainLeft, 77);
    // The file placed inside the directory is still there and unchanged after the failed save.
    EXPECT_EQ(ReadText(dir.File("Quirnel.ini/inside")), "kept");
    // Only the folder itself is left: no half-written file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
  }
  // One message per failed Save, identical for both causes.
  EXPECT_EQ(messages, (std::vector<std::string>{"設定ファイルの保存に失敗しました。",
                                                "設定ファイルの保存に失敗しました。"}));
}

TEST(CfgSave, OverLongRecordTextsAreStoredAndCopiedAsTheyReadBack) {
  // A double-byte character straddles each limit, so the cut also keeps characters whole.
  const std::string key = std::string(254, 'k') + "\x95\x5C" + "more";
  const std::string comment = std::string(14, 'c') + "\x82\xA0";
  const std::string tab = std::string(254, 't') + "\x83\x7C";
  TConfig c;
  // A number the settings dialog offers: a bare object's wrap count of 0 would read back as the
  // least it offers.
  c.WrapCount = kWrapCountMin;
  c.MemoIcons[3].Key = key;
  c.BlockCommenters[1].Right = comment;
  SetLines(c.FileOrder, {"memo.txt"});
  c.FilterTabs = {{{tab, tab, true}}};

  auto ini = IniFromText("");
  c.SaveTo(*ini);
  // Saving cuts each text at the same point as loading does. The key and the tab texts keep their
  // 254 single bytes and the commenter keeps 14, each losing the character that straddles the
  // limit.
  EXPECT_EQ(ini->ReadString("MemoList", "MemoIconKey3", ""), std::string(254, 'k'));
  EXPECT_EQ(ini->ReadString("Editor", "BlockCommenter1Right", ""), std::string(14, 'c'));
  EXPECT_EQ(ini->ReadString("FilterTabs", "File0-Filename", ""), std::string(254, 't'));
  EXPECT_EQ(ini->ReadString("FilterTabs", "File0-Tab1", ""), std::string(254, 't'));

  TConfig copy;
  // Assign applies the same cut, so a copy already equals what a reload of the saved file gives.
  copy.Assign(c);
  EXPECT_EQ(copy.MemoIcons[3].Key, std::string(254, 'k'));
  EXPECT_EQ(copy.BlockCommenters[1].Right, std::string(14, 'c'));
  EXPECT_EQ(copy.FilterTabs[0][0],
            (TFilterTabEntry{std::string(254, 't'), std::string(254, 't'), true}));
  TConfig reread;
  reread.LoadFrom(*ini);
  // Comparing the whole settings text shows the copy and the reload agree in every field.
  EXPECT_EQ(SettingsText(reread), SettingsText(copy));
}
