/*
 * Tests how search text is split into terms and how a memo file's tabs, its filters, choose memos
 * from it. It covers plain and quoted terms, exclusion with a leading minus, the /c and /t
 * switches that narrow where a term is looked for, and the /G random pick. The fixture builds six
 * memos under a colon category delimiter. AddFilter makes a filter and fills it at once. A caller
 * that later changes memos or FilterText sets Dirty and calls Update to refill it. Captions turns
 * a filter's memos into the strings the cases compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "memo-store/MemoFile.h"
#include "memo-store/SearchTerms.h"
#include "text-matching/RegExpr.h"

using namespace qx;

namespace {

class FilterTest : public ::testing::Test {
 protected:
  // settings is declared before file, so it is constructed first, and the delimiter is set before
  // any memo exists.
  FilterTest() : file(&settings) {
    settings.CategoryDelimiter = ":";
    const struct {
      const char* title;
      std::vector<std::string> body;
    } memos[] = {
        {"work: Quarterly report", {"draft due friday", "ask Tanaka"}},
        {"home, work: buy milk", {"and bread"}},
        {"home: Call plumber", {"sink-drain broken", "phone 555"}},
        {"ideas: milkshake bar", {"", "milk shake", "/c is not an option here"}},
        {"travel: 京都 trip", {"hotel 予約", "Milk tea"}},
        {"no category", {"plain memo", "\"quoted\" text"}},
    };
    // NewMemo appends, so the memos keep table order and file.Items[1] is the "buy milk" memo that
    // a later test edits.
    for (const auto& m : memos) {
      TMemoItem* item = file.NewMemo();
      item->SetTitle(m.title);
      item->Lines = m.body;
    }
  }

  // Caption leaves out the category part of the title, so "work: Quarterly report" yields
  // "Quarterly report".
  std::vector<std::string> Captions(const TMemoItemList& list) {
    std::vector<std::string> r;
    for (TMemoItem* m : list.Raw()) r.push_back(m->Caption());
    return r;
  }

  TConfig settings;
  TMemoFile file;
};

}  // namespace

// SplitSearchText appends to the vector it is given instead of replacing it, which the leading
// "kept" entry checks. Every single space splits, so two spaces give an empty term between them
// and a trailing space an empty last term. An unclosed quote runs to the end of the text.
TEST(SearchText, Splitting) {
  const struct {
    const char* text;
    std::vector<std::string> terms;
  } cases[] = {
      {"", {""}},
      {"a  b", {"a", "", "b"}},
      {"x \"y z", {"x", "\"y z"}},
      {"\"a b\" -\"c d\" /G3", {"\"a b\"", "-\"c d\"", "/G3"}},
      {"a ", {"a", ""}},
      {"日本 語", {"日本", "語"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> terms{"kept"};
    SplitSearchText(c.text, terms);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.terms.begin(), c.terms.end());
    EXPECT_EQ(terms, expected) << c.text;
  }
}

// Matching ignores case, as "MILK" shows. Body lines are searched along with the title. A leading
// minus drops memos that match the term.
TEST_F(FilterTest, SearchTextsAgainstFixedMemos) {
  const struct {
    const char* search;
    std::vector<std::string> captions;
  } cases[] = {
      {"",
       {"Quarterly report", "buy milk", "Call plumber", "milkshake bar", "京都 trip",
        "no category"}},
      {"MILK", {"buy milk", "milkshake bar", "京都 trip"}},
      {"milk -shake", {"buy milk", "京都 trip"}},
      // A whole word: "milk shake" counts, "milkshake" does not, nor "buy milk", whose body
      // follows the title with no separator.
      {"\"milk\"", {"milkshake bar", "京都 trip"}},
      {"\"milk shake\"", {"milkshake bar"}},
      {"\"milk_shake\"", {"milkshake bar"}},
      {"\"sink drain\"", {}},  // the text has "-", not white space
      {"/c work", {"Quarterly report", "buy milk"}},
      {"/c milk", {}},
      {"/t home", {"buy milk", "Call plumber"}},
      {"/t tanaka", {}},
      {"tanaka", {"Quarterly report"}},
      {"/c /t ideas", {"milkshake bar"}},
      {"work -/c", {"Quarterly report", "buy milk"}},
      {"-home -work", {"milkshake bar", "京都 trip", "no category"}},
      {"予約", {"京都 trip"}},
      {"\"quoted", {"no category"}},  // unclosed: searched with its quote
      {"\"plain", {}},
      {"\"quoted\"", {"no category"}},
      {"/g1 report", {"Quarterly report"}},  // "/g" is no pick
      {"/G10 home", {"buy milk", "Call plumber"}},
      {"/G0 home", {}},
      {"/G-3 home", {}},
      {"/G99999999999 milk", {"buy milk", "milkshake bar", "京都 trip"}},
      {"a  report", {"Quarterly report"}},  // the empty term is skipped
  };
  for (const auto& c : cases) {
    // Every case adds another filter to the same file; the memos are never changed between cases.
    TFilter* f = file.AddFilter(c.search);
    EXPECT_EQ(Captions(*f), c.captions) << c.search;
  }
}

// A /G pick draws the given number of memos at random from the matches and keeps them across
// updates while they still match.
TEST_F(FilterTest, RandomPickKeepsItsMemos) {
  for (int i = 0; i < 4; ++i) file.NewMemo()->SetTitle("extra: memo " + std::to_string(i));
  // Ten memos hold "e".
  TFilter* f = file.AddFilter("/G3 e");
  ASSERT_EQ(f->Count(), 3);
  // The set drops duplicates, so a size of three shows that the draw took three distinct memos.
  std::set<TMemoItem*> picked(f->Raw().begin(), f->Raw().end());
  EXPECT_EQ(picked.size(), 3u);

  // The middle memo is made to stop matching. After the update only that memo is gone, and the
  // other two keep their order.
  TMemoItem* leaving = f->Items(1);
  leaving->SetTitle("xx");
  leaving->Lines.clear();
  std::vector<TMemoItem*> rest = f->Raw();
  rest.erase(rest.begin() + 1);
  f->Dirty = true;
  f->Update();
  EXPECT_EQ(f->Raw(), rest);  // no replacement is drawn

  // Two quick picks of the same search differ (seeded afresh each time): over many tries at
  // least one pair of draws must differ.
  bool differ = false;
  for (int i = 0; i < 20 && !differ; ++i) {
    TFilter* a = file.AddFilter("/G3 e");
    TFilter* b = file.AddFilter("/G3 e");
    differ = a->Raw() != b->Raw();
  }
  EXPECT_TRUE(differ);
}

// Once the picked memo stops matching, the tab is empty. When "buy milk" gains a "plumber" line,
// the next update draws again and finds it.
TEST_F(FilterTest, EmptyTabEmptiesAndDrawsAgain) {
  TFilter* f = file.AddFilter("/G1 plumber");
  ASSERT_EQ(f->Count(), 1);
  f->Items(0)->SetTitle("gone");
  f->Items(0)->Lines.clear();
  f->Dirty = true;
  f->Update();
  EXPECT_EQ(f->Count(), 0);
  file.Items[1]->Lines.push_back("plumber");
  f->Dirty = true;
  f->Update();
  EXPECT_EQ(Captions(*f), std::vector<std::string>{"buy milk"});
}

TEST_F(FilterTest, EmptyTextMirrorsTheFile) {
  // Filters[0] exists from construction: it is locked, has empty search text and holds the file's
  // memos in the same order.
  TFilter* all = file.Filters[0];
  EXPECT_TRUE(all->Locked);
  all->Update();
  EXPECT_EQ(all->Raw(), file.Items.Raw());
  // NewMemo(0) inserts at the top, yet the tab keeps its six memos until Dirty is set and Update
  // runs.
  file.NewMemo(0);
  EXPECT_EQ(all->Count(), 6);  // not dirty yet
  all->Dirty = true;
  all->Update();
  EXPECT_EQ(all->Raw(), file.Items.Raw());
  // A successful Update clears Dirty.
  EXPECT_FALSE(all->Dirty);
}

TEST_F(FilterTest, BadPhraseKeepsTheOldResultAndAddsNothing) {
  TFilter* f = file.AddFilter("milk");
  const std::vector<TMemoItem*> before = f->Raw();
  // The quoted phrase "(" cannot become a valid regular expression. Update throws ERegExpr, leaves
  // Dirty set and keeps the memos it held before.
  f->FilterText = "\"(\"";
  f->Dirty = true;
  EXPECT_THROW(f->Update(), qx::ERegExpr);
  EXPECT_TRUE(f->Dirty);
  EXPECT_EQ(f->Raw(), before);

  const int32_t count = file.Filters.Count();
  // AddFilter throws before the new filter stays in Filters, so the count is unchanged.
  EXPECT_THROW(file.AddFilter("ok \"[\""), qx::ERegExpr);
  EXPECT_EQ(file.Filters.Count(), count);
}

// FindRandomPick returns the first "/G" term that is followed by a number; "/Gx" is passed over
// and "/g3" is no pick. Values outside the range clamp to plus or minus 2^31, so 4294967296 gives
// 2147483648.
TEST(RandomPick, Numbers) {
  const struct {
    std::vector<std::string> terms;
    bool pick;
    int64_t count;
  } cases[] = {
      {{"/G3"}, true, 3},
      {{"/G"}, false, 0},
      {{"/Gx", "/G2"}, true, 2},
      {{"/g3"}, false, 0},
      {{"/G-4"}, true, -4},
      {{"/G4294967296"}, true, int64_t{1} << 31},
      {{"/G-99999999999999999999"}, true, -(int64_t{1} << 31)},
  };
  for (const auto& c : cases) {
    int64_t n = 0;
    EXPECT_EQ(FindRandomPick(c.terms, n), c.pick) << c.terms[0];
    if (c.pick) {
      EXPECT_EQ(n, c.count) << c.terms[0];
    }
  }
}
