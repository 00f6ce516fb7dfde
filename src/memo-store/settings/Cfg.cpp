/*
 * Reads and writes the program's settings file. Each plain key is one KeySpec row in tables that
 * both LoadFrom and SaveTo walk; the numbered lists (toolbar buttons, icon rules, hot keys,
 * keywords, file order, filter tabs, title helper texts) are handled by hand. Values read are
 * forced into their allowed ranges and texts are cut to their byte limits, and Assign applies the
 * same cuts to copies, so a value looks alike whether loaded, saved or copied. Save builds the
 * file through SaveTo, whose SettingsWriter first erases the list sections, and reports a failure
 * through OnSaveError.
 */
#include "memo-store/settings/Cfg.h"

#include <algorithm>
#include <span>
#include <variant>

#include "memo-store/settings/DefaultTables.h"
#include "memo-store/settings/SettingsBytes.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

namespace qx {

// Passed to OnSaveError when a save that was asked to report its failure throws.
const char* const kSettingsSaveFailedMessage = "設定ファイルの保存に失敗しました。";

namespace {

using V = TConfigValues;

// One plain key of the settings file. Load and Save walk the same tables, so the two cannot
// disagree on a name, a section or the order.
struct KeySpec {
  const char* Section;
  const char* Key;
  // Which member of TConfigValues the key reads and writes; the alternative held also picks how
  // ReadKeys and WriteKeys convert the value.
  std::variant<bool V::*, int32_t V::*, uint8_t V::*, std::string V::*> Field;
  // The default of numeric and boolean keys, 1 or 0 for a boolean; string keys use TextDefault
  // instead.
  int32_t Default = 0;
  const char* TextDefault = "";
  // An enumerated value outside Low..High takes the default rather than some truncated value;
  // a size (Clamp) takes the nearer end, the size a user could have set that is closest to it.
  int32_t Low = INT32_MIN;
  int32_t High = INT32_MAX;
  bool Clamp = false;
};

KeySpec B(const char* Section, const char* Key, bool V::*Field, bool Default) {
  return {Section, Key, Field, Default ? 1 : 0};
}
KeySpec I(const char* Section, const char* Key, int32_t V::*Field, int32_t Default) {
  return {Section, Key, Field, Default};
}
KeySpec E(const char* Section, const char* Key, int32_t V::*Field, int32_t Default, int32_t Low,
          int32_t High) {
  return {Section, Key, Field, Default, "", Low, High};
}
KeySpec E8(const char* Section, const char* Key, uint8_t V::*Field, int32_t Default, int32_t Low,
           int32_t High) {
  return {Section, Key, Field, Default, "", Low, High};
}
KeySpec Size(const char* Section, const char* Key, int32_t V::*Field, int32_t Default, int32_t Low,
             int32_t High) {
  return {Section, Key, Field, Default, "", Low, High, true};
}
KeySpec S(const char* Section, const char* Key, std::string V::*Field, const char* Default) {
  return {Section, Key, Field, 0, Default};
}

const KeySpec kGeneralKeys[] = {
    S("AltTools", "AltEditorPath", &V::AltEditorPath, ""),
    E("AltTools", "AltEditorMethod", &V::AltEditorMethod, 0, 0, 1),
    S("AltTools", "WebBrowserPath", &V::WebBrowserPath, ""),
    B("General", "UseTaskTray", &V::UseTaskTray, true),
    B("General", "ShowWindow", &V::ShowWindow, false),
    B("View", "ShowFileExt", &V::ShowFileExt, true),
    B("View", "ShowFileListView", &V::ShowFileListView, true),
    B("General", "InsertCategoryOnCreateMemo", &V::InsertCategoryOnCreateMemo, true),
    B("General", "RememberWindowPos", &V::RememberWindowPos, true),
    B("View", "ShowMainToolBar", &V::ShowMainToolBar, false),
};

const KeySpec kMemoListKeys[] = {
    Size("MemoList", "LineHeight", &V::LineHeight, 8, kSpacingMin, kSpacingMax),
    Size("MemoList", "LeftMargin", &V::LeftMargin, 2, kSpacingMin, kSpacingMax),
    Size("MemoList", "IconMargin", &V::IconMargin, 2, kSpacingMin, kSpacingMax),
    S("MemoList", "FontName", &V::FontName, "ＭＳ Ｐゴシック"),
    Size("MemoList", "FontSize", &V::FontSize, 9, kFontSizeMin, kFontSizeMax),
    I("MemoList", "DateColumnWidth", &V::DateColumnWidth, 75),
    B("MemoList", "ReduceFlicker", &V::ReduceFlicker, false),
    B("MemoList", "ShowSummary", &V::ShowSummary, true),
    B("MemoList", "DrawCategory", &V::DrawCategory, true),
    B("MemoList", "UseCategoryPriority", &V::UseCategoryPriority, false),
    S("MemoList", "PriorCategory", &V::PriorCategory, ""),
    S("MemoList", "CategoryDelimiter", &V::CategoryDelimiter, ":"),
    B("MemoList", "DrawMemoIcons", &V::DrawMemoIcons, false),
};

const KeySpec kMemoListTabKeys[] = {
    B("MemoList", "AllowSort", &V::AllowSort, false),
    B("MemoList", "MultiLineTab", &V::MultiLineTab, false),
    B("MemoList", "AllowDragTab", &V::AllowDragTab, false),
};

// Every key here lands in the Editor section, which SettingsWriter erases before a save, so
// unknown keys there are lost, unlike in MemoList.
const KeySpec kEditorKeys[] = {
    Size("Editor", "WrapCount", &V::WrapCount, 70, kWrapCountMin, kWrapCountMax),
    E8("Editor", "WrapMode", &V::WrapMode, 0, 0, 2),
    B("Editor", "WordBreak", &V::WordBreak, false),
    Size("Editor", "TabWidth", &V::TabWidth, 8, kSpacingMin, kSpacingMax),
    Size("Editor", "LineHeight", &V::EditorLineHeight, 0, kSpacingMin, kSpacingMax),
    Size("Editor", "CharMargin", &V::CharMargin, 0, kSpacingMin, kSpacingMax),
    B("Editor", "ReduceFlicker", &V::EditorReduceFlicker, false),
    S("Editor", "FontName", &V::EditorFontName, "ＭＳ ゴシック"),
    Size("Editor", "FontSize", &V::EditorFontSize, 10, kFontSizeMin, kFontSizeMax),
    B("Editor", "Underline", &V::Underline, false),
    B("Editor", "EofMark", &V::EofMark, true),
    B("Editor", "RetMark", &V::RetMark, true),
    B("Editor", "SpaceMark", &V::SpaceMark, false),
    B("Editor", "TabMark", &V::TabMark, true),
    B("Editor", "WideSpaceMark", &V::WideSpaceMark, false),
    B("Editor", "ShowUrl", &V::ShowUrl, true),
    B("Editor", "ShowMail", &V::ShowMail, true),
    B("Editor", "ShowFile", &V::ShowFile, true),
    B("Editor", "ShowLeftbar", &V::ShowLeftbar, false),
    B("Editor", "ShowRuler", &V::ShowRuler, false),
    S("Editor", "LineCommenter", &V::LineCommenter, ""),
    B("Editor", "PopupLink", &V::PopupLink, true),
    B("Editor", "PopupWhenAppActive", &V::PopupWhenAppActive, true),
    Size("Editor", "PopupWidth", &V::PopupWidth, 300, kPopupSizeMin, kPopupSizeMax),
    Size("Editor", "PopupHeight", &V::PopupHeight, 200, kPopupSizeMin, kPopupSizeMax),
    E("Editor", "PopupResizeMethod", &V::PopupResizeMethod, 1, 0, 1),
    E("Editor", "PopupColorMethod", &V::PopupColorMethod, 2, 0, 2),
    Size("Editor", "PopupMaxCache", &V::PopupMaxCache, 30, kPopupMaxCacheMin, kPopupMaxCacheMax),
    B("Editor", "AutoPopup", &V::AutoPopup, false),
    I("Editor", "AutoPopupLeft", &V::AutoPopupLeft, 0),
    I("Editor", "AutoPopupTop", &V::AutoPopupTop, 300),
    B("Editor", "FileContextMenu", &V::FileContextMenu, true),
    B("Editor", "RelativeLinkPath", &V::RelativeLinkPath, true),
    S("Editor", "LastLinkDir", &V::LastLinkDir, ""),
    B("Editor", "IndividualDirForLinkedFile", &V::IndividualDirForLinkedFile, false),
};

// Window positions and sizes are plain integers, taken as they stand without range checks.
const KeySpec kWindowKeys[] = {
    I("Window", "MainLeft", &V::MainLeft, 100),
    I("Window", "MainTop", &V::MainTop, 100),
    I("Window", "MainWidth", &V::MainWidth, kMainWidthDefault),
    I("Window", "MainHeight", &V::MainHeight, kMainHeightDefault),
    I("Window", "FileListWidth", &V::FileListWidth, 75),
    I("Window", "MemoListHeight", &V::MemoListHeight, 200),
    B("Window", "Maximized", &V::Maximized, false),
    B("Window", "EditorDocking", &V::EditorDocking, true),
    I("Window", "EditorLeft", &V::EditorLeft, 20),
    I("Window", "EditorTop", &V::EditorTop, 20),
    I("Window", "EditorWidth", &V::EditorWidth, kEditorWidthDefault),
    I("Window", "EditorHeight", &V::EditorHeight, kEditorHeightDefault),
    B("Window", "AlwaysOnTop", &V::AlwaysOnTop, false),
};

// The bounds are inclusive, so E(..., 0, 2) keeps 0, 1 and 2.
int32_t InRange(int32_t Value, int32_t Low, int32_t High, int32_t Default) {
  return Value >= Low && Value <= High ? Value : Default;
}

int32_t InRange(const KeySpec& k, int32_t Value) {
  // For example, WrapMode read as 7 is outside 0..2 and becomes its default 0, while a FontSize
  // above kFontSizeMax becomes kFontSizeMax. std::clamp needs Low <= High.
  return k.Clamp ? std::clamp(Value, k.Low, k.High) : InRange(Value, k.Low, k.High, k.Default);
}

// Sections that hold numbered or per-action keys are erased before anything is written, so stale
// keys disappear, also from a list that is empty now; the others keep the keys this program does
// not know. Every key of the erased sections comes after the last key of a kept one, so they are
// added anew at the end of the file, in the order they are written.
class SettingsWriter {
 public:
  explicit SettingsWriter(TMemIniFile& Ini) : Ini_(Ini) {
    // The sections are erased in the constructor, so the writer must exist before any key is
    // written, as it does in SaveTo.
    for (const char* name : {"ToolBar", "HotKeys", "Editor", "EditorKeywords", "FileOrder",
                             "FilterTabs", "TitleHelper"})
      Ini_.EraseSection(name);
  }
  void WriteString(const char* Section, std::string_view Key, std::string_view Value) {
    // A line break inside a value would end the line.
    if (Value.find_first_of("\r\n") == std::string_view::npos)
      Ini_.WriteString(Section, Key, Value);
    else
      Ini_.WriteString(Section, Key, BlankLineBreaks(Value));
  }
  void WriteInteger(const char* Section, std::string_view Key, int32_t Value) {
    // Numbers and booleans go through WriteString too, so every value written passes the same
    // line-break check.
    WriteString(Section, Key, IntToStr(Value));
  }
  void WriteBool(const char* Section, std::string_view Key, bool Value) {
    WriteString(Section, Key, Value ? "1" : "0");
  }

