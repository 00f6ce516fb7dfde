#pragma once
// Every setting of the program, read from and written to "Quirnel.ini" in the data folder.
// A new TConfig is all zero and empty: the defaults exist only as the read defaults of Load.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "memo-store/settings/Assocary.h"
#include "memo-store/settings/Colors.h"
#include "memo-store/settings/PluginCommand.h"
#include "memo-store/settings/ZvEditorKeyword.h"
#include "rtl/Classes.h"
#include "rtl/ShortCut.h"

namespace qx {

class TMemIniFile;

// Text limits of the stored records, in bytes.
constexpr size_t kMemoIconKeyMax = 255;
constexpr size_t kBlockCommenterMax = 15;
constexpr size_t kFilterTabTextMax = 255;

struct TMemoIconRule {
  std::string Key;    // blank-separated category words
  int32_t Index = 0;  // image index in the memo-icon strip
  bool operator==(const TMemoIconRule&) const = default;
};

struct TBlockCommenter {
  std::string Left;
  std::string Right;
  bool operator==(const TBlockCommenter&) const = default;
};

struct TFilterTabEntry {
  std::string FileName;  // meaningful in a file's first record only
  std::string Filter;    // the tab's search text
  bool Locked = false;
  bool operator==(const TFilterTabEntry&) const = default;
};

using TFilterTabTable = std::vector<std::vector<TFilterTabEntry>>;

// A record with its texts cut to what the record holds, at a character boundary.
TFilterTabEntry MakeFilterTabEntry(std::string_view FileName, std::string_view Filter, bool Locked);

// The font sizes of the memo list and the editor, in points, as the settings dialog offers
// them; 0 is the system's default height. A size read from the file is brought into this range.
constexpr int32_t kFontSizeMin = 0;
constexpr int32_t kFontSizeMax = 100;
// The other ranges the settings dialog offers, and brings a value read from the file into: line
// heights, margins, character spacing and the tab width; the wrap count; the pop-up's largest
// picture; the pop-up's picture cache.
constexpr int32_t kSpacingMin = 0;
constexpr int32_t kSpacingMax = 100;
constexpr int32_t kWrapCountMin = 20;
constexpr int32_t kWrapCountMax = 100;
constexpr int32_t kPopupSizeMin = 0;
constexpr int32_t kPopupSizeMax = 1000;
constexpr int32_t kPopupMaxCacheMin = 0;
constexpr int32_t kPopupMaxCacheMax = 100;

// The sizes of the main window and the floating edit window when the file has none; the windows
// also start at them when the file holds a size no user could have given.
constexpr int32_t kMainWidthDefault = 750;
constexpr int32_t kMainHeightDefault = 590;
constexpr int32_t kEditorWidthDefault = 500;
constexpr int32_t kEditorHeightDefault = 480;

constexpr int kMemoIconRuleCount = 10;
// Counts read from the file are capped here so that a damaged file cannot make Load loop or
// allocate without end.
constexpr int32_t kMaxStoredCount = 10000;

extern const char* const kSettingsSaveFailedMessage;

// Every setting that is a plain value, list or table: these copy as they are.
struct TConfigValues {
  std::string AltEditorPath;
  int32_t AltEditorMethod = 0;  // end of external editing: 0 the process ends, 1 the file changes
  std::string WebBrowserPath;
  bool UseTaskTray = false;
  bool ShowWindow = false;
  bool ShowFileExt = false;
  bool CloseOnEsc = false;
  bool ShowFileListView = false;
  bool ShowMainToolBar = false;
  TStringList ToolBar;  // action names, "-" for a separator
  bool InsertCategoryOnCreateMemo = false;
  bool RememberWindowPos = false;

  // The memo list.
  int32_t LineHeight = 0;
  int32_t LeftMargin = 0;
  int32_t IconMargin = 0;
  std::string FontName;
  int32_t FontSize = 0;
  int32_t DateColumnWidth = 0;
  bool ReduceFlicker = false;
  bool ShowSummary = false;
  bool DrawCategory = false;
  TColorTable Colors{};
  bool DrawMemoIcons = false;
  std::array<TMemoIconRule, kMemoIconRuleCount> MemoIcons{};
  bool AllowSort = false;
  bool MultiLineTab = false;
  bool AllowDragTab = false;

