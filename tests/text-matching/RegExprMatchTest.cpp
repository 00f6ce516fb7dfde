#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RegExprTestUtil.h"
#include "text-matching/RegExpr.h"

using namespace qx;

namespace {

struct MatchCase {
  const char16_t* pattern;
  const char16_t* mods;
  std::u16string input;
  int offset;
  int pos;  // 0: no match
  int len;
  std::vector<std::pair<int, int>> groups;  // pos and len of groups 1.., {-1, -1} unset
};

const std::u16string kNulInput(u"ab\0cd", 5);

const MatchCase kCases[] = {
    // Search driver and anchors.
    {u"b*", u"", u"abc", 1, 1, 0, {}},
    {u"^abc", u"", u"xabc", 2, 0, 0, {}},
    {u"abc", u"", u"xabc", 2, 2, 3, {}},
    {u"c", u"", u"abc", 4, 0, 0, {}},
    {u"x*", u"", u"abc", 4, 4, 0, {}},
    {u"a$", u"", u"a\nb", 1, 0, 0, {}},
    {u"b\\Z", u"", u"a\nb", 1, 3, 1, {}},
    {u"\\Ab", u"", u"ab", 1, 0, 0, {}},
    // Case: ASCII letters only.
    {u"ABC", u"i", u"xabc", 1, 2, 3, {}},
    {u"\u00C4", u"i", u"\u00E4", 1, 0, 0, {}},
    {u"[a-c]+", u"i", u"xBcA", 1, 2, 3, {}},
    {u"[^a]", u"i", u"Ab", 1, 2, 1, {}},
    {u"(a)\\1", u"i", u"aA", 1, 1, 2, {{1, 1}}},
    // Multi-line with the default separators, the parentheses included.
    {u"^b", u"m", u"a(b", 1, 3, 1, {}},
    {u"a$", u"m", u"a\r\nb", 1, 1, 1, {}},
    {u"^\\n", u"m", u"a\r\nb", 1, 0, 0, {}},
    {u"\\r$", u"m", u"a\r\nb", 1, 0, 0, {}},
    {u"^b", u"m", u"a\r\nb", 1, 4, 1, {}},
    {u"a$", u"m", u"a)", 1, 1, 1, {}},
    {u"^$", u"m", u"\n\n", 2, 2, 0, {}},
    // Dot without s stops at separators and at a CR LF pair.
    {u"a.c", u"-s", u"a\nc", 1, 0, 0, {}},
    {u"a.c", u"-s", u"a)c", 1, 0, 0, {}},
    {u"a.c", u"-s", u"abc", 1, 1, 3, {}},
    {u"a.*", u"-s", u"ab(cd", 1, 1, 2, {}},
    {u"a.*", u"", u"ab(cd", 1, 1, 5, {}},
    // Groups and back references.
    {u"(a)|b", u"", u"b", 1, 1, 1, {{-1, -1}}},
    {u"(a)\\1", u"", u"aa", 1, 1, 2, {{1, 1}}},
    {u"(a)?\\1", u"", u"b", 1, 0, 0, {}},
    {u"\\1(a)", u"", u"aa", 1, 0, 0, {}},
    {u"(ab)*", u"", u"ababx", 1, 1, 4, {{3, 2}}},
    {u"(a|b)+c", u"", u"xabbc", 1, 2, 4, {{4, 1}}},
    {u"(a|b){2}", u"", u"ab", 1, 1, 2, {{2, 1}}},
    {u"(a+)+b", u"", u"aaab", 1, 1, 4, {{1, 3}}},
    {u"((a)|b)+", u"", u"ab", 1, 1, 2, {{2, 1}, {1, 1}}},
    // Loops restore their state when an attempt fails.
    {u"(a|ab){0,2}c", u"", u"ababc", 1, 1, 5, {{3, 2}}},
    {u"(a|ab){2}c", u"", u"ababc", 1, 1, 5, {{3, 2}}},
    {u"(a|ab)(c|bcd){1,2}(d*)", u"", u"abcd", 1, 1, 4, {{1, 1}, {2, 3}, {5, 0}}},
    // Repeated back references move by whole repetitions.
    {u"(ab)\\1*c", u"", u"ababc", 1, 1, 5, {{1, 2}}},
    {u"(ab)\\1+c", u"", u"abababc", 1, 1, 7, {{1, 2}}},
    {u"(ab)\\1{1,2}", u"", u"abababab", 1, 1, 6, {{1, 2}}},
    {u"(ab)\\1*?c", u"", u"ababc", 1, 1, 5, {{1, 2}}},
    // A group one character long still repeats lazily as a reference, not as a character.
    {u"(a)\\1*?b", u"", u"aaab", 1, 1, 4, {{1, 1}}},
    {u"(a)\\1+?b", u"", u"aaab", 1, 1, 4, {{1, 1}}},
    {u"(a)\\1{0,3}?b", u"i", u"aAab", 1, 1, 4, {{1, 1}}},
    {u"(a*)\\1{3}b", u"", u"b", 1, 1, 1, {{1, 0}}},
    {u"(a*)x\\1*$", u"", u"x", 1, 1, 1, {{1, 0}}},
    // At or above its minimum, an iteration that consumes nothing ends its loop; below it, the
    // iteration counts and the loop goes on.
    {u"(a{0,3})*b", u"", u"b", 1, 1, 1, {{1, 0}}},
    {u"(^b?){2}c", u"", u"bc", 1, 1, 2, {{1, 1}}},
    {u"(^b?){2,}c", u"", u"bc", 1, 1, 2, {{1, 1}}},
    {u"(^b?){2,3}?c", u"", u"bc", 1, 1, 2, {{1, 1}}},
    {u"(b?){3}c", u"", u"bc", 1, 1, 2, {{2, 0}}},
    {u"(a|\\b){2}x", u"", u"x", 1, 1, 1, {{1, 0}}},
    {u"(\\b|a)+?x", u"", u"ax", 1, 1, 2, {{1, 1}}},
    {u"(a?)(\\1)*x", u"", u"x", 1, 1, 1, {{1, 0}, {1, 0}}},
    {u"(a|)+b", u"", u"aab", 1, 1, 3, {{3, 0}}},
    {u"(a?){3}b", u"", u"aab", 1, 1, 3, {{3, 0}}},
    // A group being re-entered does not count as set.
    {u"((a|\\2)x)+", u"", u"axx", 1, 1, 2, {{1, 2}, {1, 1}}},
    // NUL: a NUL literal never matches, a NUL class member is ignored, input ends at NUL.
    {u"[\\x00a]", u"", u"a", 1, 1, 1, {}},
    {u"a\\x{0}", u"", u"a", 1, 0, 0, {}},
    {u"a\\x{}|b", u"", u"ab", 1, 2, 1, {}},
    {u".*", u"", kNulInput, 1, 1, 2, {}},
    {u"b.*d", u"", kNulInput, 1, 0, 0, {}},
    {u"c", u"", kNulInput, 1, 0, 0, {}},
    {u"$", u"", kNulInput, 1, 3, 0, {}},
    // Classes.
    {u"[]a]+", u"", u"x]a", 1, 2, 2, {}},
    {u"[a-]+", u"", u"x-a", 1, 2, 2, {}},
    {u"[\\d-z]+", u"", u"y5-z", 1, 2, 3, {}},
    {u"[a-\\d]+", u"", u"b-a3", 1, 2, 3, {}},
    {u"[\\D]", u"", u"1D", 1, 2, 1, {}},
    {u"[\\x41-\\x43]+", u"", u"xABCD", 1, 2, 3, {}},
    {u"[\\w]+", u"", u"-a_1-", 1, 2, 3, {}},
    {u"[^\\s]+", u"", u" ab ", 1, 2, 2, {}},
    {u"[\u0430-\u044F]", u"", u"\u0451", 1, 1, 1, {}},
    {u"[\u0430-\u044F]", u"-r", u"\u0451", 1, 0, 0, {}},
    {u"[\u0410-\u042F]", u"", u"\u0401", 1, 1, 1, {}},
    {u"[\u0430-\u042F]+", u"", u"\u0401\u0451\u0416\u0436", 1, 1, 4, {}},
    // Literal runs and braces taken literally.
    {u"a{", u"", u"a{", 1, 1, 2, {}},
    {u"a{,3}", u"", u"a{,3}", 1, 1, 5, {}},
    {u"a{2", u"", u"aa{2", 1, 2, 3, {}},
    {u"a{2,3", u"", u"a{2,3", 1, 1, 5, {}},
    {u"{a", u"", u"{a", 1, 1, 2, {}},
    {u"ab*", u"", u"abbb", 1, 1, 4, {}},
    {u"abc{2}", u"", u"abcabc", 1, 0, 0, {}},
    {u"abc{2}", u"", u"abcc", 1, 1, 4, {}},
    {u"a.b", u"", u"a.b", 1, 1, 3, {}},
    {u"\\.\\t\\x41\\x{42}", u"", u"x.\tAB", 1, 2, 4, {}},
    {u"\\0", u"", u"a0", 1, 2, 1, {}},
    // Laziness.
    {u"a*?", u"", u"aaa", 1, 1, 0, {}},
    {u"a+?", u"", u"aaa", 1, 1, 1, {}},
    {u"a*?b", u"", u"aaab", 1, 1, 4, {}},
    {u"a{2,}?", u"", u"aaaa", 1, 1, 2, {}},
    {u"(ab)+?", u"", u"ababab", 1, 1, 2, {{1, 2}}},
    {u"(ab)*?c", u"", u"ababc", 1, 1, 5, {{3, 2}}},
    {u"(ab)??c", u"", u"abc", 1, 1, 3, {{1, 2}}},
    {u"a+", u"-g", u"aaa", 1, 1, 1, {}},
    {u"a+?", u"-g", u"aaa", 1, 1, 1, {}},
    {u"<.+>", u"-g", u"<a><b>", 1, 1, 3, {}},
    // Inline modifiers end with their group.
    {u"(?i)abc", u"", u"ABC", 1, 1, 3, {}},
    {u"((?i)a)b", u"", u"AB", 1, 0, 0, {}},
    {u"((?i)a)b", u"", u"Ab", 1, 1, 2, {{1, 1}}},
    {u"a(?#note)b", u"", u"ab", 1, 1, 2, {}},
    {u"(?-i)a", u"i", u"A", 1, 0, 0, {}},
    // Extended syntax.
    {u"a b # note", u"x", u"ab", 1, 1, 2, {}},
    {u"a b*", u"x", u"abbb", 1, 1, 4, {}},
    {u"a#note\nb", u"x", u"ab", 1, 1, 2, {}},
    {u"(?x) a b", u"", u"ab", 1, 1, 2, {}},
    // Word boundaries and classes of characters.
    {u"\\bfoo\\b", u"", u"a foo b", 1, 3, 3, {}},
    {u"\\bfoo\\b", u"", u"afoo", 1, 0, 0, {}},
    {u"\\Boo", u"", u"oo foo", 1, 5, 2, {}},
    {u"\\w+", u"", u"\u3042\u3044abc", 1, 3, 3, {}},
    {u"\\d+", u"", u"ab123c", 1, 3, 3, {}},
    {u"\\D\\S\\W", u"", u"1a b", 1, 0, 0, {}},
    {u"\\s+", u"", u"a \t\r\nb", 1, 2, 4, {}},
    {u"\\s", u"", u"a\vb", 1, 0, 0, {}},
    // The scan for a first character finds it by either byte, in any company.
    {u"\u3000x", u"", u"a\u3000b\u0030\u3000x", 1, 5, 2, {}},
    {u"\u4F1A\u8B70", u"", u"\u1A4F\u4F1A\u4F1A\u8B70", 1, 3, 2, {}},
    {u"\\bq", u"i", u"aq Q", 1, 4, 1, {}},
    {u"\u4F1A+", u"", std::u16string(300, u'\u001A') + u"\u4F1A", 1, 301, 1, {}},
    // Fixed counts of digits between single characters, as in dates.
    {u"([0-9]{4})/(\\d{2}) ", u"", u"x2026/1/05 2026/05 ", 1, 12, 8, {{12, 4}, {17, 2}}},
    {u"[0-9]{4}/", u"", u"2026", 1, 0, 0, {}},
    {u"([0-9]{2}):|x:", u"", u"1x:", 1, 2, 2, {{-1, -1}}},
    {u"(1|[0-9]{2}):", u"", u"12:", 1, 1, 3, {{1, 2}}},
    {u"a{2}b{2}c", u"", u"aabbaabbc", 1, 5, 5, {}},
    // Nothing can start a match: the search finds no place.
    {u"[\\x00]", u"", u"ab", 1, 0, 0, {}},
    {u"[\\x00]", u"i", u"ab", 1, 0, 0, {}},
};

TEST(RegExprMatch, TableOfCases) {
  for (const MatchCase& c : kCases) {
    SCOPED_TRACE(Narrow(c.pattern) + " / " + Narrow(c.mods) + " on " + Narrow(c.input));
    TRegExpr re;
    ApplyModifiers(re, c.mods);
    re.SetExpression(c.pattern);
    re.SetInputString(c.input);
    const bool found = re.ExecFrom(c.offset);
    ASSERT_EQ(found, c.pos != 0);
    if (!found) {
      for (int i = 0; i < TRegExpr::NSUBEXP; ++i) EXPECT_EQ(re.GetMatchPos(i), -1);
      continue;
    }
    EXPECT_EQ(re.GetMatchPos(0), c.pos);
    EXPECT_EQ(re.GetMatchLen(0), c.len);
    for (size_t g = 0; g < c.groups.size(); ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      EXPECT_EQ(re.GetMatchPos(static_cast<int>(g + 1)), c.groups[g].first);
      EXPECT_EQ(re.GetMatchLen(static_cast<int>(g + 1)), c.groups[g].second);
    }
  }
}

TEST(RegExprMatch, PairedSeparatorCanBeChangedOrCleared) {
  TRegExpr re;
  ApplyModifiers(re, u"m");
  re.SetExpression(u"^b");
  ASSERT_TRUE(re.Exec(u"\rb"));
  EXPECT_EQ(re.GetMatchPos(0), 2);
  re.SetLinePairedSeparator(u"");
  re.SetLineSeparators(u"\n");
  EXPECT_FALSE(re.Exec(u"a\rb"));
  EXPECT_TRUE(re.Exec(u"a\nb"));
  re.SetLinePairedSeparator(u"xy");
  re.SetLineSeparators(u"xy");
  re.SetExpression(u"a$");
  EXPECT_TRUE(re.Exec(u"axyb"));
  re.SetExpression(u"^y");
  EXPECT_FALSE(re.Exec(u"axyb"));
  re.SetExpression(u"a.b");
  re.SetModifierS(false);
  EXPECT_FALSE(re.Exec(u"axb"));
  EXPECT_TRUE(re.Exec(u"azb"));
}

TEST(RegExprMatch, WordAndSpaceSetsCanBeChanged) {
  TRegExpr re;
  re.SetWordChars(u"ab\u3042");
  re.SetExpression(u"\\b\\w+\\b");
  ASSERT_TRUE(re.Exec(u"x\u3042ab-"));
  EXPECT_EQ(re.GetMatchPos(0), 2);
  EXPECT_EQ(re.GetMatchLen(0), 3);
  re.SetSpaceChars(u"_");
  re.SetExpression(u"\\s");
  ASSERT_TRUE(re.Exec(u"a b_"));
  EXPECT_EQ(re.GetMatchPos(0), 4);
}

}  // namespace

