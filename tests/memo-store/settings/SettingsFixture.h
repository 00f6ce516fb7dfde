/*
 * Test helpers that build in-memory settings files and a TConfig loaded with test values, so
 * settings tests can compare whole configurations by the text they save. IniFromText gives a
 * TMemIniFile filled from a string. Lines, SetLines and KeysOf move between string lists and
 * vectors that gtest can compare and print. FillEverySetting writes every group of settings and
 * then adjusts the colour rows so that a save followed by a load gives back an equal object.
 * SettingsText saves a config into a blank file object and returns its text, and AddPluginCommands
 * registers two plug-in commands that the hot-key settings can refer to.
 */
#pragma once
// A settings object with a value other than the default in every field, Japanese texts and texts
// with blanks at both ends included.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "memo-store/settings/Cfg.h"
#include "memo-store/settings/DefaultTables.h"
#include "rtl/IniFiles.h"

using namespace qx;

// A settings file in memory with the given content and no file behind it.
inline std::unique_ptr<TMemIniFile> IniFromText(std::string_view Text) {
  // The empty file name means only SetText gives the object its content.
  auto ini = std::make_unique<TMemIniFile>("");
  ini->SetText(Text);
  return ini;
}

// Copies the lines in order, so a list can be compared and printed as a whole by EXPECT_EQ.
inline std::vector<std::string> Lines(const TStringList& List) {
  std::vector<std::string> lines;
  for (int i = 0; i < List.Count(); ++i) lines.push_back(List[i]);
  return lines;
}

// Clears the list first, so it holds exactly the given lines and not the defaults followed by
// them.
inline void SetLines(TStringList& List, std::initializer_list<const char*> Lines) {
  List.Clear();
  for (const char* line : Lines) List.Add(line);
}

// ReadSection fills the list with the key names of the section in file order; a missing section
// gives an empty vector.
inline std::vector<std::string> KeysOf(const TMemIniFile& Ini, std::string_view Section) {
  TStringList keys;
  Ini.ReadSection(Section, keys);
  return Lines(keys);
}

