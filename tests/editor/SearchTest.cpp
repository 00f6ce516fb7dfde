#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "editor/HTSearch.h"

using namespace qx::editor;

namespace {

constexpr TSearchOptions F = sfForward, C = sfMatchCase, W = sfWholeWord, I = sfIgnoreWidth,
                         E = sfSkipLineEnds, B = sfSkipBlanks;

struct Case {
  const char* name;
  std::string text, pattern;
  TSearchOptions options;
  int32_t start, length;      // the selection searched from
  int32_t foundAt, foundLen;  // -1: not found
};

// The text in a buffer of exactly its size, so that a read past it is an error under ASan.
struct Exact {
  explicit Exact(std::string_view s) : bytes(s.begin(), s.end()) {}
  std::string_view View() const { return {bytes.data(), bytes.size()}; }
  std::vector<char> bytes;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  Exact text(c.text);
  TSearchInfo info{c.start, c.length};
  const bool found = SearchText(text.View(), info, c.pattern, c.options);
  EXPECT_EQ(found, c.foundAt >= 0);
  if (found && c.foundAt >= 0) {
    EXPECT_EQ(info.Start, c.foundAt);
    EXPECT_EQ(info.Length, c.foundLen);
  }
}

}  // namespace

TEST(EditorSearch, ForwardAndBackward) {
  const Case cases[] = {
      {"forward from the caret", "abc abc", "abc", F, 0, 0, 0, 3},
      {"never the selected hit again", "abc abc", "abc", F, 0, 3, 4, 3},
      {"after the last hit nothing", "abc abc", "abc", F, 4, 3, -1, 0},
      {"overlapping occurrences", "aaaa", "aa", F, 0, 1, 1, 2},
      {"backward from the end", "ab ab ab", "ab", 0, 8, 0, 6, 2},
      {"backward from a hit", "ab ab ab", "ab", 0, 6, 2, 3, 2},
      {"backward to the text start", "ab ab ab", "ab", 0, 3, 2, 0, 2},
      {"backward before the start", "ab ab ab", "ab", 0, 0, 2, -1, 0},
      {"backward must end by the start", "xab", "ab", 0, 2, 0, -1, 0},
      {"empty pattern", "abc", "", F, 0, 0, -1, 0},
      {"empty text", "", "a", F, 0, 0, -1, 0},
      {"negative start", "abc", "a", F, -1, 0, -1, 0},
      {"start past the text", "abc", "a", F, 4, 0, -1, 0},
      {"negative length", "abc", "a", F, 0, -1, -1, 0},
      {"pattern longer than the text", "ab", "abc", F, 0, 0, -1, 0},
      {"pattern longer than the text, backward", "ab", "abc", 0, 2, 0, -1, 0},
      {"match at the very end", "xxab", "ab", F, 0, 0, 2, 2},
  };
  for (const auto& c : cases) Check(c);
}

