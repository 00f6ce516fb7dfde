/*
 * Tests how a memo item derives categories, caption, priority and icon from its title under the
 * settings of the file that created it, and how it matches search terms. Each check builds a
 * TMemoFile on a TConfig, or on no settings, takes a memo from NewMemo, sets its title or lines,
 * and then reads the derived values. The search checks split a text with SplitSearchText and hand
 * the terms to Matches. Phrase terms become patterns, so an invalid phrase raises ERegExpr out of
 * Matches.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "memo-store/MemoFile.h"
#include "memo-store/SearchTerms.h"
#include "text-matching/RegExpr.h"

using namespace qx;

namespace {

// One expected result: the title to set, the categories split from it, those categories joined by
// single blanks, and the caption.
struct Categorized {
  std::string title;
  std::vector<std::string> categories;
  std::string categoryText;
  std::string caption;
};

// A fresh file and memo for every case, so nothing derived from an earlier title can carry over;
// the title goes into each failure message to name the case.
void ExpectCategories(const TConfig& settings, const Categorized& c) {
  TMemoFile file(&settings);
  TMemoItem* m = file.NewMemo();
  m->SetTitle(c.title);
  EXPECT_EQ(m->Categories(), c.categories) << c.title;
  EXPECT_EQ(m->CategoryText(), c.categoryText) << c.title;
  EXPECT_EQ(m->Caption(), c.caption) << c.title;
}

}  // namespace

TEST(MemoItem, CategoriesFromTheTitle) {
  TConfig colon;
  colon.CategoryDelimiter = ":";
  // The caption is what follows the last delimiter, with leading white space dropped. Everything
  // before it is cut at commas, blanks and further delimiters, and empty pieces are dropped. So
  // "a:b:c" gives categories a and b and caption c, and "title:" gives one category and an empty
  // caption.
  const Categorized cases[] = {
      {"work, home: buy milk", {"work", "home"}, "work home", "buy milk"},
      {"a:b:c", {"a", "b"}, "a b", "c"},
      {"a,b c:title", {"a", "b", "c"}, "a b c", "title"},
      {"  :title", {}, "", "title"},
      {"title:", {"title"}, "title", ""},
      {"no categories", {}, "", "no categories"},
      {"", {}, "", ""},
      {"x,,  ,y:\t z", {"x", "y"}, "x y", "z"},
  };
  for (const auto& c : cases) ExpectCategories(colon, c);

  // With "::" or with default settings, "a:b" yields no categories and the whole title as the
  // caption.
  TConfig twoBytes;
  twoBytes.CategoryDelimiter = "::";
  ExpectCategories(twoBytes, {"a:b", {}, "", "a:b"});
  TConfig none;
  ExpectCategories(none, {"a:b", {}, "", "a:b"});
}

TEST(MemoItem, DelimiterNeverSplitsADoubleByteCharacter) {
  TConfig bar;
  bar.CategoryDelimiter = "|";  // 0x7C is the trail byte of 榎 (89 7C)
  // The delimiter is looked for one character at a time, so only the real bar after the
  // double-byte name splits the title.
  ExpectCategories(bar, {"榎本|x", {"榎本"}, "榎本", "x"});
  // Without a real delimiter the whole title stays the caption.
  ExpectCategories(bar, {"榎本", {}, "", "榎本"});
  ExpectCategories(bar, {"a|榎本|x", {"a", "榎本"}, "a 榎本", "x"});
}

// Matching ignores case, so "Important" and "IMP" both count as the priority category imp.
// "bluebird reddish" takes icon 3 from the entry "red blue". A title without the delimiter has no
// categories, so "imp" alone is not prior.
TEST(MemoItem, PriorityAndIcons) {
  TConfig s;
  s.CategoryDelimiter = ":";
  s.PriorCategory = "imp";
  s.MemoIcons[0] = {"  red", 7};  // a leading blank never matches
  s.MemoIcons[1] = {"red blue", 3};
  // An entry with empty text never yields its index 9 in any of these cases.
  s.MemoIcons[2] = {"", 9};
  // Full-width keyword text matches the same full-width category, giving icon 4.
  s.MemoIcons[3] = {"ＡＢ", 4};
  TMemoFile file(&s);
  TMemoItem* m = file.NewMemo();
  const struct {
    const char* title;
    bool prior;
    int icon;
  } cases[] = {
      {"Important: x", true, -1}, {"IMP red: x", true, -1}, {"bluebird reddish: x", false, 3},
      {"blue: red", false, -1},  // red is the caption, not a category
      {"ＡＢ: x", false, 4},      {"imp", false, -1},
  };
  // One memo is reused, and each SetTitle replaces the priority and icon of the previous case.
  for (const auto& c : cases) {
    m->SetTitle(c.title);
    EXPECT_EQ(m->IsPrior(), c.prior) << c.title;
    EXPECT_EQ(m->IconIndex(), c.icon) << c.title;
  }
  TConfig noPrior;  // no priority category
  TMemoFile other(&noPrior);
  TMemoItem* n = other.NewMemo();
  n->SetTitle("imp: x");
  EXPECT_FALSE(n->IsPrior());
}

TEST(MemoItem, NewMemoMarksItsFileAndAssignRederives) {
  TConfig s;
  s.CategoryDelimiter = ":";
  TMemoFile file(&s);
  // Cleared first so that the checks below show that NewMemo itself sets the file's flag.
  file.Modified = false;
  TMemoItem* m = file.NewMemo();
  // A new memo gets this fixed default title, no categories and icon -1.
  EXPECT_EQ(m->Title(), "新規メモ");
  EXPECT_TRUE(m->Categories().empty());
  EXPECT_EQ(m->IconIndex(), -1);
  EXPECT_TRUE(m->Modified());
  EXPECT_TRUE(file.Modified);

  m->SetTitle("a: b");
  m->Date = At(2020, 1, 2, 3, 4);
  m->Lines = {"x", ""};
  // The copy lives in a file without settings. Assign takes the title, date and lines, but the
  // caption is derived again under the receiving file's settings.
  TMemoFile plain(nullptr);
  TMemoItem* copy = plain.NewMemo();
  copy->Assign(*m);
  EXPECT_EQ(copy->Title(), "a: b");
  EXPECT_EQ(copy->Caption(), "a: b");  // no delimiter in the other file's settings
  EXPECT_EQ(copy->Date, m->Date);
  EXPECT_EQ(copy->Lines, m->Lines);

  // Clearing the memo's flag through SetModified also clears the file's flag, while ClearModified
  // leaves the file's flag set.
  m->SetModified(false);
  EXPECT_FALSE(file.Modified);
  m->SetModified(true);
  m->ClearModified();
  EXPECT_TRUE(file.Modified);
}

// The expected values show tabs removed and the text cut after 100 characters, the hundredth being
// a CR in the second case.
TEST(MemoItem, Summary) {
  TMemoFile file(nullptr);
  TMemoItem* m = file.NewMemo();
  m->Lines = {"\tone", "two\t"};
  EXPECT_EQ(m->GetSummary(), "onetwo");
  m->Lines = {std::string(99, 'a'), "bc"};  // the cut falls between CR and LF
  EXPECT_EQ(m->GetSummary(), std::string(99, 'a') + "\r");
  // An empty body gives an empty summary.
  m->Lines = {};
  EXPECT_EQ(m->GetSummary(), "");
}

namespace {

// Splits the text into terms as a search would and tests them against one memo; any ERegExpr from
// Matches passes through.
bool MatchesText(TMemoItem& m, const std::string& search) {
  std::vector<std::string> terms;
  SplitSearchText(search, terms);
  return m.Matches(terms);
}

}  // namespace

TEST(MemoItem, TermsAgainstOneMemo) {
  TConfig s;
  s.CategoryDelimiter = ":";
  TMemoFile file(&s);
  TMemoItem* m = file.NewMemo();
  m->SetTitle("Work, Home: Buy Milk");
  // The lines hold a double blank, the separators _ and -, double-byte characters, a full-width
  // blank and a vertical tab, each probed by a case below.
  m->Lines = {"call the a  b shop", "a_b a-b", "ヂ表 ッ", "c　d e\vf"};
  // All terms must match and a leading minus negates a term. /c limits a term to categories, /t to
  // the title, and both together to categories. Empty text, a lone minus and " /x" all match.
  // Title and body are searched as one text with nothing between them.
  const struct {
    const char* search;
    bool matches;
  } cases[] = {
      {"milk", true},
      {"MILK shop", true},
      {"milk -shop", false},
      {"-", true},
      {"", true},
      {" /x", true},
      {"/c work", true},
      {"/c milk", false},
      {"/C milk", true},  // only the lower-case option restricts the target
      {"/t milk", true},
      {"/t shop", false},
      {"/t /c home", true},
      {"/t /c buy", false},
      {"\"a b\"", true},  // two blanks in the text are white space
      {"\"A-B\"", true},
      {"-\"a b\"", false},
      {"\"a_b\" -\"the a\"", false},
      {"\"call the\"", false},  // "Milkcall": no boundary after the title
      {"\"ll th\"", false},     // whole words only
      {"MilkCall", true},       // no separator after the title
      {"ア", false},
      {"b", true},
      {"ッ", true},
      {"\\", false},
      {"\"unclosed", false},
      {"\"", true},  // an empty phrase: a word boundary exists
      {"\"shop\" \"milk", false},
      // White space is the pattern engine's: no full-width blank, no vertical tab.
      {"\"c d\"", false},
      {"\"e f\"", false},
      {"\"c　d\"", true},
      {"\"e\vf\"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesText(*m, c.search), c.matches) << c.search;
}

TEST(MemoItem, PhrasesOfDoubleByteText) {
  TMemoFile file(nullptr);
  TMemoItem* m = file.NewMemo();
  // With an empty title only the body is searched.
  m->SetTitle("");
  m->Lines = {"x日本y 日本"};
  // "\b" needs a word character next to the Japanese phrase.
  EXPECT_TRUE(MatchesText(*m, "\"日本\""));
  // With only double-byte characters around the phrase, no word boundary is found, so the same
  // phrase fails.
  m->Lines = {"日本語"};
  EXPECT_FALSE(MatchesText(*m, "\"日本\""));
  m->Lines = {"a表 x"};  // 95 5C: the trail byte is no escape character in a pattern
  EXPECT_TRUE(MatchesText(*m, "\"表 x\""));
}

// An invalid pattern raises ERegExpr whether the phrase is required or negated.
TEST(MemoItem, BadPhraseRaisesToTheCaller) {
  TMemoFile file(nullptr);
  TMemoItem* m = file.NewMemo();
  EXPECT_THROW(MatchesText(*m, "\"a(b\""), qx::ERegExpr);
  EXPECT_THROW(MatchesText(*m, "-\"[\""), qx::ERegExpr);
}
