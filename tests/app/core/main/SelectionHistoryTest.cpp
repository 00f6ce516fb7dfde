#include <gtest/gtest.h>

#include "app/core/main/SelectionHistory.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {

// The main window as the history sees it: files, a selected file, tab and memo, and a log of
// what the history asked for.
class FakeWindow : public IHistoryTarget {
 public:
  TConfig settings;
  TMemoFileList files;
  int32_t file = -1, tab = 0;
  TMemoItem* memo = nullptr;
  std::string log;

  TMemoFile& AddFile(const char* name) {
    auto f = std::make_unique<TMemoFile>(&settings);
    f->FileName = name;
    f->AddFilter("keep");
    return *files.Add(std::move(f));
  }
  TMemoItem* AddMemo(TMemoFile& f, const char* title) {
    TMemoItem* m = f.NewMemo();
    m->SetTitle(title);
    for (int32_t k = 0; k < f.Filters.Count(); ++k) {
      f.Filters[k]->Dirty = true;
      f.Filters[k]->Update();
    }
    return m;
  }
  // A user's selection, recorded as the memo list records it.
  void Select(TSelectionHistory& h, TMemoFile& f, int32_t t, TMemoItem* m) {
    file = files.IndexOf(&f);
    tab = t;
    memo = m;
    h.Push(&f, t, m);
  }
  // Each memo selected in turn, on tab 0 of its file.
  void SelectEach(TSelectionHistory& h, std::initializer_list<TMemoItem*> memos) {
    for (TMemoItem* m : memos) Select(h, *m->Owner(), 0, m);
  }
  std::string Current(const TSelectionHistory& h) const {
    if (h.CurrentIndex() < 0) return "-";
    return Title(h.Entry(h.CurrentIndex()).MemoId);
  }
  std::string All(const TSelectionHistory& h) const {
    std::string r;
    for (int32_t i = 0; i < h.Count(); ++i) r += Title(h.Entry(i).MemoId);
    return r;
  }
  std::string Title(uint32_t id) const {
    TMemoItem* m = FindMemoById(files, id);
    return m ? m->Title() : "?";
  }

  void CommitEdit() override { log += "commit;"; }
  TMemoFileList& MemoFiles() override { return files; }
  void SelectFile(int32_t index) override {
    file = index;
    log += "file " + std::to_string(index) + ";";
  }
  int32_t SelectedTab() override { return tab; }
  void SetTabIndex(int32_t t) override {
    tab = t;
    log += "tab " + std::to_string(t) + ";";
  }
  void SelectMemo(TMemoItem* m) override {
    TFilter& shown = *files[file]->Filters[tab];
    if (!m || shown.IndexOf(m) < 0) return;
    memo = m;
    log += "memo " + m->Title() + ";";
  }
};

}  // namespace

TEST(SelectionHistory, BackForwardAndTheDroppedFuture) {
  FakeWindow w;
  TSelectionHistory h;
  TMemoFile& f = w.AddFile("a.txt");
  TMemoItem* a = w.AddMemo(f, "A");
  TMemoItem* b = w.AddMemo(f, "B");
  TMemoItem* c = w.AddMemo(f, "C");
  TMemoItem* d = w.AddMemo(f, "D");
  EXPECT_FALSE(h.CanGoBack());
  w.Select(h, f, 0, a);
  w.Select(h, f, 0, b);
  w.Select(h, f, 0, b);  // the same memo again records nothing
  w.Select(h, f, 0, c);
  EXPECT_EQ(w.All(h), "ABC");
  h.GoBack(w);
  EXPECT_EQ(w.log, "commit;file 0;memo B;");
  h.GoBack(w);
  EXPECT_EQ(w.Current(h), "A");
  EXPECT_FALSE(h.CanGoBack());
  EXPECT_TRUE(h.CanGoForward());
  w.Select(h, f, 0, d);
  EXPECT_EQ(w.All(h), "AD");
  EXPECT_FALSE(h.CanGoForward());
  h.GoBack(w);
  h.GoForward(w);
  EXPECT_EQ(w.Current(h), "D");
  EXPECT_EQ(w.memo, d);
}

