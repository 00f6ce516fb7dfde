/*
 * Tracks the one memo or file out in the external editor, by id and with the file stamp taken when
 * it went out, and reads the result back. MemoStarted or FileStarted record it; the May* queries
 * let other writers check before changing anything; FinishMemo and FinishFile clear the state and
 * read back only a changed result. TakeHeld releases held hand-overs only after that clearing, so
 * they run after the editor's text.
 */
#include "app/core/main/ExternalEditor.h"

#include <utility>

#include "app/core/main/DataPath.h"
#include "app/core/main/MemoBody.h"
#include "app/core/main/MemoHolders.h"
#include "app/core/main/SelectionHistory.h"
#include "memo-store/MemoFile.h"
#include "rtl/SysUtils.h"

namespace qx {

std::string AltTempFilePath(const std::string& dataPath) {
  // dataPath must end with its delimiter, as ResolveDataPath returns it.
  return dataPath + kAltTempFile;
}

std::string AltEditorCommandLine(std::string_view editorPath, std::string_view filePath) {
  return std::string(editorPath) + " " + AltEditorShellParameters(filePath);
}

std::string AltEditorShellParameters(std::string_view filePath) {
  return "\"" + std::string(filePath) + "\"";
}

std::string AltEditorProgram(std::string_view editorPath) {
  std::string path = Trim(editorPath);
  if (!path.empty() && path[0] == '"') {
    // Without a closing quote everything after the opening one is kept; "\"D:\ed\e.exe\" -x" gives
    // D:\ed\e.exe.
    const size_t close = path.find('"', 1);  // a quote is never part of a double-byte character
    path = path.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return path;
}

std::string AltEditorFolder(std::string_view editorPath) {
  return ExtractFilePath(AltEditorProgram(editorPath));
}

TFileStamp WriteAltTempFile(const TMemoItem& memo, const std::string& dataPath) {
  const std::string folder = dataPath + kAltTempFolder;
  if (!EnsureDataFolder(folder))
    throw EFileError(Format("フォルダ %s を作成できません", folder.c_str()));
  const std::string path = AltTempFilePath(dataPath);
  WriteFileBytes(path, MemoBodyText(memo));
  return GetFileStamp(path);
}

bool AltResultChanged(const TFileStamp& handedOut, const TFileStamp& now) {
  // A missing exchange file or edited file counts as unchanged even though a stamp was handed out.
  return now.Exists && !(now == handedOut);
}

bool TAltEditorState::IsMemoOut(const TMemoItem& memo) const {
  return memoId_ != 0 && memo.Id() == memoId_;
}

bool TAltEditorState::MayChangeMemo(const TMemoItem& memo) const {
  // A memo with no owning file only has to be other than the memo that is out.
  return !IsMemoOut(memo) && (!memo.Owner() || MayChangeFile(*memo.Owner()));
}

bool TAltEditorState::MayChangeFile(const TMemoFile& file) const {
  return !(fileOut_ && file.Id() == fileId_);
}

bool TAltEditorState::MayMoveMemo(const TMemoItem& memo, const TMemoFile& to) const {
  // The memo that is out may still move to another file that is not the trash, when both files may
  // change.
  if (IsMemoOut(memo) && to.IsTrash) return false;
  return (!memo.Owner() || MayChangeFile(*memo.Owner())) && MayChangeFile(to);
}

std::vector<THeldParams> TAltEditorState::TakeHeld() {
  if (AnyOut()) return {};
  // exchange leaves the list empty, so each held hand-over is returned once.
  return std::exchange(held_, {});
}

void TAltEditorState::MemoStarted(const TMemoItem& memo, const TFileStamp& stamp, int32_t method) {
  // Starting a memo clears any file out, and FileStarted clears the memo, so at most one thing is
  // out.
  fileOut_ = false;
  fileId_ = 0;
  memoId_ = memo.Id();
  stamp_ = stamp;
  method_ = method;
}

void TAltEditorState::FileStarted(const TMemoFile& file, const TFileStamp& stamp, int32_t method) {
  memoId_ = 0;
  fileOut_ = true;
  fileId_ = file.Id();
  stamp_ = stamp;
  method_ = method;
}

TAltFinish TAltEditorState::FinishMemo(const TMemoFileList& files, const std::string& dataPath) {
  TAltFinish r;
  if (!MemoOut()) return r;
  const uint32_t id = memoId_;
  const TFileStamp handedOut = stamp_;
  // Cleared before the lookup, so every return below leaves nothing out.
  memoId_ = 0;
  const std::string path = AltTempFilePath(dataPath);
  TMemoFile* owner = nullptr;
  TMemoItem* memo = FindMemoById(files, id, &owner);
  if (!memo) {
    r.What = TAltFinish::kGone;
    // The path ends the message so the user can find the result left in the exchange file.
    r.Message = kAltMemoGoneMessage + path;
    return r;
  }
  r.Memo = memo;
  r.File = owner;
  // An unchanged result still reports the memo and its file.
  if (!AltResultChanged(handedOut, GetFileStamp(path))) {
    r.What = TAltFinish::kUnchanged;
    return r;
  }
  SetMemoBodyText(*memo, ReadFileBytes(path));
  memo->SetModified(true);
  r.What = TAltFinish::kChanged;
  return r;
}

TAltFinish TAltEditorState::FinishFile(const TMemoFileList& files, IMemoHolders& holders) {
  TAltFinish r;
  if (!FileOut()) return r;
  const uint32_t id = fileId_;
  const TFileStamp handedOut = stamp_;
  // Cleared before the reload, so a read error thrown by LoadFromFile leaves the state cleared.
  fileOut_ = false;
  fileId_ = 0;
  TMemoFile* file = FindFileById(files, id);
  if (!file) {
    r.What = TAltFinish::kGone;
    r.Message = kAltFileGoneMessage;
    return r;
  }
  r.File = file;
  if (!AltResultChanged(handedOut, GetFileStamp(file->FileName))) {
    r.What = TAltFinish::kUnchanged;
    return r;
  }
  // The reload frees every memo of the file.
  LetGoOf(TGoingAway{file->Items.Raw(), nullptr}, holders);
  file->LoadFromFile(file->FileName);
  file->Modified = true;
  r.What = TAltFinish::kChanged;
  return r;
}

}  // namespace qx
