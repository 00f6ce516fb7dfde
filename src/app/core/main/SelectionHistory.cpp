#include "app/core/main/SelectionHistory.h"

#include "memo-store/MemoFile.h"

namespace qx {

TMemoFile* FindFileById(const TMemoFileList& files, uint32_t id, int32_t* index) {
  if (id != 0) {
    for (int32_t i = 0; i < files.Count(); ++i) {
      if (files[i]->Id() != id) continue;
      if (index) *index = i;
      return files[i];
    }
  }
  if (index) *index = -1;
  return nullptr;
}

TMemoItem* FindMemoById(const TMemoFileList& files, uint32_t id, TMemoFile** owner) {
  if (id != 0) {
    for (int32_t i = 0; i < files.Count(); ++i) {
      for (TMemoItem* m : files[i]->Items.Raw()) {
        if (m->Id() != id) continue;
        if (owner) *owner = files[i];
        return m;
      }
    }
  }
  if (owner) *owner = nullptr;
  return nullptr;
}

void TSelectionHistory::Push(const THistoryEntry& entry) {
  if (lock_ > 0) return;
  if (between_) {
    // A selection made after the current entry went drops what was ahead of its place, as a
    // selection after a step back does.
    entries_.resize(static_cast<size_t>(current_ + 1));
    between_ = false;
  }
  if (current_ >= 0 && entries_[static_cast<size_t>(current_)].MemoId == entry.MemoId) return;
  entries_.resize(static_cast<size_t>(current_ + 1));
  if (Count() == kMaxEntries) entries_.pop_front();
  entries_.push_back(entry);
  current_ = Count() - 1;
}

void TSelectionHistory::Push(const TMemoFile* file, int32_t tab, const TMemoItem* memo) {
  Push(THistoryEntry{file ? file->Id() : 0, tab, memo ? memo->Id() : 0});
}

void TSelectionHistory::Go(int32_t index, IHistoryTarget& target) {
  if (index < 0 || index >= Count()) return;
  const THistoryEntry entry = entries_[static_cast<size_t>(index)];
  // Locked already while the edit is committed, so nothing it selects is recorded and the
  // entries stay as they are.
  TLock lock(*this);
  target.CommitEdit();
  int32_t fileIndex = -1;
  if (!FindFileById(target.MemoFiles(), entry.FileId, &fileIndex)) return;
  target.SelectFile(fileIndex);
  if (target.SelectedTab() != entry.TabIndex) target.SetTabIndex(entry.TabIndex);
  target.SelectMemo(FindMemoById(target.MemoFiles(), entry.MemoId));
  if (index < Count() && entries_[static_cast<size_t>(index)] == entry) {
    current_ = index;
    between_ = false;
  }
}

template <typename Pred>
void TSelectionHistory::DropIf(Pred pred) {
  // The last entry kept up to the current one; when that is not the current entry itself, the
  // selection is between entries from now on, so back goes no further than the entry that was
  // before it.
  int32_t newCurrent = -1;
  bool currentKept = false;
  std::deque<THistoryEntry> rest;
  for (int32_t i = 0; i < Count(); ++i) {
    const THistoryEntry& e = entries_[static_cast<size_t>(i)];
    if (pred(e)) continue;
    rest.push_back(e);
    if (i <= current_) {
      newCurrent = static_cast<int32_t>(rest.size()) - 1;
      currentKept = i == current_;
    }
  }
  if (current_ >= 0 && !currentKept) between_ = true;
  entries_ = std::move(rest);
  current_ = newCurrent;
}

void TSelectionHistory::ForgetFile(uint32_t fileId) {
  DropIf([&](const THistoryEntry& e) { return e.FileId == fileId; });
}

void TSelectionHistory::ForgetMemo(uint32_t memoId) {
  DropIf([&](const THistoryEntry& e) { return memoId != 0 && e.MemoId == memoId; });
}

}  // namespace qx