  TShortCut OpenTray = 0;  // show or hide the window; 0 is none
  TShortCut TrayMenu = 0;  // pop up the tray menu

  // The editor.
  int32_t WrapCount = 0;
  uint8_t WrapMode = 0;  // 0 no wrap, 1 at WrapCount, 2 at the window edge
  bool WordBreak = false;
  int32_t TabWidth = 0;
  int32_t EditorLineHeight = 0;
  int32_t CharMargin = 0;
  bool EditorReduceFlicker = false;
  std::string EditorFontName;
  int32_t EditorFontSize = 0;
  bool Underline = false;
  bool EofMark = false;
  bool RetMark = false;
  bool SpaceMark = false;
  bool TabMark = false;
  bool WideSpaceMark = false;
  bool ShowUrl = false;
  bool ShowMail = false;
  bool ShowFile = false;
  bool ShowLeftbar = false;
  bool ShowRuler = false;
  TEditorColorTable EditorColors{};
  std::string LineCommenter;
  bool PopupLink = false;
  bool PopupWhenAppActive = false;
  int32_t PopupWidth = 0;
  int32_t PopupHeight = 0;
  int32_t PopupResizeMethod = 0;  // 0 fast, 1 quality
  int32_t PopupColorMethod = 0;   // 0 none, 1 8-bit pixel format, 2 256-colour reduction
  int32_t PopupMaxCache = 0;
  bool AutoPopup = false;
  int32_t AutoPopupLeft = 0;
  int32_t AutoPopupTop = 0;
  bool FileContextMenu = false;
  bool RelativeLinkPath = false;
  std::string LastLinkDir;
  std::array<TBlockCommenter, 2> BlockCommenters{};
  bool StrongKeywords = false;
  bool IndividualDirForLinkedFile = false;

  // Window placement.
  int32_t MainLeft = 0;
  int32_t MainTop = 0;
  int32_t MainWidth = 0;
  int32_t MainHeight = 0;
  int32_t FileListWidth = 0;
  int32_t MemoListHeight = 0;
  bool Maximized = false;
  bool EditorDocking = false;
  int32_t EditorLeft = 0;
  int32_t EditorTop = 0;
  int32_t EditorWidth = 0;
  int32_t EditorHeight = 0;
  bool AlwaysOnTop = false;

  TStringList FileOrder;       // memo file names without folder, the trash excluded
  TFilterTabTable FilterTabs;  // one entry per memo file
  bool UseTitleHelper = false;
  TStringList TitleHelper;
  bool UseCategoryPriority = false;
  std::string PriorCategory;
  std::string CategoryDelimiter;  // one byte; anything else disables categories
};

class TConfig : public TConfigValues {
 public:
  TConfig() = default;
  explicit TConfig(std::string FileName) : FileName(std::move(FileName)) {}
  TConfig(const TConfig&) = delete;
  TConfig& operator=(const TConfig&) = delete;

  // Reads every key with its default; a missing file gives the defaults. Lists are appended to:
  // Load runs once on a new object, after the plug-in scan has filled Plugins.
  void Load();
  // Writes every key and replaces the file whole. On failure the previous file stays as it was
  // and OnSaveError gets the message, unless reportFailure is off; the result tells whether the
  // file was written.
  bool Save(bool reportFailure = true);
  // The same two on a settings file already in memory.
  void LoadFrom(const TMemIniFile& Ini);
  void SaveTo(TMemIniFile& Ini);

  void LoadColors(const TMemIniFile& Ini);
  void SaveColors(TMemIniFile& Ini) const;
  void AssignColors(const TConfig& Source);
  static TFontStyles ColorStyles(const TColorEntry& Entry);
  TFontStyles EditorColorStyles(int Index) const;

  // Copies every setting but FileName, lists and maps deeply: the settings dialog edits a copy.
  void Assign(const TConfig& Source);

  // Told when the file cannot be written; the application shows the message.
  std::function<void(const std::string& Message)> OnSaveError;

  std::string FileName;
  TAssocArrayString HotKeys;                   // action name -> shortcut texts joined by "|"
  TAssocArrayPointer<TPluginCommand> Plugins;  // filled by the plug-in scan before Load
  TZvKeywordList Keywords;
};

// A plug-in command identifier that can be a key of the settings file.
bool IsStorablePluginKey(std::string_view ActionName);

}  // namespace qx