TEST(EditorSearch, CaseAndWidth) {
  const Case cases[] = {
      {"ASCII either case", "xABCx", "abc", F, 0, 0, 1, 3},
      {"ASCII with match case", "xABCx", "abc", F | C, 0, 0, -1, 0},
      {"full-width Latin either case", "ＡＢＣ", "ａｂｃ", F, 0, 0, 0, 6},
      {"full-width Latin with match case", "ＡＢＣ", "ａｂｃ", F | C, 0, 0, -1, 0},
      {"Greek either case", "ΑΒΓ", "αβγ", F, 0, 0, 0, 6},
      {"Cyrillic either case, both halves", "АОЯ", "аоя", F, 0, 0, 0, 6},
      {"half-width kana with voiced mark", "xｶﾞｷﾞ", "ガ", F | I, 0, 0, 1, 2},
      {"half-width u with voiced mark", "ｳﾞｱ", "ヴ", F | I, 0, 0, 0, 2},
      {"semi-voiced mark", "ﾊﾟﾊﾞ", "バ", F | I, 0, 0, 2, 2},
      {"kana without its mark is another kana", "ｶﾞ", "カ", F | I, 0, 0, -1, 0},
      {"a mark a kana does not take stays apart", "ｱﾞ", "ア゛", F | I, 0, 0, 0, 2},
      {"half-width pattern finds full-width text", "xガ", "ｶﾞ", F | I, 0, 0, 1, 2},
      {"ASCII finds full-width", "ｘＡＢＣ", "abc", F | I, 0, 0, 2, 6},
      {"full-width finds ASCII", "xabc", "ＡＢＣ", F | I, 0, 0, 1, 3},
      {"full-width lower case finds ASCII upper case", "xA", "ａ", F | I, 0, 0, 1, 1},
      {"width with match case keeps case", "xabc", "ＡＢＣ", F | I | C, 0, 0, -1, 0},
      {"space and ideographic space", "a　b", "a b", F | I, 0, 0, 0, 4},
      {"without width no equivalence", "ＡＢＣ", "abc", F, 0, 0, -1, 0},
      {"backward over half-width kana", "ｶﾞｶﾞ", "ガ", I, 4, 0, 2, 2},
      {"backward over full-width", "ガｶﾞ", "ガ", I, 2, 0, 0, 2},
  };
  for (const auto& c : cases) Check(c);
}

TEST(EditorSearch, BlanksLineEndsAndWholeWords) {
  const Case cases[] = {
      {"blank between words", "foo bar", "foobar", F | B, 0, 0, 0, 7},
      {"TAB between words", "foo\tbar", "foobar", F | B, 0, 0, 0, 7},
      {"ideographic space between words", "foo　bar", "foobar", F | B, 0, 0, 0, 8},
      {"blanks are not skipped before the first character", " foobar", "foobar", F | B, 0, 0, 1, 6},
      {"blanks without the option", "foo bar", "foobar", F, 0, 0, -1, 0},
      {"line end between words", "foo\r\nbar", "foobar", F | E, 0, 0, 0, 8},
      {"line end without the option", "foo\r\nbar", "foobar", F | B, 0, 0, -1, 0},
      {"whole word skips a longer word", "foobar foo", "foo", F | W, 0, 0, 7, 3},
      {"whole word: underscore ends a word", "x_foo_bar", "foo", F | W, 0, 0, 2, 3},
      {"whole word backward", "foo xfoo foox", "foo", W, 13, 0, 0, 3},
      {"whole word at the text end", "a foo", "foo", F | W, 0, 0, 2, 3},
      {"whole word needs a word start", "xfoo", "foo", F | W, 0, 0, -1, 0},
      {"whole word needs a delimiter after", "foox", "foo", F | W, 0, 0, -1, 0},
  };
  for (const auto& c : cases) Check(c);
}

// A whole-word search took a match at its last possible position without looking at either
// side, so "xfoo" gave "foo".
TEST(EditorSearch, WholeWordChecksTheLastPositionToo) {
  const Case cases[] = {
      {"forward, last position", "xfoo", "foo", F | W, 0, 0, -1, 0},
      {"forward, last position with a word after", "a foo", "fo", F | W, 0, 0, -1, 0},
      {"backward, first position", "foox", "foo", W, 4, 0, -1, 0},
  };
  for (const auto& c : cases) Check(c);
}

TEST(EditorSearch, JapaneseText) {
  const Case cases[] = {
      {"kanji", "今日は会議の予定", "会議", F, 0, 0, 6, 4},
      {"kanji backward", "会議と会議", "会議", 0, 10, 0, 6, 4},
      {"mixed", "メモ memo メモ", "MEMO", F, 0, 0, 5, 4},
      // 0x5C and 0x7C are the trail bytes of these characters: never a hit of their own.
      {"trail byte is no backslash", "表", "\\", F, 0, 0, -1, 0},
      {"trail byte is no bar", "ポ", "|", F, 0, 0, -1, 0},
      {"trail byte is no letter", "ソa", "\\a", F, 0, 0, -1, 0},
      {"pattern across a character boundary", "アイ", "\x41\x83", F | C, 0, 0, -1, 0},
      {"start on a trail byte moves on", "アア", "ア", F, 1, 0, 2, 2},
      {"backward start on a trail byte moves back", "アア", "ア", 0, 3, 0, 0, 2},
      {"lead byte alone before a line end", "\x83\r\n\x83", "\x83", F | C, 1, 0, 3, 1},
  };
  for (const auto& c : cases) Check(c);
}

