/*
 * Keeps every built-in action and each menu layout as constexpr tables in an anonymous namespace
 * and hands them out as spans over that static storage, so the spans and the pointers returned by
 * the lookups stay valid for the whole run. Menu entries refer to actions by their Name string,
 * not by index or command id. The lookups scan the tables in order. Default shortcuts live in the
 * settings' kHotKeyDefaults table and are only looked up from here. ActionItemOf and
 * PluginActionItem turn a built-in action or a plug-in command into the same TActionItem form, so
 * both can be handled alike.
 */
#include "app/core/ActionTable.h"

#include <array>

#include "app/core/ProgramIds.h"
#include "memo-store/settings/DefaultTables.h"
#include "memo-store/settings/PluginCommand.h"

namespace qx {

namespace {

using namespace ids;
// Every built-in action is owned by the main window except the last three entries of kActions,
// which use kEdit.
constexpr TActionOwner kMain = TActionOwner::kMainWindow;
constexpr TActionOwner kEdit = TActionOwner::kEditWindow;

// Categories as the settings pages show them.
constexpr const char* kFile = "ファイル";
constexpr const char* kEditing = "編集";
constexpr const char* kSearch = "検索";
constexpr const char* kView = "表示";
constexpr const char* kTool = "ツール";
constexpr const char* kHelp = "ヘルプ";
constexpr const char* kOther = "その他";
// kEditor covers both the main window's editing actions and the edit window's three drop-menu
// actions.
constexpr const char* kEditor = "エディタ";

// Image indexes are positions in "MainActionIcons.bmp" (tools/pictures/action_icons.py).
constexpr std::array<TActionInfo, 62> kActions{{
    {"actNewFile", kFile, "新規ファイル(&N)", "", maskEverywhere, 1, cmdNewFile, kMain, false, 0},
    {"actDeleteFile", kFile, "ファイルの削除(&D)", "", maskFileList, 2, cmdDeleteFile, kMain, false,
     0},
    {"actRenameFile", kFile, "名前の変更(&M)", "", maskFileList, 3, cmdRenameFile, kMain, false, 0},
    {"actEditFile", kFile, "エディタで開く(&E)...", "", maskFileList, 4, cmdEditFile, kMain, false,
     0},
    {"actEmptyTrash", kFile, "ごみ箱を空にする(&E)", "", maskFileList, 5, cmdEmptyTrash, kMain,
     false, 0},
    {"actExportToChangeLog", kFile, "ChangeLog形式でエクスポート(&C)", "", maskFileList, 6,
     cmdExportToChangeLog, kMain, false, 0},
    {"actImportFromChangeLog", kFile, "ChangeLog形式をインポート(&C)", "", maskFileList, 7,
     cmdImportFromChangeLog, kMain, false, 0},
    {"actTaskTray", kFile, "タスクトレイへ(&T)", "", maskEverywhere, 8, cmdTaskTray, kMain, false,
     0},
    {"actExit", kFile, "Quirnelの終了(&X)", "", maskEverywhere, 9, cmdExit, kMain, false, 0},
    {"actShowWindow", kFile, "ウィンドウを表示(&V)", "", maskNever, -1, cmdShowWindow, kMain, false,
     0},
    {"actNewMemo", kEditing, "新規メモ(&N)", "", maskEverywhere, 10, cmdNewMemo, kMain, false, 0},
    {"actDeleteMemo", kEditing, "メモの削除(&D)", "", maskMemoList, 11, cmdDeleteMemo, kMain, false,
     0},
    {"actEditTitle", kEditing, "タイトルの編集(&T)", "", maskMemoListAndEditor, 12, cmdEditTitle,
     kMain, false, 0},
    {"actEditAlt", kEditing, "外部エディタで開く(&E)...", "", maskMemoListAndEditor, 13, cmdEditAlt,
     kMain, false, 0},
    {"actFilter", kSearch, "actFilter", "", maskNever, -1, cmdFilter, kMain, false, 0},
    {"actFilterSetFocus", kSearch, "検索", "", maskEverywhere, 14, cmdFilterSetFocus, kMain, false,
     0},
    {"actDeleteTab", kSearch, "タブの削除(&D)", "", maskEverywhere, 15, cmdDeleteTab, kMain, false,
     0},
    {"actDeleteAllTab", kSearch, "すべてのタブを削除(&A)", "", maskEverywhere, 16, cmdDeleteAllTab,
     kMain, false, 0},
    {"actLockTab", kSearch, "タブのロック(&L)", "", maskNotInEditor, 17, cmdLockTab, kMain, false,
     0},
    {"actNextTab", kSearch, "次のタブ", "", maskNotInEditor, 18, cmdNextTab, kMain, false, 0},
    {"actPrevTab", kSearch, "前のタブ", "", maskNotInEditor, 19, cmdPrevTab, kMain, false, 0},
    {"actToggleFileListView", kView, "ファイル一覧(&F)", "", maskEverywhere, 20,
     cmdToggleFileListView, kMain, true, 0},
    {"actToggleEditorDocking", kView, "エディタのドッキング(&D)", "", maskEverywhere, 21,
     cmdToggleEditorDocking, kMain, true, 0},
    {"actToggleAlwaysOnTop", kView, "常に手前に表示(&T)", "", maskEverywhere, 22,
     cmdToggleAlwaysOnTop, kMain, false, 0},
    {"actToggleMainToolBar", kView, "標準ツールバー(&M)", "", maskEverywhere, 23,
     cmdToggleMainToolBar, kMain, true, 0},
    {"actSelectPrevMemo", kView, "戻る(&B)", "", maskEverywhere, 24, cmdSelectPrevMemo, kMain,
     false, 0},
    {"actSelectNextMemo", kView, "進む(&N)", "", maskEverywhere, 25, cmdSelectNextMemo, kMain,
     false, 0},
    {"actConfig", kTool, "Quirnelのオプション(&O)...", "", maskEverywhere, 26, cmdConfig, kMain,
     false, 0},
    {"actOpenHelpFile", kHelp, "ヘルプ(&H)", "", maskEverywhere, 27, cmdOpenHelpFile, kMain, false,
     0},
    {"actShowAbout", kHelp, "バージョン情報(&A)...", "", maskEverywhere, 28, cmdShowAbout, kMain,
     false, 0},
    {"actFocusFileList", kOther, "ファイル一覧へ移動", "", maskEverywhere, 32, cmdFocusFileList,
     kMain, false, 0},
    {"actFocusMemoList", kOther, "メモ一覧へ移動", "", maskEverywhere, 33, cmdFocusMemoList, kMain,
     false, 0},
    {"actFocusEditor", kOther, "エディタへ移動", "", maskEverywhere, 34, cmdFocusEditor, kMain,
     false, 0},
    {"actNoWrap", kEditor, "", "折り返さない", maskEverywhere, 29, cmdNoWrap, kMain, false, 1},
    {"actWrap", kEditor, "", "指定桁で折り返し", maskEverywhere, 30, cmdWrap, kMain, false, 1},
    {"actWrapRight", kEditor, "", "右端で折り返し", maskEverywhere, 31, cmdWrapRight, kMain, false,
     1},
    {"actEdInsertDate", kEditor, "日付(&D)", "", maskEditor, 35, cmdEdInsertDate, kMain, false, 0},
    {"actEdInsertDateTime", kEditor, "日付と時刻(&M)", "", maskEditor, 36, cmdEdInsertDateTime,
     kMain, false, 0},
    {"actEdFind", kEditor, "検索(&F)", "", maskMemoListAndEditor, 37, cmdEdFind, kMain, false, 0},
    {"actEdFindNext", kEditor, "次を検索(&N)", "", maskMemoListAndEditor, 38, cmdEdFindNext, kMain,
     false, 0},
    {"actEdFindPrev", kEditor, "前を検索(&V)", "", maskMemoListAndEditor, 39, cmdEdFindPrev, kMain,
     false, 0},
    {"actEdCancelFindMark", kEditor, "検索テキストの強調表示を解除する", "", maskMemoListAndEditor,
     40, cmdEdCancelFindMark, kMain, false, 0},
    {"actEdNextCtrl", kEditor, "フォーカス移動", "", maskEditorUnlisted, -1, cmdEdNextCtrl, kMain,
     false, 0},
    {"actEdPrevCtrl", kEditor, "フォーカス移動", "", maskEditorUnlisted, -1, cmdEdPrevCtrl, kMain,
     false, 0},
    {"actEdDoubleLine", kEditor, "行の二重化(&D)", "", maskEditor, 41, cmdEdDoubleLine, kMain,
     false, 0},
    {"actEdDeleteLine", kEditor, "行カット(&C)", "", maskEditor, 42, cmdEdDeleteLine, kMain, false,
     0},
    {"actEdDeleteToStartOfLine", kEditor, "行頭まで削除", "", maskEditor, 43,
     cmdEdDeleteToStartOfLine, kMain, false, 0},
    {"actEdDeleteToEndOfLine", kEditor, "行末まで削除", "", maskEditor, 44, cmdEdDeleteToEndOfLine,
     kMain, false, 0},
    {"actEdOpenLinkAtCaret", kEditor, "キャレット位置のリンクを開く", "", maskEditor, 45,
     cmdEdOpenLinkAtCaret, kMain, false, 0},
    {"actEdInsertLinkTo", kEditor, "リンクを挿入(&L)...", "", maskEditor, 46, cmdEdInsertLinkTo,
     kMain, false, 0},
    {"actEdUndo", kEditor, "元に戻す(&U)", "", maskEditor, 47, cmdEdUndo, kMain, false, 0},
    {"actEdRedo", kEditor, "やり直し(&R)", "", maskEditor, 48, cmdEdRedo, kMain, false, 0},
    {"actEdSelectAll", kEditor, "全て選択(&A)", "", maskEditor, 49, cmdEdSelectAll, kMain, false,
     0},
    {"actEdCopy", kEditor, "コピー(&C)", "", maskEditor, 50, cmdEdCopy, kMain, false, 0},
    {"actEdCut", kEditor, "切り取り(&T)", "", maskEditor, 51, cmdEdCut, kMain, false, 0},
    {"actEdCopyQuoted", kEditor, "引用つきコピー(&Q)", "", maskEditor, 52, cmdEdCopyQuoted, kMain,
     false, 0},
    {"actEdPaste", kEditor, "貼り付け(&P)", "", maskEditor, 53, cmdEdPaste, kMain, false, 0},
    {"actEdPasteQuoted", kEditor, "引用つき貼り付け(&W)", "", maskEditor, 54, cmdEdPasteQuoted,
     kMain, false, 0},
    {"actEdCopyUrl", kEditor, "URLをコピー(&B)", "", maskEditor, 55, cmdEdCopyUrl, kMain, false, 0},
    {"actInsertLink", kEditor, "リンクを挿入(&I)", "", maskNever, -1, cmdInsertLink, kEdit, false,
     0},
    {"actCopyAndInsertLink", kEditor, "コピーしてリンクを挿入(&C)", "", maskNever, -1,
     cmdCopyAndInsertLink, kEdit, false, 0},
    {"actCopyAndInsertLinkRename", kEditor, "コピーしてリンクを挿入：日付でリネーム(&R)", "",
     maskNever, -1, cmdCopyAndInsertLinkRename, kEdit, false, 0},
}};

// The order of the entries carries the nesting: each entry belongs under the nearest earlier entry
// whose Level is one lower. For example, actImportFromChangeLog (Level 2) goes under the インポート
// sub-menu (Level 1), which goes under ファイル (Level 0). The menu order is independent of kActions:
// docking is listed before the file list toggle here.
constexpr TMenuItemInfo kMainMenu[] = {
    {0, nullptr, "ファイル(&F)", nullptr},
    {1, "actNewFile", nullptr, nullptr},
    {1, "actDeleteFile", nullptr, nullptr},
    {1, "actRenameFile", nullptr, nullptr},
    {1, "actEditFile", nullptr, nullptr},
    {1, nullptr, "インポート(&I)", nullptr},
    {2, "actImportFromChangeLog", nullptr, nullptr},
    {1, nullptr, "エクスポート(&P)", nullptr},
    {2, "actExportToChangeLog", nullptr, nullptr},
    {1, nullptr, "-", nullptr},
    {1, "actTaskTray", nullptr, nullptr},
    {1, "actExit", nullptr, nullptr},
    {0, nullptr, "編集(&E)", nullptr},
    {1, "actNewMemo", nullptr, nullptr},
    {1, "actDeleteMemo", nullptr, nullptr},
    {1, "actEditTitle", nullptr, nullptr},
    {1, nullptr, "-", nullptr},
    {1, "actEditAlt", nullptr, nullptr},
    {0, nullptr, "表示(&V)", nullptr},
    {1, "actToggleEditorDocking", nullptr, nullptr},
    {1, "actToggleFileListView", nullptr, nullptr},
    {1, "actToggleAlwaysOnTop", nullptr, nullptr},
    {1, nullptr, "-", nullptr},
    {1, "actSelectPrevMemo", nullptr, nullptr},
    {1, "actSelectNextMemo", nullptr, nullptr},
    {1, nullptr, "-", nullptr},
    {1, nullptr, "ツールバー(&B)", nullptr},
    {2, "actToggleMainToolBar", nullptr, nullptr},
    {0, nullptr, "ツール(&T)", nullptr},
    {1, "actConfig", nullptr, nullptr},
    {1, nullptr, "-", nullptr},
    // Disabled until a plug-in command adds an item to it.
    {1, nullptr, "プラグイン(&P)", kPluginMenuName},
    {0, nullptr, "ヘルプ(&H)", nullptr},
    {1, "actOpenHelpFile", nullptr, nullptr},
    {1, "actShowAbout", nullptr, nullptr},
};

// The pop-up menus are flat, so every Level is 0.
constexpr TMenuItemInfo kTabMenu[] = {
    {0, "actDeleteTab", nullptr, nullptr},
    {0, "actDeleteAllTab", nullptr, nullptr},
    {0, "actLockTab", nullptr, nullptr},
};
// actShowWindow has maskNever and no image. With no pane bits it is neither listed on the settings
// pages nor active for shortcuts, so menus like this one are its way in.
constexpr TMenuItemInfo kTrayMenu[] = {
    {0, "actShowWindow", nullptr, nullptr},
    {0, nullptr, "-", nullptr},
    {0, "actExit", nullptr, nullptr},
};
// The same four actions as the main menu's 編集 entry, without its separator.
constexpr TMenuItemInfo kMemoListMenu[] = {
    {0, "actNewMemo", nullptr, nullptr},
    {0, "actDeleteMemo", nullptr, nullptr},
    {0, "actEditTitle", nullptr, nullptr},
    {0, "actEditAlt", nullptr, nullptr},
};
// actEmptyTrash appears only here; the main menu does not carry it.
constexpr TMenuItemInfo kFileListMenu[] = {
    {0, "actNewFile", nullptr, nullptr},    {0, "actDeleteFile", nullptr, nullptr},
    {0, "actRenameFile", nullptr, nullptr}, {0, "actEditFile", nullptr, nullptr},
    {0, "actEmptyTrash", nullptr, nullptr},
};
// Every action here is owned by the main window (kMain) and, apart from actEdCopyUrl's position,
// follows the editing group of kActions. Line-editing actions such as actEdDoubleLine are left out
// of this menu.
constexpr TMenuItemInfo kEditorMenu[] = {
    {0, "actEdUndo", nullptr, nullptr},
    {0, "actEdRedo", nullptr, nullptr},
    {0, nullptr, "-", nullptr},
    {0, "actEdCut", nullptr, nullptr},
    {0, "actEdCopy", nullptr, nullptr},
    {0, "actEdCopyQuoted", nullptr, nullptr},
    {0, "actEdPaste", nullptr, nullptr},
    {0, "actEdPasteQuoted", nullptr, nullptr},
    {0, nullptr, "-", nullptr},
    {0, "actEdSelectAll", nullptr, nullptr},
    {0, nullptr, "-", nullptr},
    {0, "actEdInsertDate", nullptr, nullptr},
    {0, "actEdInsertDateTime", nullptr, nullptr},
    {0, nullptr, "-", nullptr},
    {0, "actEdInsertLinkTo", nullptr, nullptr},
    {0, "actEdCopyUrl", nullptr, nullptr},
};

}  // namespace

// std::array converts to a span of its fixed 62 entries.
std::span<const TActionInfo> ActionTable() {
  return kActions;
}

// This is an exact, case-sensitive character comparison, and the first match wins. Every Name is
// unique and non-empty, so an empty name finds nothing. The returned pointer points into kActions.
const TActionInfo* FindActionInfo(std::string_view name) {
  for (const TActionInfo& a : kActions)
    if (name == a.Name) return &a;
  return nullptr;
}

// Only the built-in ids 1001 to 1062 are found. Plug-in ids (from cmdFirstPlugin) and the settings
// dialog's ids return nullptr.
const TActionInfo* FindActionInfo(uint16_t commandId) {
  for (const TActionInfo& a : kActions)
    if (a.CommandId == commandId) return &a;
  return nullptr;
}

// Returns the ShortCut of the first kHotKeyDefaults entry naming the action. A later duplicate
// entry is never seen, and no match gives an empty string.
std::string DefaultShortCutText(std::string_view name) {
  for (const THotKeyDefault& d : kHotKeyDefaults)
    if (name == d.ActionName) return d.ShortCut;
  return {};
}

// The item is built from Name, Category, Caption, Hint and Tag only; ImageIndex, CommandId, Owner,
// AutoCheck and GroupIndex are left behind.
TActionItem ActionItemOf(const TActionInfo& action) {
  return {action.Name, action.Category, action.Caption, action.Hint, action.Tag};
}

TActionItem PluginActionItem(const TPluginCommand& command) {
  // OR-ing in paneListedBits always lists a plug-in command on the settings pages, whatever panes
  // it brings. For example, Panes = paneEditor (16) gives 16 | 3 = 19, the same mask as
  // maskEditor.
  return {command.ActionName, kPluginCategory, command.Caption, "", command.Panes | paneListedBits};
}

// Each menu getter returns its whole static table, in order.
std::span<const TMenuItemInfo> MainMenuItems() {
  return kMainMenu;
}
std::span<const TMenuItemInfo> TabMenuItems() {
  return kTabMenu;
}
std::span<const TMenuItemInfo> TrayMenuItems() {
  return kTrayMenu;
}
std::span<const TMenuItemInfo> MemoListMenuItems() {
  return kMemoListMenu;
}
std::span<const TMenuItemInfo> FileListMenuItems() {
  return kFileListMenu;
}
std::span<const TMenuItemInfo> EditorMenuItems() {
  return kEditorMenu;
}

}  // namespace qx