TEST(SelectionHistory, AHundredEntriesAtMost) {
  FakeWindow w;
  TSelectionHistory h;
  TMemoFile& f = w.AddFile("a.txt");
  std::vector<TMemoItem*> memos;
  for (int i = 0; i < 101; ++i) memos.push_back(w.AddMemo(f, std::to_string(i).c_str()));
  for (TMemoItem* m : memos) w.Select(h, f, 0, m);
  EXPECT_EQ(h.Count(), 100);
  int steps = 0;
  while (h.CanGoBack()) {
    h.GoBack(w);
    ++steps;
  }
  EXPECT_EQ(steps, 99);
  EXPECT_EQ(w.Current(h), "1");  // "0" was dropped
}

TEST(SelectionHistory, TabsAndMemosThatLeftTheirFilter) {
  FakeWindow w;
  TSelectionHistory h;
  TMemoFile& f = w.AddFile("a.txt");
  TMemoFile& g = w.AddFile("b.txt");
  TMemoItem* kept = w.AddMemo(f, "keep me");
  TMemoItem* other = w.AddMemo(g, "other");
  w.Select(h, f, 1, kept);
  w.Select(h, g, 0, other);
  // The memo no longer matches its tab: the file and tab are selected, the memo is not.
  kept->SetTitle("changed");
  f.Filters[1]->Dirty = true;
  f.Filters[1]->Update();
  w.log.clear();
  h.GoBack(w);
  EXPECT_EQ(w.log, "commit;file 0;tab 1;");
  EXPECT_EQ(h.CurrentIndex(), 0);
}

// An entry's objects are found by id among the live ones: a memo made after the entry's memo
// was freed is never taken for it, even at the same address.
TEST(SelectionHistory, FreedObjectsAreNeverMatchedByAddress) {
  FakeWindow w;
  TSelectionHistory h;
  TMemoFile& f = w.AddFile("a.txt");
  TMemoItem* first = w.AddMemo(f, "first");
  TMemoItem* gone = w.AddMemo(f, "gone");
  w.Select(h, f, 0, gone);
  w.Select(h, f, 0, first);
  const uint32_t goneId = gone->Id();
  f.DeleteMemo(gone);
  // Try to make a new memo where the freed one was.
  std::vector<TMemoItem*> fresh;
  for (int i = 0; i < 16; ++i) fresh.push_back(w.AddMemo(f, "fresh"));
  EXPECT_EQ(FindMemoById(w.files, goneId), nullptr);
  w.log.clear();
  h.GoBack(w);
  EXPECT_EQ(w.log, "commit;file 0;");  // the file, and no memo in place of the freed one
  EXPECT_EQ(w.memo, first);
}

TEST(SelectionHistory, GoneFilesStopNothing) {
  FakeWindow w;
  TSelectionHistory h;
  TMemoFile& f = w.AddFile("a.txt");
  TMemoFile& g = w.AddFile("b.txt");
  TMemoItem* a = w.AddMemo(f, "A");
  TMemoItem* b = w.AddMemo(g, "B");
  TMemoItem* c = w.AddMemo(f, "C");
  w.Select(h, f, 0, a);
  w.Select(h, g, 0, b);
  w.Select(h, f, 0, c);
  const uint32_t gId = g.Id();
  w.files.Delete(w.files.IndexOf(&g));
  // Kept, the entry of the deleted file does nothing and Current stays.
  w.log.clear();
  h.GoBack(w);
  EXPECT_EQ(w.log, "commit;");
  EXPECT_EQ(w.Current(h), "C");
  // Dropped when the file goes away, going back steps over it.
  h.ForgetFile(gId);
  EXPECT_EQ(h.Count(), 2);
  h.GoBack(w);
  EXPECT_EQ(w.Current(h), "A");
  EXPECT_EQ(w.memo, a);
  // The current entry dropped: nothing was before it, C is still ahead.
  h.ForgetMemo(a->Id());
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(w.Current(h), "-");
  EXPECT_FALSE(h.CanGoBack());
  EXPECT_TRUE(h.CanGoForward());
  h.ForgetMemo(c->Id());
  EXPECT_EQ(h.CurrentIndex(), -1);
  EXPECT_FALSE(h.CanGoBack());
  EXPECT_FALSE(h.CanGoForward());
}