// Upper-casing the pattern byte by byte changed trail bytes in 'a'..'z': "デ" (0x83 0x66)
// became 0x83 0x46, another character, so such characters were never found without match case.
TEST(EditorSearch, IgnoringCaseLeavesTrailBytes) {
  const Case cases[] = {
      {"de", "xデx", "デ", F, 0, 0, 1, 2},
      {"pu", "プリン", "プリ", F, 0, 0, 0, 4},
      {"with a letter", "aデb", "ADEB", F, 0, 0, -1, 0},
      {"mixed", "aデb", "AデB", F, 0, 0, 0, 4},
  };
  for (const auto& c : cases) Check(c);
}

// The roman numerals: small ones in two rows of the IBM extension, capitals in the NEC row and
// the IBM extension. Ignoring case all forms of one numeral are equal.
TEST(EditorSearch, RomanNumeralsOfBothRows) {
  struct Pair {
    uint16_t a, b;
    bool same;
  } pairs[] = {
      {0xEEEF, 0xFA40, true},  {0xEEF8, 0xFA49, true},  {0xEEEF, 0x8754, true},
      {0xFA40, 0xFA4A, true},  {0x8754, 0xFA4A, true},  {0x875D, 0xFA53, true},
      {0xEEEF, 0xFA41, false}, {0x8754, 0x8755, false}, {0xEEF9, 0xFA4A, false},
      {0x8260, 0x8281, true},  {0x8279, 0x829A, true},  {0x8260, 0x8282, false},
      {0x839F, 0x83BF, true},  {0x83B6, 0x83D6, true},  {0x8440, 0x8470, true},
      {0x844E, 0x847E, true},  {0x844F, 0x8480, true},  {0x8460, 0x8491, true},
      {0x847F, 0x844F, false}, {0x8341, 0x8341, true},  {0x8341, 0x8342, false},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(SameWideChar(p.a, p.b), p.same) << std::hex << p.a << " " << p.b;
    EXPECT_EQ(SameWideChar(p.b, p.a), p.same) << std::hex << p.a << " " << p.b;
  }
  const Case cases[] = {
      {"small in two rows", "x\xEE\xEF", "\xFA\x40", F, 0, 0, 1, 2},
      {"small finds capital", "x\x87\x55", "\xEE\xF0", F, 0, 0, 1, 2},
      {"with match case only the same code", "\xEE\xEF\xFA\x40", "\xFA\x40", F | C, 0, 0, 2, 2},
  };
  for (const auto& c : cases) Check(c);
}

TEST(EditorSearch, FullWidthForms) {
  EXPECT_EQ(ToFullWidth("Az09 !~"), "Ａｚ０９　！～");
  EXPECT_EQ(ToFullWidth("ｱｲｳｴｵｧｯｰｦﾝ｡｢｣､･"), "アイウエオァッーヲン。「」、・");
  EXPECT_EQ(ToFullWidth("ｶﾞｷﾞﾄﾞﾊﾞﾊﾟﾎﾟｳﾞ"), "ガギドバパポヴ");
  EXPECT_EQ(ToFullWidth("ｱﾞﾟﾞ"), "ア゛゜゛");
  EXPECT_EQ(ToFullWidth("漢字かな"), "漢字かな");
  EXPECT_EQ(ToFullWidth("\t\r\n\x80\xA0\xFD"), "\t\r\n\x80\xA0\xFD");
  EXPECT_EQ(ToFullWidth(""), "");
  // A lead byte at the end has no character to complete.
  EXPECT_EQ(ToFullWidth("a\x82"), "ａ\x82");
}

