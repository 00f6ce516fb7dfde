#include "memo-store/MemoFile.h"

#include <algorithm>
#include <cstdio>

#include "memo-store/ChangeLog.h"
#include "memo-store/FileStore.h"
#include "memo-store/MemoFileFormat.h"
#include "memo-store/MemoMessages.h"
#include "rtl/Classes.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

TMemoFile::TMemoFile(const TConfig* config, IMemoMessages* messages, IFileStore* files)
    : config_(config), messages_(messages), files_(files ? files : &DefaultFileStore()) {
  auto all = std::make_unique<TFilter>(&Items);
  all->Locked = true;
  Filters.Add(std::move(all));
}

TMemoFile::~TMemoFile() = default;

std::string TMemoFile::GetName() const {
  return ExtractFileName(FileName);
}

void TMemoFile::ShowError(const std::string& text) const {
  if (messages_) messages_->ShowError(text);
}

TMemoItem* TMemoFile::NewMemo(int32_t index) {
  owned_.push_back(std::make_unique<TMemoItem>(this));
  TMemoItem* raw = owned_.back().get();
  try {
    if (index < 0)
      Items.Add(raw);
    else
      Items.Insert(index, raw);
  } catch (...) {
    owned_.pop_back();
    throw;
  }
  return raw;
}

void TMemoFile::DeleteMemo(TMemoItem* memo) {
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [&](const std::unique_ptr<TMemoItem>& p) { return p.get() == memo; });
  if (it == owned_.end()) return;
  Items.Remove(memo);
  for (int32_t i = 0; i < Filters.Count(); ++i) Filters[i]->Remove(memo);
  owned_.erase(it);
  Modified = true;
}

TFilter* TMemoFile::AddFilter(const std::string& text) {
  auto filter = std::make_unique<TFilter>(&Items);
  filter->FilterText = text;
  filter->Update();
  TFilter* raw = filter.get();
  Filters.Add(std::move(filter));
  return raw;
}

void TMemoFile::CopyMemoTo(TMemoFile& dest, const TMemoItem& memo) {
  TMemoItem* copy = dest.NewMemo(0);
  copy->Assign(memo);
  dest.Modified = true;
}

void TMemoFile::MoveMemoTo(TMemoFile& dest, TMemoItem* memo) {
  if (&dest == this) {
    if (Items.IndexOf(memo) < 0) return;
    Items.Remove(memo);
    Items.Insert(0, memo);
    Modified = true;
    return;
  }
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [&](const std::unique_ptr<TMemoItem>& p) { return p.get() == memo; });
  if (it == owned_.end()) return;
  // Room in the destination first, so that nothing can fail once the memo has left.
  if (dest.owned_.size() == dest.owned_.capacity()) dest.owned_.reserve(dest.owned_.size() * 2 + 1);
  std::vector<TMemoItem*>& destItems = dest.Items.Raw();
  if (destItems.size() == destItems.capacity()) destItems.reserve(destItems.size() * 2 + 1);
  std::unique_ptr<TMemoItem> taken = std::move(*it);
  owned_.erase(it);
  Items.Remove(memo);
  Modified = true;
  memo->SetOwner(&dest);
  dest.Items.Insert(0, memo);
  dest.owned_.push_back(std::move(taken));
  dest.Modified = true;
}

void TMemoFile::ReplaceMemos(std::vector<std::unique_ptr<TMemoItem>> memos) {
  for (int32_t i = 0; i < Filters.Count(); ++i) Filters[i]->Clear();
  Items.Clear();
  Items.Raw().reserve(memos.size());
  for (auto& m : memos) Items.Add(m.get());
  owned_ = std::move(memos);
  // The all-memos tab is refilled at once; the others wait until they are marked dirty.
  Filters[0]->Raw() = Items.Raw();
  Modified = false;
}

namespace {
// One message for all the headers of a file that have no usable date, so that a file of many
// of them (one in another encoding, a text without dates) asks for one answer, not one each.
std::string BadDatesMessage(const std::string& fileName, const TBadDates& bad) {
  std::string text = Format(
      "%s のファイル形式が不正です\r\n%d番目のメモの日付が読み込めませんでした。\r\n"
      "適当な日付をセットして読み込みます",
      fileName.c_str(), static_cast<int>(bad.First));
  if (bad.Count > 1)
    text += Format("\r\nほかに%d件のメモの日付も読み込めず、同様に読み込みます",
                   static_cast<int>(bad.Count - 1));
  return text;
}
}  // namespace

void TMemoFile::LoadFromFile(const std::string& name) {
  if (!files_->Exists(name)) return;
  const std::string bytes = files_->ReadAll(name);
  const bool wasModified = Modified;
  TBadDates badDates;
  std::vector<std::unique_ptr<TMemoItem>> memos;
  try {
    memos = ParseMemoFile(bytes, this, &badDates);
  } catch (...) {
    Modified = wasModified;
    throw;
  }
  FileName = name;
  ReplaceMemos(std::move(memos));
  // Told once the memos are in place: the box may run the program's loop meanwhile.
  if (badDates.Count > 0) ShowError(BadDatesMessage(FileName, badDates));
}

