#include <gtest/gtest.h>

#include "app/core/main/FilterTabs.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {

// A file with the given tabs beyond tab 0 ("!" in front locks one).
std::unique_ptr<TMemoFile> FileWithTabs(const TConfig* settings, const char* name,
                                        std::initializer_list<const char*> tabs) {
  auto file = std::make_unique<TMemoFile>(settings);
  file->FileName = std::string("C:\\data\\") + name;
  for (const char* t : tabs) {
    const bool locked = t[0] == '!';
    file->AddFilter(locked ? t + 1 : t)->Locked = locked;
  }
  return file;
}

std::string Tabs(const TMemoFile& file) {
  std::string r;
  for (int32_t k = 1; k < file.Filters.Count(); ++k) r += file.Filters[k]->FilterText;
  return r;
}

}  // namespace

TEST(FilterTabs, SelectionsClamp) {
  const int32_t cases[][3] = {{-5, 4, 0}, {0, 4, 0}, {3, 4, 3}, {9, 4, 3}, {2, 0, 0}, {-1, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(ClampTabIndex(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
  EXPECT_EQ(NextTabIndex(3, 4), 0);
  EXPECT_EQ(NextTabIndex(1, 4), 2);
  EXPECT_EQ(PrevTabIndex(0, 4), 3);
  EXPECT_EQ(PrevTabIndex(9, 4), 2);  // a stale index is clamped first
  EXPECT_EQ(NextTabIndex(0, 1), 0);

  const int32_t rows[][3] = {{-1, 5, -1}, {0, 0, -1}, {7, 5, 4}, {2, 5, 2}};
  for (const auto& r : rows) EXPECT_EQ(SelectableMemoRow(r[0], r[1]), r[2]);
}

// A file selected with a remembered tab beyond its tabs shows its own last tab, not the
// previous file's filter; a row left over from before a refresh is no memo.
TEST(FilterTabs, StaleIndexesGiveNoForeignFilterOrMemo) {
  TConfig settings;
  auto file = FileWithTabs(&settings, "a.txt", {"x", "y"});
  file->TabIndex = 7;
  EXPECT_EQ(TabIndexForFile(*file), 2);
  EXPECT_EQ(FilterOfTab(*file, 7), file->Filters[2]);
  file->TabIndex = -3;
  EXPECT_EQ(TabIndexForFile(*file), 0);

  TMemoItem* a = file->NewMemo();
  TMemoItem* b = file->NewMemo();
  TFilter& all = *file->Filters[0];
  all.Dirty = true;
  all.Update();
  EXPECT_EQ(MemoAtRow(all, 1), b);
  EXPECT_EQ(MemoAtRow(all, 2), nullptr);
  EXPECT_EQ(MemoAtRow(all, -1), nullptr);
  all.ItemIndex = 5;
  EXPECT_EQ(RememberedMemoRow(all), 1);
  file->DeleteMemo(b);
  file->DeleteMemo(a);
  EXPECT_EQ(MemoAtRow(all, 0), nullptr);
  EXPECT_EQ(RememberedMemoRow(all), -1);
}

TEST(FilterTabs, DeleteKeepsTheSelectedFilter) {
  TConfig settings;
  struct Case {
    int32_t tab, selected;
    const char* left;
    int32_t select;
  };
  const Case cases[] = {
      {3, 3, "124", 3},  // the selected tab: the next one takes its place
      {2, 4, "134", 3},  // a tab before the selected one: the same filter stays selected
      {4, 4, "123", 3},  // the last tab, selected
      {1, 3, "234", 2},   {4, 1, "123", 1}, {0, 2, "1234", -1},  // tab 0 is never deleted
      {5, 2, "1234", -1},
  };
  for (const Case& c : cases) {
    auto file = FileWithTabs(&settings, "a.txt", {"1", "2", "3", "4"});
    EXPECT_EQ(DeleteFilterTab(*file, c.tab, c.selected), c.select) << c.tab << "/" << c.selected;
    EXPECT_EQ(Tabs(*file), c.left);
  }
  auto file = FileWithTabs(&settings, "a.txt", {"1", "!2", "3"});
  EXPECT_FALSE(CanDeleteTab(*file, 2));
  EXPECT_EQ(DeleteFilterTab(*file, 2, 2), -1);
  EXPECT_EQ(Tabs(*file), "123");
  EXPECT_TRUE(CanLockTab(*file, 2));
  EXPECT_FALSE(CanLockTab(*file, 0));
  EXPECT_FALSE(CanLockTab(*file, 4));
}

TEST(FilterTabs, DeleteAllKeepsLockedTabsInOrder) {
  TConfig settings;
  auto file = FileWithTabs(&settings, "a.txt", {"!1", "2", "!3", "4"});
  EXPECT_EQ(DeleteUnlockedTabs(*file, 4), 2);
  EXPECT_EQ(Tabs(*file), "13");
  EXPECT_EQ(DeleteUnlockedTabs(*file, 1), -1);  // nothing left to delete
  EXPECT_EQ(Tabs(*file), "13");
}

// After a drop the dropped tab is selected: the index used to stay where it was while the
// filters moved under it, so the tab control showed another filter than the memo list.
TEST(FilterTabs, DropSelectsTheMovedTab) {
  TConfig settings;
  struct Case {
    int32_t source, target;
    const char* order;
    int32_t select;
  };
  const Case cases[] = {
      {1, 3, "2314", 3},  {4, 2, "1423", 2},
      {3, 3, "1234", -1}, {0, 2, "1234", -1},  // tab 0 does not move
      {2, 0, "1234", -1},                      // nor take a drop
      {2, 9, "1234", -1},
  };
  for (const Case& c : cases) {
    auto file = FileWithTabs(&settings, "a.txt", {"1", "2", "3", "4"});
    EXPECT_EQ(DropFilterTab(*file, c.source, c.target), c.select) << c.source << ">" << c.target;
    EXPECT_EQ(Tabs(*file), c.order);
    if (c.select >= 0) {
      EXPECT_EQ(FilterOfTab(*file, c.select)->FilterText, std::to_string(c.source));
    }
  }
}

// A bad phrase typed into the box or stored in the settings costs its tab only.
TEST(FilterTabs, BadPhrasesAddNoTab) {
  TConfig settings;
  auto file = FileWithTabs(&settings, "a.txt", {});
  std::string error;
  EXPECT_EQ(AddFilterTab(*file, "ok \"[\"", error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(file->Filters.Count(), 1);
  error.clear();
  ASSERT_NE(AddFilterTab(*file, "/G99999999999999999999 x", error), nullptr);
  EXPECT_TRUE(error.empty());
}

TEST(FilterTabs, StoredAndRestored) {
  TConfig settings;
  TMemoFileList files;
  files.Add(FileWithTabs(&settings, "A.txt", {"x", "!y z"}));
  files.Add(FileWithTabs(&settings, "B.txt", {}));
  files.Add(FileWithTabs(&settings, "trash_.txt", {"t"}));
  const TFilterTabTable table = SaveFilterTabs(files);
  const TFilterTabTable expected{
      {{"A.txt", "x", false}, {"", "y z", true}}, {}, {{"trash_.txt", "t", false}}};
  EXPECT_EQ(table, expected);

  TMemoFileList later;
  later.Add(FileWithTabs(&settings, "b.txt", {}));
  later.Add(FileWithTabs(&settings, "a.TXT", {}));
  TFilterTabTable stored = table;
  stored.push_back({{"gone.txt", "q", false}});  // a file that no longer exists
  stored[0].insert(stored[0].begin() + 1, {"", "bad \"[\"", true});
  std::vector<std::string> errors;
  RestoreFilterTabs(later, stored, errors);
  EXPECT_EQ(Tabs(*later[1]), "xy z");
  EXPECT_TRUE(later[1]->Filters[2]->Locked);
  EXPECT_FALSE(later[1]->Filters[1]->Locked);
  EXPECT_EQ(later[0]->Filters.Count(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad \"[\""), std::string::npos);

  // Texts longer than a record holds are cut, at a character boundary.
  std::string longText(254, 'a');
  longText += "表";
  TMemoFileList one;
  one.Add(FileWithTabs(&settings, "c.txt", {longText.c_str()}));
  EXPECT_EQ(SaveFilterTabs(one)[0][0].Filter, std::string(254, 'a'));
}
