/*
 * Tests the rules for text typed into the search box: tidying blanks, a 255-byte limit, comparing
 * texts as sets of words, finding the /G and /c options, and turning a search into a new memo's
 * category title. DecideSearch combines these: it tidies the text, checks its length, then either
 * selects a filter tab holding the same words or adds a new one. A seeded random test checks each
 * rule against the regular expressions it is written in.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/core/main/SearchText.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"
#include "text-matching/RegExpr.h"

using namespace qx;

// Only ASCII blanks are trimmed and folded into one.
TEST(SearchText, NormalizedInTheBox) {
  const std::pair<const char*, const char*> cases[] = {
      {"  foo   bar  ", "foo bar"},
      {"foo", "foo"},
      {"\t foo \t", "foo"},
      {"a  \t  b", "a \t b"},                   // only blanks fold; a TAB stays
      {"ＡＢ　　メモ  表", "ＡＢ　　メモ 表"},  // full-width blanks are characters
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [typed, tidy] : cases) EXPECT_EQ(NormalizeSearchText(typed), tidy) << typed;
}

// The limit counts CP932 bytes, not characters.
TEST(SearchText, At255BytesAcceptedAt256Refused) {
  const std::string ascii255(255, 'a');
  EXPECT_FALSE(IsSearchTextTooLong(ascii255));
  EXPECT_TRUE(IsSearchTextTooLong(ascii255 + "b"));
  // A double-byte character counts two: 127 of them and one letter are 255 bytes.
  std::string kanji;
  for (int i = 0; i < 127; ++i) kanji += "表";
  EXPECT_FALSE(IsSearchTextTooLong(kanji + "a"));
  EXPECT_TRUE(IsSearchTextTooLong(kanji + "表"));
  EXPECT_STREQ(kSearchTextTooLongMessage,
               "\x8C\x9F\x8D\xF5\x83\x8F\x81\x5B\x83\x68\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC"
               "\x82\xB7\r\n255\x95\xB6\x8E\x9A\x88\xC8\x89\xBA\x82\xC9\x82\xB5\x82\xC4\x89\xBA"
               "\x82\xB3\x82\xA2\x81\x42");
  // The limit applies to the tidied text.
  const TSearchDecision d = DecideSearch("  " + ascii255 + "  ", {"すべて"}, true);
  EXPECT_EQ(d.What, TSearchDecision::kAddTab);
  EXPECT_EQ(d.Text, ascii255);
  EXPECT_EQ(DecideSearch(ascii255 + "  b", {"すべて"}, true).What, TSearchDecision::kTooLong);
}

TEST(SearchText, SameWordsInAnyOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Ordinary words fold case, full-width letters included, but option words do not; a repeated
  // word counts, so "a b b" and "a a b" differ.
  const Case cases[] = {
      {"bar FOO", "foo bar", true}, {"foo bar", "foo", false},
      {"/c foo", "foo /c", true},   {"/C foo", "/c foo", false},  // option words keep their case
      {"/t x /c", "/c /t X", true}, {"/G3 a", "/g3 a", false},
      {"ＡＢＣ", "ａｂｃ", true},  // full-width letters fold as everywhere else in lists
      {"すべて", "すべて", true},   {"a\tb", "b a", true},
      {"a b b", "a a b", false},    {"\"x y\"", "\"y x\"", false},  // quotes are part of the words
      {"/c /C", "/C /c", true},     {"", "", true},
  };
  // Both orders are checked because the comparison must be symmetric.
  for (const Case& c : cases) {
    EXPECT_EQ(SameSearchText(c.a, c.b), c.same) << c.a << " | " << c.b;
    EXPECT_EQ(SameSearchText(c.b, c.a), c.same) << c.b << " | " << c.a;
  }
}

TEST(SearchText, TabReuseNeverForARandomPick) {
  const std::vector<std::string> tabs{"すべて", "foo bar", "/c work", "/G3 e"};
  struct Case {
    const char* typed;
    TSearchDecision::Kind what;
    int32_t tab;
  };
  // "e /G3" has the same words as tab 3, yet a random pick never reuses a tab, so a new one is
  // added; "work /C" differs from tab 2 because /C is not /c.
  const Case cases[] = {
      {"  bar   FOO ", TSearchDecision::kSelectTab, 1},
      {"work /c", TSearchDecision::kSelectTab, 2},
      {"work /C", TSearchDecision::kAddTab, -1},
      {"すべて", TSearchDecision::kSelectTab, 0},
      {"e /G3", TSearchDecision::kAddTab, -1},  // each pick differs
      {"new", TSearchDecision::kAddTab, -1},
      {"   ", TSearchDecision::kNothing, -1},
  };
  for (const Case& c : cases) {
    const TSearchDecision d = DecideSearch(c.typed, tabs, true);
    EXPECT_EQ(d.What, c.what) << c.typed;
    EXPECT_EQ(d.Tab, c.tab) << c.typed;
  }
  // With the third argument false, even text matching tab 1 decides nothing.
  EXPECT_EQ(DecideSearch("foo bar", tabs, false).What, TSearchDecision::kNothing);

  TConfig settings;
  TMemoFile file(&settings);
  file.AddFilter("milk");
  file.AddFilter("/t tea");
  // Tab 0 is always "すべて" and filters follow in the order added, so FindFilterTab's indexes count
  // that first tab.
  EXPECT_EQ(FilterTabTexts(file), (std::vector<std::string>{"すべて", "milk", "/t tea"}));
  EXPECT_EQ(FindFilterTab(file, "TEA /t"), 2);
  EXPECT_EQ(FindFilterTab(file, "すべて"), 0);
  EXPECT_EQ(FindFilterTab(file, "coffee"), -1);
}

TEST(SearchText, OptionsFound) {
  // /G needs ASCII digits only and must stand as a word of its own, with blanks or the ends on
  // both sides.
  const std::pair<const char*, bool> picks[] = {
      {"/G3", true},   {"a /G12 b", true}, {"a\t/G1", true}, {"/G", false},    {"/g3", false},
      {"x/G3", false}, {"/G3x", false},    {"/G３", false},  {"/G3/G4", false}};
  for (const auto& [text, pick] : picks) EXPECT_EQ(IsRandomPick(text), pick) << text;
  const std::pair<const char*, bool> categories[] = {
      {"/c", true}, {"work /c", true}, {"/C", false}, {"/ca", false}, {"a/c", false}};
  for (const auto& [text, cat] : categories) EXPECT_EQ(HasCategoryOption(text), cat) << text;
}

TEST(SearchText, CategoryOfANewMemo) {
  // Each option becomes one blank, runs of blanks fold, and trailing blanks are cut before the
  // delimiter and a blank are added; a leading blank is kept. A blank shared by two options is
  // used up by the first match, so the second stays.
  const std::pair<const char*, const char*> cases[] =
      {
          {"/c work /G2", " work: "},  // the leading blank stays
          {"work", "work: "},          {"/c work", " work: "},
          {"/c /t x", " /t x: "},  // of two options one blank apart only the first goes
          {"a  \t b /c", "a b: "},     {"/x", ": "},
          {"仕事 /c 表", "仕事 表: "}, {"", ": "},
      };
  for (const auto& [text, title] : cases) EXPECT_EQ(SearchTextToCategory(text, ":"), title) << text;
  // The delimiter is used as given.
  EXPECT_EQ(SearchTextToCategory("/c 表", "|"), " 表| ");
}

// The rules are written in terms of regular expressions; byte for byte the same results as the
// engine gives on texts made of the characters that matter.
TEST(SearchText, AgreesWithTheRegularExpressions) {
  const std::vector<std::string> alphabet{" ", "\t", "\r\n", "/",  "c",    "C", "G", "t",
                                          "1", "2",  "x",    "表", "\x82", ":", "　"};
  // The fixed seed makes the 3000 texts the same on every run.
  std::mt19937 gen(12345);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), len(0, 9);
  auto regexReplace = [](const char16_t* pattern, const std::u16string& in) {
    std::u16string out;
    ReplaceByRegExpr(pattern, in, u" ", out, false);
    return out;
  };
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    for (size_t i = len(gen); i > 0; --i) text += alphabet[pick(gen)];
    // The engine works on UTF-16, so each text is converted, and the category result is converted
    // back to CP932 for comparison.
    const std::u16string wide = Cp932ToUtf16(text);
    EXPECT_EQ(IsRandomPick(text), RegExprMatches(u"(^|\\s)/G[0-9]+($|\\s)", wide)) << text;
    EXPECT_EQ(HasCategoryOption(text), RegExprMatches(u"(^|\\s)/c($|\\s)", wide)) << text;
    // The replacements run in this order: single-letter options, then /G picks, then blank runs,
    // followed by TrimRight and ": ".
    std::u16string cat = regexReplace(u"(^|\\s)/[a-zA-Z]($|\\s)", wide);
    cat = regexReplace(u"(^|\\s)/G[0-9]+($|\\s)", cat);
    cat = regexReplace(u"\\s+", cat);
    EXPECT_EQ(SearchTextToCategory(text, ":"), TrimRight(Utf16ToCp932(cat)) + ": ") << text;
    TStringList pieces;
    // The expected words are the pieces between runs of whitespace.
    SplitByRegExpr(u"[\\s]+", wide, pieces);
    std::vector<std::string> expected;
    for (int i = 0; i < pieces.Count(); ++i) expected.push_back(pieces[i]);
    EXPECT_EQ(SplitSearchWords(text), expected) << text;
  }
}