bool TMemoFile::PutInPlace(const std::string& temp) {
  const std::string bak = ChangeFileExt(FileName, ".bak");
  // When the backup would be the file itself there is no previous version to keep.
  if (CompareText(bak, FileName) == 0) return files_->Replace(temp, FileName);
  if (!files_->Exists(FileName)) {
    // No previous version: a backup left from an earlier file of this name would sit beside the
    // new file as if it were its previous version. It goes once the new file is in place; if it
    // cannot be deleted the save still stands.
    if (!files_->Replace(temp, FileName)) return false;
    files_->Delete(bak);
    return true;
  }
  // The old backup is only set aside until the new file is in place, so that a failure on the
  // way leaves both files as they were.
  const std::string oldBak = bak + ".old";
  const bool hadBak = files_->Exists(bak);
  if (hadBak) {
    files_->Delete(oldBak);
    if (!files_->Rename(bak, oldBak)) return false;
  }
  bool ok = files_->Rename(FileName, bak);
  if (ok && !files_->Rename(temp, FileName)) {
    files_->Rename(bak, FileName);
    ok = false;
  }
  if (hadBak) {
    if (ok)
      files_->Delete(oldBak);
    else
      files_->Rename(oldBak, bak);
  }
  return ok;
}

bool TMemoFile::Save(bool reportFailure) {
  // The new content is complete on disk before the current file is touched.
  const std::string temp = FileName + ".tmp";
  bool ok = false;
  try {
    files_->WriteAll(temp, FormatMemoFile(Items.Raw()));
    ok = PutInPlace(temp);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    files_->Delete(temp);
    if (reportFailure) ShowError("ファイルの保存に失敗しました。\r\n" + FileName);
    return false;
  }
  for (TMemoItem* m : Items.Raw()) m->ClearModified();
  Modified = false;
  return true;
}

void TMemoFile::Sort(bool usePriority, int32_t mode) {
  if (mode < 0 || mode > 3) mode = 0;
  const bool descending = mode == 1 || mode == 3;
  const bool byTitle = mode >= 2;
  std::stable_sort(Items.Raw().begin(), Items.Raw().end(),
                   [&](const TMemoItem* a, const TMemoItem* b) {
                     if (usePriority && a->IsPrior() != b->IsPrior()) return a->IsPrior();
                     int c;
                     if (byTitle)
                       c = CompareText(a->Title(), b->Title());
                     else
                       c = a->Date > b->Date ? -1 : (a->Date < b->Date ? 1 : 0);
                     return descending ? c > 0 : c < 0;
                   });
}

void TMemoFile::Rename(const std::string& newName) {
  if (!files_->Exists(FileName)) {
    FileName = newName;
    return;
  }
  if (files_->Rename(FileName, newName)) FileName = newName;
}

void TMemoFile::ImportChangeLog(const std::string& fileName) {
  if (!files_->Exists(fileName)) return;
  const std::string bytes = files_->ReadAll(fileName);
  const bool wasModified = Modified;
  std::vector<std::unique_ptr<TMemoItem>> memos;
  try {
    memos = ParseChangeLog(bytes, this);
  } catch (...) {
    Modified = wasModified;
    throw;
  }
  ReplaceMemos(std::move(memos));
}

TMemoFile* TMemoFileList::Items(int32_t i) const {
  if (i < 0 || i >= Count()) throw EListError();
  return files_[static_cast<size_t>(i)].get();
}

TMemoFile* TMemoFileList::Add(std::unique_ptr<TMemoFile> file) {
  files_.push_back(std::move(file));
  return files_.back().get();
}

TMemoFile* TMemoFileList::Insert(int32_t index, std::unique_ptr<TMemoFile> file) {
  if (index < 0 || index > Count()) throw EListError();
  return files_.insert(files_.begin() + index, std::move(file))->get();
}

void TMemoFileList::Delete(int32_t i) {
  if (i < 0 || i >= Count()) throw EListError();
  files_.erase(files_.begin() + i);
}

std::unique_ptr<TMemoFile> TMemoFileList::Extract(int32_t i) {
  if (i < 0 || i >= Count()) throw EListError();
  std::unique_ptr<TMemoFile> file = std::move(files_[static_cast<size_t>(i)]);
  files_.erase(files_.begin() + i);
  return file;
}

void TMemoFileList::Move(int32_t from, int32_t to) {
  MoveListItem(files_, from, to);
}

int32_t TMemoFileList::IndexOf(const TMemoFile* file) const {
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i].get() == file) return static_cast<int32_t>(i);
  return -1;
}

int32_t TMemoFileList::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < files_.size(); ++i)
    if (CompareText(files_[i]->GetName(), name) == 0) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace qx