// The entry of the selection shown goes (its file was deleted): back and forward reach what they
// reached before, the entries around the dropped one, and a new selection drops what was ahead.
TEST(SelectionHistory, ADroppedCurrentEntryLeavesBackAndForwardWhereTheyWere) {
  FakeWindow w;
  TMemoFile& f = w.AddFile("a.txt");
  TMemoFile& g = w.AddFile("b.txt");
  TMemoItem* a = w.AddMemo(f, "A");
  TMemoItem* b = w.AddMemo(f, "B");
  TMemoItem* c = w.AddMemo(g, "C");
  TMemoItem* d = w.AddMemo(f, "D");
  {
    SCOPED_TRACE("the last entry");
    TSelectionHistory h;
    w.SelectEach(h, {a, b, c});
    h.ForgetFile(g.Id());
    EXPECT_EQ(w.All(h), "AB");
    EXPECT_FALSE(h.CanGoForward());
    h.GoBack(w);
    EXPECT_EQ(w.Current(h), "B");
    EXPECT_EQ(w.memo, b);
    h.GoBack(w);
    EXPECT_EQ(w.Current(h), "A");
  }
  {
    SCOPED_TRACE("an entry gone back to");
    TSelectionHistory h;
    w.SelectEach(h, {a, c, b});
    h.GoBack(w);
    ASSERT_EQ(w.Current(h), "C");
    h.ForgetFile(g.Id());
    EXPECT_EQ(w.All(h), "AB");
    TSelectionHistory forward = h;
    forward.GoForward(w);
    EXPECT_EQ(w.Current(forward), "B");
    TSelectionHistory back = h;
    back.GoBack(w);
    EXPECT_EQ(w.Current(back), "A");
    // A new selection drops what was ahead; the memo before a dropped entry, selected again, is
    // no second entry.
    w.Select(h, f, 0, d);
    EXPECT_EQ(w.All(h), "AD");
    h.ForgetMemo(d->Id());
    w.Select(h, f, 0, a);
    EXPECT_EQ(w.All(h), "A");
    EXPECT_EQ(w.Current(h), "A");
  }
  {
    SCOPED_TRACE("the entry before it selected again");
    TSelectionHistory h;
    w.SelectEach(h, {a, b, d});
    h.GoBack(w);
    ASSERT_EQ(w.Current(h), "B");
    h.ForgetMemo(b->Id());
    ASSERT_EQ(w.All(h), "AD");
    // The same memo as the entry before the gap records nothing, but it is a new selection all
    // the same: what was ahead goes, as it would for any other memo.
    w.Select(h, f, 0, a);
    EXPECT_EQ(w.All(h), "A");
    EXPECT_EQ(w.Current(h), "A");
    EXPECT_FALSE(h.CanGoForward());
  }
}

TEST(SelectionHistory, NothingRecordedWhileLocked) {
  FakeWindow w;
  TSelectionHistory h;
  TMemoFile& f = w.AddFile("a.txt");
  TMemoItem* a = w.AddMemo(f, "A");
  {
    TSelectionHistory::TLock lock(h);
    w.Select(h, f, 0, a);
  }
  EXPECT_EQ(h.Count(), 0);
  w.Select(h, f, 0, nullptr);
  w.Select(h, f, 0, nullptr);  // no memo twice is recorded once
  EXPECT_EQ(h.Count(), 1);
}
