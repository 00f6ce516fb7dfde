/*
 * Carries out memo and memo file commands on the memo store. Each command that changes memos marks
 * the affected files' filters dirty through MarkFiltersDirty. Moves and drops first ask
 * TAltEditorState whether the external editor's pending result allows them, and refuse with
 * kMemoInAltEditorMessage if not. Holders are released through LetGoOf before memos or a file are
 * freed. OpenMemoFiles adds the trash first and inserts every other file ahead of it.
 */
#include "app/core/main/MemoCommands.h"

#include <algorithm>

#include "app/core/main/DataPath.h"
#include "app/core/main/ExternalEditor.h"
#include "app/core/main/MemoFileNames.h"
#include "app/core/main/MemoFileOrder.h"
#include "app/core/main/MemoHolders.h"
#include "app/core/main/SearchText.h"
#include "memo-store/FileStore.h"
#include "memo-store/MemoFile.h"
#include "memo-store/MemoMessages.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

void MarkFiltersDirty(TMemoFile* file) {
  if (!file) return;
  for (int32_t k = 0; k < file->Filters.Count(); ++k) file->Filters[k]->Dirty = true;
}

bool NewMemoTakesCategory(const TConfig& settings, const TFilter* currentFilter) {
  return settings.InsertCategoryOnCreateMemo && currentFilter &&
         HasCategoryOption(currentFilter->FilterText);
}

TMemoItem* NewMemoAtTop(TMemoFile& file, TFilter* categoryTab, std::string_view delimiter) {
  // NewMemo(0) puts the memo at index 0, and the category tab's filter also gets it at its own
  // index 0.
  TMemoItem* memo = file.NewMemo(0);
  if (categoryTab) {
    memo->SetTitle(SearchTextToCategory(categoryTab->FilterText, delimiter));
    categoryTab->Insert(0, memo);
  }
  MarkFiltersDirty(&file);
  return memo;
}

bool MoveMemoToTrash(TMemoFile& file, TMemoFile& trash, TMemoItem& memo,
                     const TAltEditorState& altEditor, std::string& message) {
  if (!altEditor.MayMoveMemo(memo, trash)) {
    message = kMemoInAltEditorMessage;
    return false;
  }
  file.MoveMemoTo(trash, &memo);
  MarkFiltersDirty(&file);
  MarkFiltersDirty(&trash);
  return true;
}

bool CanDropOnFile(int32_t targetFile, int32_t sourceFile) {
  return targetFile >= 0 && targetFile != sourceFile;
}

bool DropMemosOnFile(TMemoFile& source, TMemoFile& target, std::vector<TMemoItem*> memos, bool copy,
                     bool usePriority, int32_t sortMode, const TAltEditorState& altEditor,
                     std::string& message) {
  if (&source == &target) return false;
  // A copy leaves its source as it was.
  const bool may = altEditor.MayChangeFile(target) &&
                   (copy || std::all_of(memos.begin(), memos.end(), [&](const TMemoItem* m) {
                      return altEditor.MayMoveMemo(*m, target);
                    }));
  if (!may) {
    message = kMemoInAltEditorMessage;
    return false;
  }
  for (TMemoItem* m : memos) {
    if (copy)
      source.CopyMemoTo(target, *m);
    else
      source.MoveMemoTo(target, m);
  }
  target.Modified = true;
  MarkFiltersDirty(&source);
  MarkFiltersDirty(&target);
  if (!target.IsTrash) target.Sort(usePriority, sortMode);
  return true;
}

void EmptyTrash(TMemoFile& trash, IMemoHolders& holders) {
  // A copy of the pointer list taken before any delete, so the loops below do not depend on
  // trash.Items while it shrinks.
  const std::vector<TMemoItem*> memos = trash.Items.Raw();
  LetGoOf(TGoingAway{memos, nullptr}, holders);
  for (auto it = memos.rbegin(); it != memos.rend(); ++it) trash.DeleteMemo(*it);
  // Stopping at k == 1 keeps filter 0, the one showing all memos.
  for (int32_t k = trash.Filters.Count() - 1; k >= 1; --k) trash.Filters.Delete(k);
  MarkFiltersDirty(&trash);
  trash.Modified = true;
}

bool DeleteMemoFile(TMemoFileList& files, int32_t index,
                    const std::function<bool(const std::string&)>& recycle, IMemoHolders& holders) {
  if (index < 0 || index >= files.Count()) return false;
  TMemoFile& file = *files[index];
  // Neither the trash nor a file missing on disk ever reaches recycle.
  if (file.IsTrash || !file.Files().Exists(file.FileName)) return false;
  if (!recycle(file.FileName)) return false;
  // Extract hands over ownership: gone frees the file when this function returns, which is after
  // LetGoOf has run.
  const std::unique_ptr<TMemoFile> gone = files.Extract(index);
  LetGoOf(TGoingAway{gone->Items.Raw(), gone.get()}, holders);
  return true;
}

TFileRename RenameMemoFile(TMemoFileList& files, int32_t index, std::string_view typed,
                           const std::string& dataPath) {
  TFileRename r;
  // Every refusal returns the default What, kRefused.
  if (index < 0 || index >= files.Count() || files[index]->IsTrash || !IsValidTypedFileName(typed))
    return r;
  TMemoFile& file = *files[index];
  const std::string oldPath = file.FileName;
  // Passing index as skipIndex means the file's own current name does not count as taken.
  file.Rename(MakeUniqueFileName(files, RenamedFilePath(oldPath, typed), index));
  // The result of file.Rename is judged only by whether FileName changed.
  if (file.FileName == oldPath) {
    r.What = TFileRename::kUnchanged;
    return r;
  }
  r.What = TFileRename::kRenamed;
  const auto move = LinkedFilesFolderMove(dataPath, oldPath, file.FileName);
  // The folder is moved only if it exists, so a missing folder does not count as a failure.
  if (move && DirectoryExists(move->From)) r.FolderMoveFailed = !RenameFile(move->From, move->To);
  return r;
}

void OpenMemoFiles(TMemoFileList& files, const std::string& dataPath, const TConfig& settings,
                   IMemoMessages* messages, IFileStore* store) {
  // Returns null for a file whose LoadFromFile throws, after showing the error when messages is
  // given.
  auto open = [&](const std::string& name) -> std::unique_ptr<TMemoFile> {
    auto file = std::make_unique<TMemoFile>(&settings, messages, store);
    file->FileName = dataPath + name;
    try {
      file->LoadFromFile(file->FileName);
    } catch (const Exception& e) {
      if (messages) messages->ShowError(e.Message());
      return nullptr;
    }
    return file;
  };
  std::unique_ptr<TMemoFile> trash = open(kTrashFileName);
  if (!trash) {
    // The trash is always there; an unreadable one starts empty and unmodified, so that nothing
    // is written over it unless a memo goes to the trash.
    trash = std::make_unique<TMemoFile>(&settings, messages, store);
    trash->FileName = dataPath + kTrashFileName;
    trash->Modified = false;
  }
  trash->IsTrash = true;
  files.Add(std::move(trash));
  for (const std::string& name : MemoFileLoadOrder(dataPath, settings.FileOrder)) {
    std::unique_ptr<TMemoFile> file = open(name);
    // Inserting at Count() - 1 keeps the trash last and the other files ahead of it in load order.
    if (file) files.Insert(files.Count() - 1, std::move(file));
  }
  for (int32_t i = 0; i < files.Count(); ++i) {
    // Every file is sorted with mode 0 and the category priority setting.
    files[i]->Sort(settings.UseCategoryPriority, 0);
    MarkFiltersDirty(files[i]);
  }
}

}  // namespace qx