namespace {

// The scans for the first character and for the input's end work in blocks: a hit or a NUL in
// every place of a block, and beyond, must be found.
TEST(RegExprMatch, ScansFindEveryPlace) {
  struct Scan {
    const char16_t* pattern;
    const char16_t* mods;
    char16_t put;
  } scans[] = {{u"q+", u"i", u'Q'},
               {u"\\bq", u"i", u'q'},
               {u"\u4F1A", u"", u'\u4F1A'},
               {u"\u3000", u"", u'\u3000'},
               {u"[xy]z?", u"", u'y'}};
  for (const Scan& s : scans) {
    TRegExpr re;
    ApplyModifiers(re, s.mods);
    re.SetExpression(s.pattern);
    for (int at = 0; at < 80; ++at) {
      std::u16string text(80, u'\u1A00');  // shares its low byte with nothing above
      text[at] = s.put;
      ASSERT_TRUE(re.Exec(text)) << Narrow(s.pattern) << " at " << at;
      EXPECT_EQ(re.GetMatchPos(0), at + 1) << Narrow(s.pattern);
      text[at] = 0;  // the same place as the end of the input
      if (at + 1 < 80) text[at + 1] = s.put;
      EXPECT_FALSE(re.Exec(text)) << Narrow(s.pattern) << " at " << at;
    }
  }
}

}  // namespace
