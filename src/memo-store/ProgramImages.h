// The image files beside the program and what each of their images shows. tools/pictures draws
// them into resources/, and the build puts them beside Quirnel.exe. The windows load them with
// the loaders of ImageListFiles.h into image lists of these sizes.
#pragma once

namespace qx {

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

}  // namespace qx
