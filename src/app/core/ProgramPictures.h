// The program's own pictures. tools/pictures draws them into resources/.
// - The image files beside the program, which the build puts beside Quirnel.exe, and what each of
//   their images shows. The windows load them (app/components/ProgramImageLists.h) into image lists
//   of these sizes.
// - The pictures compiled into Quirnel.exe (resources/Pictures.rc), by resource name. The
//   editor's cursors and mark bitmaps are named in editor/EditorResources.h: cursor slots 1958
//   and 1959 hold the cursors "RightArrow" and "DragSelCopy".
// Plain constants, nothing of windows.h, so native tests read the files by these names too.
#pragma once

namespace qx {

// ---- beside the program ------------------------------------------------------------------
inline constexpr char MemoIconsFileName[] = "MemoIcons.bmp";
inline constexpr char MainActionIconsFileName[] = "MainActionIcons.bmp";
inline constexpr char TabIconsFileName[] = "TabIcons.bmp";
inline constexpr char FileIconsFileName[] = "FileIcons.ico";

// The tiles of the three strips are square, this many pixels a side; the file icons are larger,
// for the file list's icon view.
inline constexpr int StripImageSize = 16;
inline constexpr int FileIconSize = 32;

// The memo icons that the icon rules pick by index: star, heart, red flag, blue flag, check,
// warning, question, idea, clock, book, telephone, mail, money, music, person, home, date, key,
// shopping, smile.
inline constexpr int MemoIconCount = 20;

enum TTabImage : int {
  tiAllMemos = 0,  // tab 0, all memos of the file
  tiLocked = 1,    // the lock mark of a locked tab
  tiCount
};

// The file list's images; the selected file is drawn with the opened form as its overlay.
enum TFileImage : int {
  fiMemoFile = 0,
  fiTrash = 1,
  fiMemoFileOpened = 2,  // overlay image 0
  fiTrashOpened = 3,     // overlay image 1
  fiCount
};
// The overlay images the file list makes of the opened forms.
enum TFileOverlay : int { foMemoFileOpened = 0, foTrashOpened = 1 };

// The image of each action of the main window in "MainActionIcons.bmp", named after the action
// (aiNewFile for actNewFile). Plug-in commands show aiPlugin; the three wrap modes are 29, 30
// and 31, which the edit window's wrap buttons copy. Actions without a picture here have none.
enum TActionImage : int {
  aiPlugin = 0,
  aiNewFile,
  aiDeleteFile,
  aiRenameFile,
  aiEditFile,
  aiEmptyTrash,
  aiExportToChangeLog,
  aiImportFromChangeLog,
  aiTaskTray,
  aiExit,
  aiNewMemo,
  aiDeleteMemo,
  aiEditTitle,
  aiEditAlt,
  aiFilterSetFocus,
  aiDeleteTab,
  aiDeleteAllTab,
  aiLockTab,
  aiNextTab,
  aiPrevTab,
  aiToggleFileListView,
  aiToggleEditorDocking,
  aiToggleAlwaysOnTop,
  aiToggleMainToolBar,
  aiSelectPrevMemo,
  aiSelectNextMemo,
  aiConfig,
  aiOpenHelpFile,
  aiShowAbout,
  aiNoWrap,
  aiWrap,
  aiWrapRight,
  aiFocusFileList,
  aiFocusMemoList,
  aiFocusEditor,
  aiEdInsertDate,
  aiEdInsertDateTime,
  aiEdFind,
  aiEdFindNext,
  aiEdFindPrev,
  aiEdCancelFindMark,
  aiEdDoubleLine,
  aiEdDeleteLine,
  aiEdDeleteToStartOfLine,
  aiEdDeleteToEndOfLine,
  aiEdOpenLinkAtCaret,
  aiEdInsertLinkTo,
  aiEdUndo,
  aiEdRedo,
  aiEdSelectAll,
  aiEdCopy,
  aiEdCut,
  aiEdCopyQuoted,
  aiEdPaste,
  aiEdPasteQuoted,
  aiEdCopyUrl,
  aiCount
};
static_assert(aiNoWrap == 29 && aiWrap == 30 && aiWrapRight == 31);

// ---- compiled into the program ------------------------------------------------------------
namespace res {

// The program's icon, 16, 32 and 48 pixels: the windows, the notification area, the about box.
inline constexpr wchar_t MainIcon[] = L"MAINICON";
// The font-name combo box's marks of TrueType and printer fonts: 16 x 16 bitmaps on white, drawn
// with SRCAND.
inline constexpr wchar_t TrueTypeIcon[] = L"TrueTypeIcon";
inline constexpr wchar_t DeviceTypeIcon[] = L"DeviceTypeIcon";

}  // namespace res

}  // namespace qx