inline void FillEverySetting(TConfig& c) {
  c.AltEditorPath = "C:\\Program Files\\エディタ\\ed.exe";
  c.AltEditorMethod = 1;
  c.WebBrowserPath = "  C:\\web\\browser.exe  ";
  c.UseTaskTray = false;
  c.ShowWindow = true;
  c.ShowFileExt = false;
  c.CloseOnEsc = true;
  c.ShowFileListView = false;
  c.ShowMainToolBar = true;
  SetLines(c.ToolBar, {"actNewMemo", "-", "actPlugin_表"});
  c.InsertCategoryOnCreateMemo = false;
  c.RememberWindowPos = false;
  c.LineHeight = 3;
  c.LeftMargin = 4;
  c.IconMargin = 5;
  c.FontName = "ＭＳ 明朝";
  c.FontSize = 11;
  c.DateColumnWidth = 90;
  c.ReduceFlicker = true;
  c.ShowSummary = false;
  c.DrawCategory = false;
  // The colour rows differ from each other: the first colour depends on i, every third row (0, 3,
  // 6, ...) has clNone as its second colour, and the three flags follow i%2, i%3 and i%5, so row 0
  // is bold and underlined but not italic.
  for (int i = 0; i < kColorCount; ++i)
    c.Colors[i] = {RGBToColor(static_cast<uint8_t>(i), 1, 2),
                   i % 3 == 0 ? clNone : RGBToColor(3, static_cast<uint8_t>(i), 4), i % 2 == 0,
                   i % 3 == 1, i % 5 == 0};
  // Rows whose styles the file does not hold keep their defaults' styles, so the read-back is
  // equal.
  for (int i = 0; i < kColorCount; ++i)
    if (!kColorDefaults[i].StylesWritten)
      c.Colors[i].Bold = kColorDefaults[i].Bold, c.Colors[i].Italic = false,
      c.Colors[i].Underline = false;
  // A "none" colour is not written and comes back as the row's default.
  for (int i = 0; i < kColorCount; ++i)
    if (c.Colors[i].BgColor == clNone && kColorDefaults[i].BgColor != clNone)
      c.Colors[i].BgColor = RGBToColor(9, 9, 9);
  // The editor rows have clNone as their second colour only at row 4 and SystemColor(i) elsewhere,
  // and their four flags follow i%2, i%3 and i%4 and differ from row to row.
  for (int i = 0; i < kEditorColorCount; ++i)
    c.EditorColors[i] = {RGBToColor(10, static_cast<uint8_t>(i), 20),
                         i == 4 ? clNone : SystemColor(i),
                         i % 2 == 1,
                         i % 3 == 2,
                         i % 4 == 0,
                         i % 2 == 0};
  c.DrawMemoIcons = true;
  for (int i = 0; i < kMemoIconRuleCount; ++i)
    c.MemoIcons[i] = {i % 2 ? "仕事 todo" : " 空白 ", 100 + i};
  c.AllowSort = true;
  c.MultiLineTab = true;
  c.AllowDragTab = true;
  // Shortcuts are stored as values, so the saved text is whatever ShortCutToText writes for them.
  c.OpenTray = TextToShortCut("Shift+Ctrl+Alt+Q");
  c.TrayMenu = TextToShortCut("Alt+F12");
  c.WrapCount = 64;
  c.WrapMode = 2;
  c.WordBreak = true;
  c.TabWidth = 4;
  c.EditorLineHeight = 2;
  c.CharMargin = 1;
  c.EditorReduceFlicker = true;
  c.EditorFontName = "ＭＳ ゴシック ";
  c.EditorFontSize = 12;
  c.Underline = true;
  c.EofMark = false;
  c.RetMark = false;
  c.SpaceMark = true;
  c.TabMark = false;
  c.WideSpaceMark = true;
  c.ShowUrl = false;
  c.ShowMail = false;
  c.ShowFile = false;
  c.ShowLeftbar = true;
  c.ShowRuler = true;
  c.LineCommenter = "// ";
  c.PopupLink = false;
  c.PopupWhenAppActive = false;
  c.PopupWidth = 640;
  c.PopupHeight = 480;
  c.PopupResizeMethod = 0;
  c.PopupColorMethod = 1;
  c.PopupMaxCache = 5;
  c.AutoPopup = true;
  c.AutoPopupLeft = -20;
  c.AutoPopupTop = 150;
  c.FileContextMenu = false;
  c.RelativeLinkPath = false;
  c.LastLinkDir = "D:\\資料\\";
  // Two block-comment pairs, one ASCII and one with Japanese brackets.
  c.BlockCommenters = {{{"/*", "*/"}, {"「", "」"}}};
  c.StrongKeywords = true;
  const char* words[] = {"TODO", " 重要 ", "\\d+円"};
  for (int i = 0; i < 3; ++i) {
    auto k = std::make_unique<TZvKeyword>();
    k->Word = words[i];
    k->RegExpr = i == 2;
    k->Line = i == 1;
    k->WholeWord = i == 0;
    k->CaseSensitive = i != 1;
    k->Color = 9 - i;
    // The keyword list takes ownership of each entry through the moved unique_ptr.
    c.Keywords.Add(std::move(k));
  }
  c.IndividualDirForLinkedFile = true;
  c.MainLeft = -8;
  c.MainTop = 12;
  c.MainWidth = 1024;
  c.MainHeight = 768;
  c.FileListWidth = 120;
  c.MemoListHeight = 333;
  c.Maximized = true;
  c.EditorDocking = false;
  c.EditorLeft = 30;
  c.EditorTop = 40;
  c.EditorWidth = 600;
  c.EditorHeight = 400;
  c.AlwaysOnTop = true;
  SetLines(c.FileOrder, {"メモ.txt", "work.txt", "空.txt"});
  // Three tabs, where the second is empty and the first has an entry with no file name.
  c.FilterTabs = {
      {{"メモ.txt", "/c 予定", true}, {"", " 買い物 ", false}}, {}, {{"空.txt", "x", false}}};
  c.UseTitleHelper = false;
  SetLines(c.TitleHelper, {"[日記] ", " 議事録", ""});
  c.UseCategoryPriority = true;
  c.PriorCategory = "重要";
  c.CategoryDelimiter = "|";
  // Every default hot key is cleared first, so only the keys set below hold a shortcut.
  // "actNewMemo" gets two shortcuts joined by '|', and "actPlugin_表" is the plug-in action that
  // AddPluginCommands adds.
  for (const THotKeyDefault& d : kHotKeyDefaults) c.HotKeys.SetValue(d.ActionName, "");
  c.HotKeys.SetValue("actNewMemo", "Ctrl+M|Ins");
  c.HotKeys.SetValue("actLockTab", "");
  c.HotKeys.SetValue("actFilter", "Shift+Ctrl+F");
  c.HotKeys.SetValue("actPlugin_表", "Ctrl+Alt+T");
}

// Everything the file holds, as text: two objects that write the same text hold the same settings.
inline std::string SettingsText(TConfig& c) {
  // A blank file object means the returned text holds only what SaveTo writes.
  auto ini = IniFromText("");
  c.SaveTo(*ini);
  return ini->GetText();
}

// What the plug-in scan would have found: the settings read one shortcut per command.
inline void AddPluginCommands(TConfig& c) {
  // Plugins is keyed by action name and owns each command. The "Count" command leaves CommandNo,
  // Flags and Panes unset.
  auto table = std::make_unique<TPluginCommand>();
  table->Caption = "表を整形";
  table->LibraryName = "table.dll";
  table->ActionName = "actPlugin_表";
  table->CommandNo = 2;
  table->ShortCut = "Ctrl+T";
  table->Flags = 1;
  table->Panes = 16;
  c.Plugins.SetValue("actPlugin_表", std::move(table));
  auto count = std::make_unique<TPluginCommand>();
  count->Caption = "Count";
  count->LibraryName = "count.dll";
  count->ActionName = "actPlugin_Count";
  count->ShortCut = "Shift+F9";
  c.Plugins.SetValue("actPlugin_Count", std::move(count));
}
