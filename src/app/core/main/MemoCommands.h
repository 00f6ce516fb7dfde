#pragma once
// The main window's commands on memos and memo files as operations on the memo store: a new
// memo, the trash, dragging memos and tabs onto files, and opening the files of the data folder.
// The window runs them, then refreshes its lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class IFileStore;
class IMemoHolders;
class IMemoMessages;
class TAltEditorState;
class TConfig;
class TFilter;
class TMemoFile;
class TMemoFileList;
class TMemoItem;

inline constexpr const char* kEmptyTrashConfirmation =
    "ごみ箱を空にするとメモは完全に失われます。\r\n\r\nごみ箱を空にしますか？";

// Every filter of file dirty (nothing for none).
void MarkFiltersDirty(TMemoFile* file);

// A new memo takes the category of the tab it is made on when the setting says so and the tab
// searches categories ("/c").
bool NewMemoTakesCategory(const TConfig& settings, const TFilter* currentFilter);
// A new memo ("新規メモ", dated now, modified) at the top of file. With categoryTab it is titled
// with that tab's category and also put at the top of the tab's filter, so a random pick keeps
// it. The file's filters are marked dirty.
TMemoItem* NewMemoAtTop(TMemoFile& file, TFilter* categoryTab, std::string_view delimiter);

// Moves memo from file to the top of the trash (both modified, their filters dirty). A memo
// the external editor's result will replace, or one that may not go to the trash while it is
// out, stays: false, with the message to show.
bool MoveMemoToTrash(TMemoFile& file, TMemoFile& trash, TMemoItem& memo,
                     const TAltEditorState& altEditor, std::string& message);

// Memos and tabs are dropped on a file other than their own.
bool CanDropOnFile(int32_t targetFile, int32_t sourceFile);
// The memos dropped on target, in their order, each put at its top: copies when copy, else moved
// out of source. Target and source are marked modified and their filters dirty; target, unless
// it is the trash, is sorted for display. A drop that would change what is out in the external
// editor (a file that is out, the memo that is out into the trash) is refused as a whole: false,
// with the message to show, nothing moved or copied.
bool DropMemosOnFile(TMemoFile& source, TMemoFile& target, std::vector<TMemoItem*> memos, bool copy,
                     bool usePriority, int32_t sortMode, const TAltEditorState& altEditor,
                     std::string& message);

// Empties the trash: every holder lets go of its memos (LetGoOf) before any is freed, then the
// memos are freed from the last to the first and every filter but filter 0 is removed (the window
// removes their tabs). The trash is modified; the caller saves it at once.
void EmptyTrash(TMemoFile& trash, IMemoHolders& holders);

// Deletes the memo file at index (never the trash): only when its file exists on disk and
// recycle (the move to the recycle bin, which may ask the user) succeeds is it taken out of the
// list, let go of by every holder (LetGoOf) and freed with its memos. False when recycling failed
// or was cancelled: the file, with its unsaved memos, stays.
bool DeleteMemoFile(TMemoFileList& files, int32_t index,
                    const std::function<bool(const std::string&)>& recycle, IMemoHolders& holders);

struct TFileRename {
  enum Kind {
    kRefused,    // the trash, or a typed name that cannot be a file name: the old name stays
    kUnchanged,  // the same name, or the rename on disk failed
    kRenamed,
  };
  Kind What = kRefused;
  // The folder of linked files of the old name could not follow: warn with
  // kFilesFolderRenameFailedMessage (the rename of the memo file stands).
  bool FolderMoveFailed = false;
};
// The file at index renamed to the typed name with ".txt", made unique; its folder of linked
// files under dataPath follows, but only when the name really changed.
TFileRename RenameMemoFile(TMemoFileList& files, int32_t index, std::string_view typed,
                           const std::string& dataPath);

// Opens the trash and the memo files of the data folder (MemoFileOrder) into the empty list: the
// trash first, always kept last, then each file, read before it joins the list. A file that
// cannot be read is reported through messages and left out, so that no save writes an empty file
// over it. Every file is sorted for display and its filters marked dirty.
void OpenMemoFiles(TMemoFileList& files, const std::string& dataPath, const TConfig& settings,
                   IMemoMessages* messages, IFileStore* store = nullptr);

}  // namespace qx