 private:
  TMemIniFile& Ini_;
};

void ReadKeys(const TMemIniFile& Ini, std::span<const KeySpec> Keys, V& Values) {
  for (const KeySpec& k : Keys) {
    if (auto b = std::get_if<bool V::*>(&k.Field)) {
      Values.*(*b) = Ini.ReadBool(k.Section, k.Key, k.Default != 0);
    } else if (auto i = std::get_if<int32_t V::*>(&k.Field)) {
      Values.*(*i) = InRange(k, Ini.ReadInteger(k.Section, k.Key, k.Default));
    } else if (auto u = std::get_if<uint8_t V::*>(&k.Field)) {
      // The value is range-checked before the cast, so it fits a uint8 when the row's range lies
      // in 0..255, as WrapMode's 0..2 does.
      Values.*(*u) = static_cast<uint8_t>(InRange(k, Ini.ReadInteger(k.Section, k.Key, k.Default)));
    } else {
      Values.*std::get<std::string V::*>(k.Field) = Ini.ReadString(k.Section, k.Key, k.TextDefault);
    }
  }
}

void WriteKeys(SettingsWriter& Ini, std::span<const KeySpec> Keys, const V& Values) {
  for (const KeySpec& k : Keys) {
    if (auto b = std::get_if<bool V::*>(&k.Field))
      Ini.WriteBool(k.Section, k.Key, Values.*(*b));
    else if (auto i = std::get_if<int32_t V::*>(&k.Field))
      Ini.WriteInteger(k.Section, k.Key, Values.*(*i));
    else if (auto u = std::get_if<uint8_t V::*>(&k.Field))
      Ini.WriteInteger(k.Section, k.Key, Values.*(*u));
    else
      Ini.WriteString(k.Section, k.Key, Values.*std::get<std::string V::*>(k.Field));
  }
}

// The texts a record can hold, cut as Load would cut them: what a dialog or the main window put
// in past the limit is stored, copied and read back alike, not shortened only after a restart.
void CutRecordTexts(V& Values) {
  // Icon keys and block commenters get the byte limits LoadFrom uses; filter tabs are rebuilt
  // through MakeFilterTabEntry, which cuts the file name and the filter alike.
  for (TMemoIconRule& rule : Values.MemoIcons) rule.Key = CutBytes(rule.Key, kMemoIconKeyMax);
  for (TBlockCommenter& pair : Values.BlockCommenters) {
    pair.Left = CutBytes(pair.Left, kBlockCommenterMax);
    pair.Right = CutBytes(pair.Right, kBlockCommenterMax);
  }
  for (std::vector<TFilterTabEntry>& tabs : Values.FilterTabs)
    for (TFilterTabEntry& tab : tabs)
      tab = MakeFilterTabEntry(tab.FileName, tab.Filter, tab.Locked);
}

// A count from the file: negative counts nothing, and no count runs away.
int32_t BoundedCount(int32_t N) {
  // NumTexts=-3 gives 0, and a huge count gives kMaxStoredCount.
  return std::clamp<int32_t>(N, 0, kMaxStoredCount);
}

}  // namespace

TFilterTabEntry MakeFilterTabEntry(std::string_view FileName, std::string_view Filter,
                                   bool Locked) {
  // Both texts are cut to kFilterTabTextMax bytes. LoadFrom and Assign build their entries here,
  // and SaveTo applies the same cut.
  return {CutBytes(FileName, kFilterTabTextMax), CutBytes(Filter, kFilterTabTextMax), Locked};
}

bool IsStorablePluginKey(std::string_view ActionName) {
  // Refused keys: an empty name, the bare 'actPlugin_', a name with a blank or control byte at
  // either end, and any name holding =, [, ], ; or a line break. In an ini line = divides key from
  // value, brackets mark a section and ; starts a comment. 'actPlugin_Foo' passes, 'actPlugin_a=b'
  // does not.
  if (ActionName.empty() || ActionName == "actPlugin_") return false;
  if (static_cast<uint8_t>(ActionName.front()) <= ' ' ||
      static_cast<uint8_t>(ActionName.back()) <= ' ')
    return false;
  return ActionName.find_first_of("=[];\r\n") == std::string_view::npos;
}

// ---- reading -------------------------------------------------------------------------------

void TConfig::Load() {
  TMemIniFile ini(FileName);
  LoadFrom(ini);
}

void TConfig::LoadFrom(const TMemIniFile& Ini) {
  ReadKeys(Ini, kGeneralKeys, *this);

  // An absent (or negative) count means the default buttons; 0 is an empty toolbar.
  int32_t buttons = Ini.ReadInteger("ToolBar", "NumMainToolBarButtons", -1);
  // Button keys are numbered from 1: NumMainToolBarButtons=3 reads Button1 to Button3, and an
  // absent one reads as '-'.
  if (buttons < 0) {
    for (const char* name : kToolBarDefaults) ToolBar.Add(name);
  } else {
    buttons = BoundedCount(buttons);
    for (int i = 1; i <= buttons; ++i)
      ToolBar.Add(Ini.ReadString("ToolBar", Format("MainToolBar-Button%d", i), "-"));
  }

  ReadKeys(Ini, kMemoListKeys, *this);
  for (int i = 0; i < kMemoIconRuleCount; ++i) {
    TMemoIconRule& rule = MemoIcons[static_cast<size_t>(i)];
    // Icon rules are numbered from 0, and all kMemoIconRuleCount of them are read each time. The
    // image index is taken without a range check.
    rule.Key =
        CutBytes(Ini.ReadString("MemoList", Format("MemoIconKey%d", i), ""), kMemoIconKeyMax);
    rule.Index = Ini.ReadInteger("MemoList", Format("MemoIconIndex%d", i), 0);
  }
  ReadKeys(Ini, kMemoListTabKeys, *this);

  LoadColors(Ini);

  OpenTray = TextToShortCut(Ini.ReadString("HotKeys", "OpenTray", "Ctrl+Alt+M"));
  TrayMenu = TextToShortCut(Ini.ReadString("HotKeys", "TrayMenu", ""));
  CloseOnEsc = Ini.ReadBool("HotKeys", "CloseOnEsc", false);
  std::vector<std::pair<std::string, std::string>> hotKeys;
  // Each default action gets its stored text, or its built-in shortcut when the key is absent.
  for (const THotKeyDefault& d : kHotKeyDefaults)
    hotKeys.emplace_back(d.ActionName, Ini.ReadString("HotKeys", d.ActionName, d.ShortCut));
  // Plugins must already hold the plug-in names, since only those get hot keys read. Each defaults
  // to its command's ShortCut, or to empty for a name without a command object.
  for (int i = 0; i < Plugins.Count(); ++i) {
    const TPluginCommand* command = Plugins.ValueAt(i);
    std::string key = Plugins.GetKey(i);
    std::string value = Ini.ReadString("HotKeys", key, command ? command->ShortCut : std::string());
    hotKeys.emplace_back(std::move(key), std::move(value));
  }
  // SetValues sorts by name, ignoring case, and lets a later pair win. A plug-in named like a
  // default action, in any case, therefore overrides that action's reading.
  HotKeys.SetValues(std::move(hotKeys));

  ReadKeys(Ini, kEditorKeys, *this);
  // Two block-commenter pairs, numbered 0 and 1, each side cut to kBlockCommenterMax bytes.
  for (int i = 0; i < 2; ++i) {
    TBlockCommenter& pair = BlockCommenters[static_cast<size_t>(i)];
    pair.Left = CutBytes(Ini.ReadString("Editor", Format("BlockCommenter%dLeft", i), ""),
                         kBlockCommenterMax);
    pair.Right = CutBytes(Ini.ReadString("Editor", Format("BlockCommenter%dRight", i), ""),
                          kBlockCommenterMax);
  }

  StrongKeywords = Ini.ReadBool("EditorKeywords", "StrongKeywords", false);
  // Keywords are read from Keyword0 until the first empty word or kMaxStoredCount. A color outside
  // 0..9 becomes 0, so Keyword0Color=12 reads as 0.
  for (int n = 0; n < kMaxStoredCount; ++n) {
    std::string word = Ini.ReadString("EditorKeywords", Format("Keyword%d", n), "");
    if (word.empty()) break;
    auto keyword = std::make_unique<TZvKeyword>();
    keyword->Word = std::move(word);
    keyword->Color =
        InRange(Ini.ReadInteger("EditorKeywords", Format("Keyword%dColor", n), 0), 0, 9, 0);
    keyword->RegExpr = Ini.ReadBool("EditorKeywords", Format("Keyword%dRegExpr", n), false);
    keyword->Line = Ini.ReadBool("EditorKeywords", Format("Keyword%dLine", n), false);
    keyword->WholeWord = Ini.ReadBool("EditorKeywords", Format("Keyword%dWord", n), false);
    keyword->CaseSensitive = Ini.ReadBool("EditorKeywords", Format("Keyword%dCase", n), false);
    Keywords.Add(std::move(keyword));
  }

  ReadKeys(Ini, kWindowKeys, *this);

  for (int n = 0; n < kMaxStoredCount; ++n) {
    std::string name = Ini.ReadString("FileOrder", Format("Order%d", n), "");
    // The order list ends at the first empty OrderN or after kMaxStoredCount names.
    if (name.empty()) break;
    FileOrder.Add(std::move(name));
  }

  // NumFiles is bounded before it sizes the table, so a negative or huge count gives 0 or
  // kMaxStoredCount entries.
  FilterTabs.resize(
      static_cast<size_t>(BoundedCount(Ini.ReadInteger("FilterTabs", "NumFiles", 0))));
  for (size_t i = 0; i < FilterTabs.size(); ++i) {
    int file = static_cast<int>(i);
    std::vector<TFilterTabEntry>& tabs = FilterTabs[i];
    // Tabs are numbered from 1 and end at the first empty filter; each tab's lock comes from
    // FileN-LockK.
    for (int k = 1; k <= kMaxStoredCount; ++k) {
      std::string filter = Ini.ReadString("FilterTabs", Format("File%d-Tab%d", file, k), "");
      if (filter.empty()) break;
      tabs.push_back(MakeFilterTabEntry(
          "", filter, Ini.ReadBool("FilterTabs", Format("File%d-Lock%d", file, k), false)));
    }
    // Only the first tab carries the file name. It is read once per file, and only when the file
    // has a tab; a file with tabs but no FileN-Filename gets an empty name.
    if (!tabs.empty())
      tabs[0] =
          MakeFilterTabEntry(Ini.ReadString("FilterTabs", Format("File%d-Filename", file), ""),
                             tabs[0].Filter, tabs[0].Locked);
  }

  UseTitleHelper = Ini.ReadBool("TitleHelper", "UseTitleHelper", true);
  // Unlike keywords and file order, title helper texts are counted: NumTexts=2 reads Text0 and
  // Text1 even if one of them is empty.
  int32_t texts = BoundedCount(Ini.ReadInteger("TitleHelper", "NumTexts", 0));
  for (int i = 0; i < texts; ++i)
    TitleHelper.Add(Ini.ReadString("TitleHelper", Format("Text%d", i), ""));
}

// ---- writing -------------------------------------------------------------------------------

bool TConfig::Save(bool reportFailure) {
  // Any std::exception from building or writing the file becomes a false return.
  try {
    TMemIniFile ini(FileName);
    SaveTo(ini);
    ini.UpdateFile();
    return true;
  } catch (const std::exception&) {
    // The file is replaced only once the new one is complete, so the old one is still whole.
    if (reportFailure && OnSaveError) OnSaveError(kSettingsSaveFailedMessage);
    return false;
  }
}

// Sections that hold numbered or per-action keys are rebuilt whole, so stale keys disappear; the
// others keep keys this program does not know. A rebuilt section, erased and written anew, goes
// to the end of the file and the kept ones are written first, so a new file gets the section order
// that every later save keeps, and a saved file saves again byte for byte.
void TConfig::SaveTo(TMemIniFile& File) {
  // Constructing the writer erases the rebuilt sections, so it comes before every write below.
  SettingsWriter Ini(File);
  WriteKeys(Ini, kGeneralKeys, *this);
  WriteKeys(Ini, kMemoListKeys, *this);
  for (int i = 0; i < kMemoIconRuleCount; ++i) {
    const TMemoIconRule& rule = MemoIcons[static_cast<size_t>(i)];
    Ini.WriteString("MemoList", Format("MemoIconKey%d", i), CutBytes(rule.Key, kMemoIconKeyMax));
    Ini.WriteInteger("MemoList", Format("MemoIconIndex%d", i), rule.Index);
  }
  WriteKeys(Ini, kMemoListTabKeys, *this);

  // Window is written before ToolBar, unlike in LoadFrom, because Window is a kept section and
  // kept sections come before the rebuilt ones.
  WriteKeys(Ini, kWindowKeys, *this);
  // SaveColors gets the ini file itself, not the writer, so the writer's line-break check does not
  // cover what it writes.
  SaveColors(File);

  // The count goes first and buttons are numbered from 1, matching the reader.
  Ini.WriteInteger("ToolBar", "NumMainToolBarButtons", ToolBar.Count());
  for (int i = 0; i < ToolBar.Count(); ++i)
    Ini.WriteString("ToolBar", Format("MainToolBar-Button%d", i + 1), ToolBar[i]);

  Ini.WriteString("HotKeys", "OpenTray", ShortCutToText(OpenTray));
  Ini.WriteString("HotKeys", "TrayMenu", ShortCutToText(TrayMenu));
  Ini.WriteBool("HotKeys", "CloseOnEsc", CloseOnEsc);
  // GetValue adds an absent action with an empty value, so saving also fills HotKeys with every
  // default action.
  for (const THotKeyDefault& d : kHotKeyDefaults)
    Ini.WriteString("HotKeys", d.ActionName, HotKeys.GetValue(d.ActionName));
  for (int i = 0; i < Plugins.Count(); ++i) {
    std::string key = Plugins.GetKey(i);
    // A key the file cannot hold would corrupt the line or the section structure.
    if (IsStorablePluginKey(key)) Ini.WriteString("HotKeys", key, HotKeys.GetValue(key));
  }

  WriteKeys(Ini, kEditorKeys, *this);
  for (int i = 0; i < 2; ++i) {
    const TBlockCommenter& pair = BlockCommenters[static_cast<size_t>(i)];
    Ini.WriteString("Editor", Format("BlockCommenter%dLeft", i),
                    CutBytes(pair.Left, kBlockCommenterMax));
    Ini.WriteString("Editor", Format("BlockCommenter%dRight", i),
                    CutBytes(pair.Right, kBlockCommenterMax));
  }

  Ini.WriteBool("EditorKeywords", "StrongKeywords", StrongKeywords);
  // Keywords are written from Keyword0 on with no gaps, the shape LoadFrom reads up to its first
  // empty word.
  for (int n = 0; n < Keywords.Count(); ++n) {
    const TZvKeyword& k = Keywords[n];
    Ini.WriteString("EditorKeywords", Format("Keyword%d", n), k.Word);
    Ini.WriteInteger("EditorKeywords", Format("Keyword%dColor", n), k.Color);
    Ini.WriteBool("EditorKeywords", Format("Keyword%dRegExpr", n), k.RegExpr);
    Ini.WriteBool("EditorKeywords", Format("Keyword%dLine", n), k.Line);
    Ini.WriteBool("EditorKeywords", Format("Keyword%dWord", n), k.WholeWord);
    Ini.WriteBool("EditorKeywords", Format("Keyword%dCase", n), k.CaseSensitive);
  }

  for (int i = 0; i < FileOrder.Count(); ++i)
    Ini.WriteString("FileOrder", Format("Order%d", i), FileOrder[i]);

  // NumFiles follows the file order, not FilterTabs, so the count read back matches the order
  // list.
  Ini.WriteInteger("FilterTabs", "NumFiles", FileOrder.Count());
  // The table can be shorter than the file order after a start with an inconsistent file: the
  // missing entries are files without tabs. Entries past the file order (the trash) are not kept.
  size_t files = std::min(static_cast<size_t>(FileOrder.Count()), FilterTabs.size());
  for (size_t i = 0; i < files; ++i) {
    const std::vector<TFilterTabEntry>& tabs = FilterTabs[i];
    int file = static_cast<int>(i);
    // The file name is stored once per file, taken from the first tab's FileName, as LoadFrom
    // expects.
    if (!tabs.empty())
      Ini.WriteString("FilterTabs", Format("File%d-Filename", file),
                      CutBytes(tabs[0].FileName, kFilterTabTextMax));
    for (size_t k = 0; k < tabs.size(); ++k) {
      int tab = static_cast<int>(k + 1);
      Ini.WriteString("FilterTabs", Format("File%d-Tab%d", file, tab),
                      CutBytes(tabs[k].Filter, kFilterTabTextMax));
      Ini.WriteBool("FilterTabs", Format("File%d-Lock%d", file, tab), tabs[k].Locked);
    }
  }

  Ini.WriteBool("TitleHelper", "UseTitleHelper", UseTitleHelper);
  // The count goes first and every text is written even when empty, as LoadFrom reads exactly
  // NumTexts of them.
  Ini.WriteInteger("TitleHelper", "NumTexts", TitleHelper.Count());
  for (int i = 0; i < TitleHelper.Count(); ++i)
    Ini.WriteString("TitleHelper", Format("Text%d", i), TitleHelper[i]);
}

// ---- copying -------------------------------------------------------------------------------

void TConfig::Assign(const TConfig& Source) {
  if (&Source == this) return;
  // Copies the plain values through the base assignment. HotKeys and Plugins are maps whose
  // copying is deleted, so they get their own Assign below, and Keywords is copied the same way.
  static_cast<TConfigValues&>(*this) = Source;
  // Cut after the copy, so texts in Source that are over their limits arrive in the shape a reload
  // would give.
  CutRecordTexts(*this);
  HotKeys.Assign(Source.HotKeys);
  // A deep copy: each command object is copied anew through its Assign, and a name without an
  // object stays without one.
  Plugins.Assign(Source.Plugins);
  Keywords.Assign(Source.Keywords);
}

}  // namespace qx
