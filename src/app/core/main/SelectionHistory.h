#pragma once
// The back and forward history of selected memos, as a browser keeps one. An entry holds the
// ids of a memo and its file (never their addresses) and the tab that was selected; going back
// finds them again among the live objects, so an entry of a freed memo or file can never pick
// a new object that took its place.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace qx {

class TMemoFile;
class TMemoFileList;
class TMemoItem;

struct THistoryEntry {
  uint32_t FileId = 0;
  int32_t TabIndex = 0;
  uint32_t MemoId = 0;  // 0: no memo was selected
  bool operator==(const THistoryEntry&) const = default;
};

// What the main window does when the history goes to an entry.
class IHistoryTarget {
 public:
  virtual ~IHistoryTarget() = default;
  virtual void CommitEdit() = 0;  // the edit window writes its memo back
  virtual TMemoFileList& MemoFiles() = 0;
  virtual void SelectFile(int32_t index) = 0;  // a programmatic selection, the change handled
  virtual int32_t SelectedTab() = 0;
  virtual void SetTabIndex(int32_t tab) = 0;
  // Selects memo and scrolls it into view when the current filter holds it; none does nothing.
  virtual void SelectMemo(TMemoItem* memo) = 0;
};

class TSelectionHistory {
 public:
  static constexpr int32_t kMaxEntries = 100;

  // Records a selection: nothing while locked or when the current entry has the same memo;
  // the entries after the current one go; past the limit the oldest goes.
  void Push(const THistoryEntry& entry);
  void Push(const TMemoFile* file, int32_t tab, const TMemoItem* memo);

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const THistoryEntry& Entry(int32_t i) const { return entries_.at(static_cast<size_t>(i)); }
  // -1 when empty, and when the current entry was dropped (the selection then sits between the
  // entries that were around it).
  int32_t CurrentIndex() const { return between_ ? -1 : current_; }
  bool CanGoBack() const { return between_ ? current_ >= 0 : current_ > 0; }
  bool CanGoForward() const { return current_ + 1 < Count(); }

  // Goes one entry back or forward: commits the edit, then, when the entry's file still exists,
  // selects it, its tab and its memo (when its filter still holds it) and makes the entry the
  // current one. An entry whose file is gone does nothing. Nothing is recorded meanwhile.
  void GoBack(IHistoryTarget& target) { Go(between_ ? current_ : current_ - 1, target); }
  void GoForward(IHistoryTarget& target) { Go(current_ + 1, target); }

  // The objects going away: their entries are dropped, so going back steps over them. A
  // dropped current entry leaves the selection between its neighbours: back reaches the entry
  // that was before it, forward the one that was after it.
  void ForgetFile(uint32_t fileId);
  void ForgetMemo(uint32_t memoId);

  bool Locked() const { return lock_ > 0; }
  class TLock {
   public:
    explicit TLock(TSelectionHistory& h) : h_(h) { ++h_.lock_; }
    ~TLock() { --h_.lock_; }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

   private:
    TSelectionHistory& h_;
  };

 private:
  void Go(int32_t index, IHistoryTarget& target);
  template <typename Pred>
  void DropIf(Pred pred);

  std::deque<THistoryEntry> entries_;
  // The current entry; while between_, the entry before the place of the dropped current one
  // (-1: none before it).
  int32_t current_ = -1;
  bool between_ = false;
  int32_t lock_ = 0;
};

// The live file and memo of an id, or none.
TMemoFile* FindFileById(const TMemoFileList& files, uint32_t id, int32_t* index = nullptr);
TMemoItem* FindMemoById(const TMemoFileList& files, uint32_t id, TMemoFile** owner = nullptr);

}  // namespace qx
