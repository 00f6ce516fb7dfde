#pragma once
// The numbers by which the program can be driven from outside: the command id of every action
// (WM_COMMAND), the control ids of the main window's and the edit window's children, the window
// class names, the program's own messages, hot-key ids and the hand-over data tag. Tests that
// start Quirnel.exe include this header; so it holds plain constants and nothing of windows.h.
// The numbers are fixed: never renumber one, only add.
#include <cstdint>

namespace qx::ids {

// ---- window classes and names -------------------------------------------------------------
inline constexpr const char* kMainWindowClass = "TQxMainForm";
inline constexpr const char* kEditWindowClass = "TEditForm";
inline constexpr const char* kSingleInstanceMutex = "ZV_QUIRNEL_MUTEX";
inline constexpr const char* kConfigFormClass = "TConfigForm";
inline constexpr const char* kFindFormClass = "TEditorFindForm";
inline constexpr const char* kAboutFormClass = "TAboutForm";

// ---- control ids --------------------------------------------------------------------------
// Children of the main window.
inline constexpr int32_t idcMainToolBar = 101;
inline constexpr int32_t idcFileList = 102;
inline constexpr int32_t idcFileDragArrow = 103;
inline constexpr int32_t idcSearchBox = 104;
inline constexpr int32_t idcSearchButton = 105;
inline constexpr int32_t idcFilterTab = 106;
inline constexpr int32_t idcMemoList = 107;
inline constexpr int32_t idcStatusBar = 108;
// Children of the edit window.
inline constexpr int32_t idcEditor = 201;
inline constexpr int32_t idcTitleBox = 202;
inline constexpr int32_t idcTitleLabel = 203;      // the memo's title (answers WM_GETTEXT)
inline constexpr int32_t idcDateLabel = 204;       // the memo's date (answers WM_GETTEXT)
inline constexpr int32_t idcTitleHelperBox = 205;  // the title helper's category list
inline constexpr int32_t idcEditStatusBar = 206;   // shown while the window floats
inline constexpr int32_t idcTopPanel = 207;        // the information panel
inline constexpr int32_t idcNoWrapButton = 208;
inline constexpr int32_t idcWrapButton = 209;
inline constexpr int32_t idcWrapRightButton = 210;
inline constexpr int32_t idcTitleNameLabel = 211;  // "件名:"
inline constexpr int32_t idcDateNameLabel = 212;   // "作成日:"
// Children of the find dialog.
inline constexpr int32_t idcFindText = 301;
inline constexpr int32_t idcFindNext = 302;
inline constexpr int32_t idcFindPrev = 303;
inline constexpr int32_t idcFindClose = 304;

// The settings dialog's controls have the ids ConfigControlId (app/core/ConfigBindings.h) gives
// them by name, from this one on.
inline constexpr int32_t idcFirstConfigControl = 3001;

// ---- messages -----------------------------------------------------------------------------
inline constexpr uint32_t kWmUser = 0x0400;
// Posted after the settings dialog: the toolbar is rebuilt when it arrives.
inline constexpr uint32_t kMsgRebuildToolBar = kWmUser + 100;
// Posted when the memo list's pane has become lower than its tabs and a row of memos.
inline constexpr uint32_t kMsgKeepMemoPane = kWmUser + 101;
// The notification-area icon's callback.
inline constexpr uint32_t kMsgTrayIcon = kWmUser + 200;
// WM_COPYDATA's dwData for the parameters a second start hands over.
inline constexpr uint32_t kHandOverDataTag = 16160;
// Its answer is 0 once the parameters are taken, and this while the program is ending: it takes
// none then, since it has saved its files for the last time.
inline constexpr int32_t kHandOverRefusedAnswer = 2;
// WM_HOTKEY ids.
inline constexpr int32_t kHotKeyOpenTray = 0;
inline constexpr int32_t kHotKeyTrayMenu = 1;

// ---- command ids of the actions -------------------------------------------------------------
// The main window's actions.
inline constexpr uint16_t cmdNewFile = 1001;
inline constexpr uint16_t cmdDeleteFile = 1002;
inline constexpr uint16_t cmdRenameFile = 1003;
inline constexpr uint16_t cmdEditFile = 1004;
inline constexpr uint16_t cmdEmptyTrash = 1005;
inline constexpr uint16_t cmdExportToChangeLog = 1006;
inline constexpr uint16_t cmdImportFromChangeLog = 1007;
inline constexpr uint16_t cmdTaskTray = 1008;
inline constexpr uint16_t cmdExit = 1009;
inline constexpr uint16_t cmdShowWindow = 1010;
inline constexpr uint16_t cmdNewMemo = 1011;
inline constexpr uint16_t cmdDeleteMemo = 1012;
inline constexpr uint16_t cmdEditTitle = 1013;
inline constexpr uint16_t cmdEditAlt = 1014;
inline constexpr uint16_t cmdFilter = 1015;
inline constexpr uint16_t cmdFilterSetFocus = 1016;
inline constexpr uint16_t cmdDeleteTab = 1017;
inline constexpr uint16_t cmdDeleteAllTab = 1018;
inline constexpr uint16_t cmdLockTab = 1019;
inline constexpr uint16_t cmdNextTab = 1020;
inline constexpr uint16_t cmdPrevTab = 1021;
inline constexpr uint16_t cmdToggleFileListView = 1022;
inline constexpr uint16_t cmdToggleEditorDocking = 1023;
inline constexpr uint16_t cmdToggleAlwaysOnTop = 1024;
inline constexpr uint16_t cmdToggleMainToolBar = 1025;
inline constexpr uint16_t cmdSelectPrevMemo = 1026;
inline constexpr uint16_t cmdSelectNextMemo = 1027;
inline constexpr uint16_t cmdConfig = 1028;
inline constexpr uint16_t cmdOpenHelpFile = 1029;
inline constexpr uint16_t cmdShowAbout = 1030;
inline constexpr uint16_t cmdFocusFileList = 1031;
inline constexpr uint16_t cmdFocusMemoList = 1032;
inline constexpr uint16_t cmdFocusEditor = 1033;
inline constexpr uint16_t cmdNoWrap = 1034;
inline constexpr uint16_t cmdWrap = 1035;
inline constexpr uint16_t cmdWrapRight = 1036;
inline constexpr uint16_t cmdEdInsertDate = 1037;
inline constexpr uint16_t cmdEdInsertDateTime = 1038;
inline constexpr uint16_t cmdEdFind = 1039;
inline constexpr uint16_t cmdEdFindNext = 1040;
inline constexpr uint16_t cmdEdFindPrev = 1041;
inline constexpr uint16_t cmdEdCancelFindMark = 1042;
inline constexpr uint16_t cmdEdNextCtrl = 1043;
inline constexpr uint16_t cmdEdPrevCtrl = 1044;
inline constexpr uint16_t cmdEdDoubleLine = 1045;
inline constexpr uint16_t cmdEdDeleteLine = 1046;
inline constexpr uint16_t cmdEdDeleteToStartOfLine = 1047;
inline constexpr uint16_t cmdEdDeleteToEndOfLine = 1048;
inline constexpr uint16_t cmdEdOpenLinkAtCaret = 1049;
inline constexpr uint16_t cmdEdInsertLinkTo = 1050;
inline constexpr uint16_t cmdEdUndo = 1051;
inline constexpr uint16_t cmdEdRedo = 1052;
inline constexpr uint16_t cmdEdSelectAll = 1053;
inline constexpr uint16_t cmdEdCopy = 1054;
inline constexpr uint16_t cmdEdCut = 1055;
inline constexpr uint16_t cmdEdCopyQuoted = 1056;
inline constexpr uint16_t cmdEdPaste = 1057;
inline constexpr uint16_t cmdEdPasteQuoted = 1058;
inline constexpr uint16_t cmdEdCopyUrl = 1059;
// The edit window's drop menu.
inline constexpr uint16_t cmdInsertLink = 1060;
inline constexpr uint16_t cmdCopyAndInsertLink = 1061;
inline constexpr uint16_t cmdCopyAndInsertLinkRename = 1062;

// The settings dialog's actions (the dialog is made for one use; its actions go with it).
inline constexpr uint16_t cmdCfgOk = 3501;
inline constexpr uint16_t cmdCfgCancel = 3502;
inline constexpr uint16_t cmdCfgBrowseAltEditor = 3503;
inline constexpr uint16_t cmdCfgBrowseWebBrowser = 3504;
inline constexpr uint16_t cmdCfgSetMemoListLineHeight = 3505;
inline constexpr uint16_t cmdCfgListText = 3506;
inline constexpr uint16_t cmdCfgListTextDefault = 3507;
inline constexpr uint16_t cmdCfgListBG = 3508;
inline constexpr uint16_t cmdCfgListBgDefault = 3509;
inline constexpr uint16_t cmdCfgEditorFwColor = 3510;
inline constexpr uint16_t cmdCfgEditorBgColor = 3511;
inline constexpr uint16_t cmdCfgImportColors = 3512;
inline constexpr uint16_t cmdCfgExportColors = 3513;
inline constexpr uint16_t cmdCfgHkAdd = 3514;
inline constexpr uint16_t cmdCfgHkDelete = 3515;
inline constexpr uint16_t cmdCfgUpMemoIcon = 3516;
inline constexpr uint16_t cmdCfgDownMemoIcon = 3517;
inline constexpr uint16_t cmdCfgRenameMemoIcon = 3518;
inline constexpr uint16_t cmdCfgAddKeyword = 3519;
inline constexpr uint16_t cmdCfgEditKeyword = 3520;
inline constexpr uint16_t cmdCfgDeleteKeyword = 3521;
inline constexpr uint16_t cmdCfgUpKeyword = 3522;
inline constexpr uint16_t cmdCfgDownKeyword = 3523;
inline constexpr uint16_t cmdCfgMainToolBarAdd = 3524;
inline constexpr uint16_t cmdCfgMainToolBarSeparator = 3525;
inline constexpr uint16_t cmdCfgMainToolBarDelete = 3526;
inline constexpr uint16_t cmdCfgMainToolBarUp = 3527;
inline constexpr uint16_t cmdCfgMainToolBarDown = 3528;

// Plug-in commands get the ids from here on, in the order their actions are made (the plug-in
// map's order); there is room for this many.
inline constexpr uint16_t cmdFirstPlugin = 2001;
inline constexpr uint16_t kMaxPluginCommands = 1000;

}  // namespace qx::ids