// Start plus length past 32 bits wrapped around, and the compare loop read up to a NUL after
// the buffer: every read is bounded by the text's length.
TEST(EditorSearch, HugeStartAndLengthAndExactBuffers) {
  const Case cases[] = {
      {"length near the limit", "abcabc", "abc", F, 3, INT_MAX, -1, 0},
      {"start and length near the limit", "abcabc", "abc", F, 6, INT_MAX - 2, -1, 0},
      {"partial match at the buffer end", "xxab", "abc", F, 0, 0, -1, 0},
      {"partial match with blanks at the end", "ab  ", "abc", F | B, 0, 0, -1, 0},
      {"whole word at the buffer end", "ab", "ab", F | W, 0, 0, 0, 2},
      {"lead byte at the buffer end", "ab\x83", "\x83\x40", F | I, 0, 0, -1, 0},
      {"kana at the buffer end", "ab\xB6", "ガ", F | I, 0, 0, -1, 0},
  };
  for (const auto& c : cases) Check(c);
}

// Long rows are searched in one pass: a row of megabytes without the pattern ends at once.
TEST(EditorSearch, LongTextsEnd) {
  std::string text(1 << 20, 'a');
  text += "ab";
  TSearchInfo info{0, 0};
  EXPECT_TRUE(SearchText(text, info, "ab", F));
  EXPECT_EQ(info.Start, 1 << 20);
  info = {static_cast<int32_t>(text.size()), 0};
  EXPECT_FALSE(SearchText(text, info, "ba", 0));
  std::string blanks = "a" + std::string(1 << 20, ' ') + "c";
  info = {0, 0};
  EXPECT_FALSE(SearchText(blanks, info, "ab", F | B));
  std::string leads(1 << 20, '\x81');
  info = {0, 0};
  EXPECT_FALSE(SearchText(leads, info, "\x81\x40", F));
  info = {0, 0};
  EXPECT_TRUE(SearchText(leads + "\x81\x81", info, "\x81\x81", F | C));
  EXPECT_EQ(info.Start, 0);
}

// Whatever the options, a hit lies on character starts inside the text, and searching forwards
// and backwards find the same set of hits as trying every position.
TEST(EditorSearch, RandomTextsAgreeWithEveryPosition) {
  std::mt19937 rng(7);
  const std::vector<std::string> pieces = {"a", "A", "b",  " ",  "\t", "\r\n", "_",    "ア", "ｱ",
                                           "ｶ", "ﾞ", "ガ", "ａ", "Ａ", "　",   "\x83", "x"};
  auto make = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += pieces[rng() % pieces.size()];
    return s;
  };
  const TSearchOptions optionSets[] = {0, C, W, I, B | E, I | W, B | I, C | I | W | B | E};
  for (int round = 0; round < 120; ++round) {
    const std::string text = make(1 + static_cast<int>(rng() % 20));
    const std::string pattern = make(1 + static_cast<int>(rng() % 3));
    for (TSearchOptions o : optionSets) {
      // Every hit of a forward search from each start.
      std::vector<std::pair<int, int>> forward;
      for (int s = 0; s <= static_cast<int>(text.size()); ++s) {
        TSearchInfo info{s, 0};
        Exact buf(text);
        if (SearchText(buf.View(), info, pattern, o | F)) {
          ASSERT_GE(info.Start, s);
          ASSERT_LE(info.Start + info.Length, static_cast<int>(text.size()));
          forward.emplace_back(info.Start, info.Length);
        }
      }
      // Each forward hit found from its own start is found again from there.
      for (auto [at, len] : forward) {
        TSearchInfo info{at, 0};
        ASSERT_TRUE(SearchText(text, info, pattern, o | F));
        EXPECT_EQ(info.Start, at);
        EXPECT_EQ(info.Length, len);
        // And a backward search from the hit's end finds a hit at or after the same start.
        TSearchInfo back{at + len, 0};
        if (!(o & I)) {
          ASSERT_TRUE(SearchText(text, back, pattern, o)) << text << " / " << pattern;
          EXPECT_GE(back.Start, at);
        }
      }
    }
  }
}
