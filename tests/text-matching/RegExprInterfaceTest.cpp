/*
 * Tests TRegExpr's public interface. Searches use Exec, ExecNext and ExecFrom with match positions
 * counted from 1. Usage errors come as ERegExpr codes, and the tests also cover modifiers and
 * their process-wide defaults, match slots, template expansion, the split and replace helpers, and
 * the loop and backtracking limits. Inputs end at their first NUL, and a compiled program is
 * reused across inputs, expressions and engines only when it gives the same results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RegExprTestUtil.h"
#include "text-matching/RegExpr.h"

using namespace qx;

namespace {

// Returns the ErrorCode of an ERegExpr thrown by f, or 0 when f returns normally; any other
// exception passes through.
int ErrorCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ERegExpr& e) {
    return e.ErrorCode;
  }
  return 0;
}

// "b*" on "abc" finds an empty match at 1 before 'a', "b" at 2, an empty match at 3 before 'c',
// and an empty match at 4 at the end. After an empty match the search moves one character ahead so
// it does not find the same match again.
TEST(RegExprInterface, ExecNextWalksEveryMatchAndStepsOverEmptyOnes) {
  TRegExpr re;
  re.SetExpression(u"b*");
  ASSERT_TRUE(re.Exec(u"abc"));
  std::vector<std::pair<int, int>> seen{{re.GetMatchPos(0), re.GetMatchLen(0)}};
  while (re.ExecNext()) seen.emplace_back(re.GetMatchPos(0), re.GetMatchLen(0));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 0}, {4, 0}}));
  // After a failed search no slot is set, so ExecNext has nothing to go on from.
  EXPECT_EQ(ErrorCodeOf([&] { re.ExecNext(); }), 1007);
}

// With "abc", position 4 is the end, where "x*" still matches empty. Position 5 lies past the end
// and simply fails. Position 0 raises 1006.
TEST(RegExprInterface, OffsetsAroundTheEnd) {
  TRegExpr re;
  re.SetExpression(u"x*");
  re.SetInputString(u"abc");
  EXPECT_FALSE(re.ExecFrom(5));
  ASSERT_TRUE(re.ExecFrom(4));
  EXPECT_EQ(re.GetMatchPos(0), 4);
  EXPECT_EQ(re.GetMatchLen(0), 0);
  EXPECT_EQ(ErrorCodeOf([&] { re.ExecFrom(0); }), 1006);
}

TEST(RegExprInterface, UsageErrors) {
  TRegExpr re;
  // With no expression the code is 1003; once an expression is set but no input has been given,
  // ExecFrom and ExpandTemplate raise 1005.
  EXPECT_EQ(ErrorCodeOf([&] { re.ExecFrom(1); }), 1003);
  re.SetExpression(u"a");
  EXPECT_EQ(ErrorCodeOf([&] { re.ExecFrom(1); }), 1005);
  EXPECT_EQ(ErrorCodeOf([&] { (void)re.InputString(); }), 1008);
  EXPECT_EQ(ErrorCodeOf([&] { re.ExecNext(); }), 1007);
  // Modifier indices 7 and 0 both lie outside the accepted range and raise 1013.
  EXPECT_EQ(ErrorCodeOf([&] { re.SetModifier(7, true); }), 1013);
  EXPECT_EQ(ErrorCodeOf([&] { re.SetModifier(0, true); }), 1013);
  EXPECT_EQ(ErrorCodeOf([&] { re.ExpandTemplate(u"$1"); }), 1005);
  // One character, two equal characters and three characters are all refused with 128, reported at
  // position 0.
  for (const char16_t* bad : {u"a", u"aa", u"abc"}) {
    try {
      re.SetLinePairedSeparator(bad);
      ADD_FAILURE() << Narrow(bad);
    } catch (const ERegExpr& e) {
      EXPECT_EQ(e.ErrorCode, 128);
      EXPECT_EQ(e.Message(), re.ErrorText(128) + " (pos 0)");
    }
  }
  re.SetExpression(u"");
  EXPECT_EQ(ErrorCodeOf([&] { re.Exec(u"a"); }), 1003);
}

TEST(RegExprInterface, ModifiersAndDefaults) {
  TRegExpr re;
  EXPECT_FALSE(re.ModifierI());
  EXPECT_TRUE(re.ModifierR());
  EXPECT_TRUE(re.ModifierS());
  EXPECT_TRUE(re.ModifierG());
  EXPECT_FALSE(re.ModifierM());
  EXPECT_FALSE(re.ModifierX());
  EXPECT_EQ(re.LinePairedSeparator(), u"\r\n");
  // The explicit length 7 keeps the trailing NUL, which the literal alone would end the string at;
  // '(' and ')' count as line separators too.
  EXPECT_EQ(re.LineSeparators(), std::u16string(u"\r\n\v\f()\0", 7));
  re.SetExpression(u"abc");
  EXPECT_FALSE(re.Exec(u"ABC"));
  // A changed modifier recompiles on the next use.
  re.SetModifierI(true);
  EXPECT_TRUE(re.Exec(u"ABC"));
  re.SetModifierI(false);
  EXPECT_FALSE(re.Exec(u"ABC"));

  // The global default is read when an engine is constructed, so changing it back later leaves
  // fromDefaults with i on.
  RegExprModifierI = true;
  TRegExpr fromDefaults;
  RegExprModifierI = false;
  EXPECT_TRUE(fromDefaults.ModifierI());

  uint32_t bits = 0;
  // Starting from 0, "iS-g" leaves 1|4: an upper-case letter counts, and '-' clears the letters
  // after it. An empty string parses as valid.
  EXPECT_TRUE(TRegExpr::ParseModifiers(u"iS-g", bits));
  EXPECT_EQ(bits, 1u | 4u);
  bits = 8;
  EXPECT_FALSE(TRegExpr::ParseModifiers(u"mq", bits));
  EXPECT_EQ(bits, 8u | 16u);  // what came before the bad letter stays
  EXPECT_TRUE(TRegExpr::ParseModifiers(u"", bits));
}

// Group 2 did not take part, so it gives empty text and position -1. Slots -1, 15 and 100 lie
// outside the range and return the same empty values instead of raising.
TEST(RegExprInterface, MatchSlotsOutsideTheRange) {
  TRegExpr re;
  re.SetExpression(u"(a)(b)?");
  ASSERT_TRUE(re.Exec(u"xa"));
  EXPECT_EQ(re.GetMatch(0), u"a");
  EXPECT_EQ(re.GetMatch(1), u"a");
  EXPECT_EQ(re.GetMatch(2), u"");
  EXPECT_EQ(re.GetMatchPos(2), -1);
  for (int slot : {-1, 15, 100}) {
    EXPECT_EQ(re.GetMatch(slot), u"");
    EXPECT_EQ(re.GetMatchPos(slot), -1);
    EXPECT_EQ(re.GetMatchLen(slot), -1);
  }
  re.SetInputString(u"a");
  EXPECT_EQ(re.GetMatchPos(0), -1);  // a new input clears the slots
}

TEST(RegExprInterface, ExpandTemplate) {
  TRegExpr re;
  re.SetExpression(u"(b)(c)?");
  ASSERT_TRUE(re.Exec(u"abd"));
  // $n, ${n}, $&, ${&} and ${} expand; a group that is absent or out of range gives nothing. A
  // malformed '$' stays literal, and a backslash makes the next character literal. So "\\\n" gives
  // a backslash and a plain 'n', and a trailing backslash is kept.
  const struct {
    const char16_t* tmpl;
    const char16_t* expected;
  } cases[] = {
      {u"[$1]\\$", u"[b]$"},
      {u"$&-${&}-${}-${1}", u"b-b-b-b"},
      {u"$2|$14|$15|$99999999999999999999", u"|||"},
      {u"$x ${5 $", u"$x ${5 $"},
      {u"a\\", u"a\\"},
      {u"\\\\\\n", u"\\n"},
      {u"$10", u""},
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.tmpl));
    EXPECT_EQ(re.ExpandTemplate(c.tmpl), c.expected);
  }
}

TEST(RegExprInterface, SplitAndReplace) {
  std::vector<std::u16string> pieces{u"kept"};
  TRegExpr re;
  re.SetExpression(u",");
  // The method appends to what pieces already holds, and the empty piece between the two commas is
  // kept. SplitByRegExpr replaces the contents: empty input gives one empty piece, and no match
  // gives the whole input.
  re.Split(u"a,,b", pieces);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"kept", u"a", u"", u"b"}));
  SplitByRegExpr(u",", u"", pieces);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u""}));
  SplitByRegExpr(u"x", u"abc", pieces);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"abc"}));

  // Into a string list the pieces arrive as code-page-932 text.
  TStringList list;
  list.Add("kept");
  re.SetExpression(u"\\s*,\\s*");
  // The trailing comma yields an empty last piece after "kept", "メモ" and "データ".
  re.Split(u"メモ , データ,", list);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[1], "メモ");
  EXPECT_EQ(list[2], "データ");
  EXPECT_EQ(list[3], "");
  SplitByRegExpr(u";", u"a;b", list);
  // SplitByRegExpr replaced "kept" and the rest, and Text ends each item with CRLF.
  EXPECT_EQ(list.Text(), "a\r\nb\r\n");

  std::u16string out;
  ReplaceByRegExpr(u"b", u"abcb", u"X", out, false);
  EXPECT_EQ(out, u"aXcX");
  // With the last argument true, $n is expanded: "bc" becomes <cb>, and the lone final "b" becomes
  // <b> because group 2 is absent. With false, the replacement is inserted literally.
  ReplaceByRegExpr(u"(b)(c)?", u"abcb", u"<$2$1>", out, true);
  EXPECT_EQ(out, u"a<cb><b>");
  ReplaceByRegExpr(u"(b)", u"abc", u"<$1>", out, false);
  EXPECT_EQ(out, u"a<$1>c");
  // "x*" matches empty before 'a', before 'b' and at the end, so three dashes go in.
  ReplaceByRegExpr(u"x*", u"ab", u"-", out, false);
  EXPECT_EQ(out, u"-a-b-");
  EXPECT_TRUE(RegExprMatches(u"b+", u"abbc"));
  EXPECT_FALSE(RegExprMatches(u"^b", u"abbc"));
  EXPECT_THROW(RegExprMatches(u"(", u"a"), ERegExpr);
}

TEST(RegExprInterface, EscapeMetaChars) {
  EXPECT_EQ(EscapeRegExprMetaChars(u"a.b{1}"), u"a\\.b\\{1\\}");
  const std::u16string all = u"^$.[()|?+*\\{]}";
  // Every one of the 14 metacharacters gets a backslash, while 'x' and '-' are left alone. The
  // size is therefore 2*14+2, and the escaped form, anchored, matches the raw text.
  const std::u16string escaped = EscapeRegExprMetaChars(all + u"x-");
  EXPECT_EQ(escaped.size(), all.size() * 2 + 2);
  EXPECT_TRUE(RegExprMatches(u"^" + escaped + u"$", all + u"x-"));
}

TEST(RegExprInterface, TooManyNestedLoopsRaise) {
  std::u16string pattern;
  // Eleven nested repeated groups exceed the loop stack (1014). Removing the first '(' and the
  // last six-character "){1,2}" leaves ten levels, which run.
  for (int i = 0; i < 11; ++i) pattern += u"(";
  pattern += u"a";
  for (int i = 0; i < 11; ++i) pattern += u"){1,2}";
  TRegExpr re;
  re.SetExpression(pattern);
  EXPECT_EQ(ErrorCodeOf([&] { re.Exec(u"a"); }), 1014);
  pattern.erase(0, 1);
  pattern.erase(pattern.size() - 6);
  re.SetExpression(pattern);
  EXPECT_TRUE(re.Exec(u"a"));
}

TEST(RegExprInterface, RunAwayBacktrackingRaisesInsteadOfFreezing) {
  TRegExpr re;
  re.SetExpression(u"(a+)+b");
  EXPECT_EQ(ErrorCodeOf([&] { re.Exec(std::u16string(40, u'a') + u"cb"); }), reeBacktrackBudget);
  re.SetExpression(u"(a|aa)*c");
  EXPECT_EQ(ErrorCodeOf([&] { re.Exec(std::u16string(60, u'a') + u"bc"); }), reeBacktrackBudget);
  // The same object goes on working afterwards.
  re.SetExpression(u"a+b");
  EXPECT_TRUE(re.Exec(u"aab"));
  // A tighter budget stops sooner; the input length still earns its share.
  re.SetExpression(u"(a|b)+c");
  re.SetStepBudget(0);
  EXPECT_TRUE(re.Exec(u"ababc"));
  re.SetExpression(u"(a+)+b");
  EXPECT_EQ(ErrorCodeOf([&] { re.Exec(std::u16string(16, u'a') + u"cb"); }), reeBacktrackBudget);
  // A lazy repeat that looks ahead for its follower over the rest of a long line at every start
  // pays for that scan too: it runs out like the greedy one instead of grinding on.
  for (const char16_t* lazy : {u"(a*?b)", u"(a+?b)", u"(\\w{0,100000}?b)", u"(a)(\\1*?b)"}) {
    SCOPED_TRACE(Narrow(lazy));
    re.SetExpression(lazy);
    // With no 'b' anywhere in 10000 'a's, each lazy pattern scans the rest of the line from every
    // start position.
    EXPECT_EQ(ErrorCodeOf([&] { re.Exec(std::u16string(10000, u'a')); }), reeBacktrackBudget);
  }
}

TEST(RegExprInterface, TheInputEndsAtItsFirstNulWhereverItStands) {
  // Short and long inputs are copied by different code; the NUL may fall anywhere in a block.
  TRegExpr re;
  re.SetExpression(u"x*$");
  for (size_t length : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 40u, 64u, 70u, 5000u, 5001u}) {
    // Each NUL position is tried: at 0, a third of the way in, at the last character, and none.
    // For length 9 with the NUL at 3, "x*$" matches "xxx" at 1 with length 3, because the NUL ends
    // the input.
    for (size_t nul : {size_t(0), length / 3, length - 1, length}) {
      std::u16string input(length, u'x');
      if (nul < length) input[nul] = u'\0';
      SCOPED_TRACE(std::to_string(length) + " " + std::to_string(nul));
      ASSERT_TRUE(re.Exec(input));
      EXPECT_EQ(re.GetMatchPos(0), 1);
      EXPECT_EQ(re.GetMatchLen(0), static_cast<int32_t>(nul));
      EXPECT_EQ(re.InputString(), input);  // kept whole, NUL and all
    }
  }
  // An input taken from the engine's own copy.
  re.SetExpression(u"y+");
  const std::u16string text = std::u16string(100, u'x') + std::u16string(50, u'y');
  ASSERT_TRUE(re.Exec(text));
  // The new input is a view into the engine's own copy of the old one, which that same call
  // replaces. The 70 remaining 'x's put the first 'y' at 71.
  ASSERT_TRUE(re.Exec(std::u16string_view(re.InputString()).substr(30)));
  EXPECT_EQ(re.InputString(), text.substr(30));
  EXPECT_EQ(re.GetMatchPos(0), 71);
  EXPECT_EQ(re.GetMatchLen(0), 50);
}

TEST(RegExprInterface, LongInputsNeedNoDeepRecursion) {
  const std::u16string link = u"file:///" + std::u16string(100000, u'x');
  TRegExpr re;
  re.SetExpression(u"file:\\/\\/\\/([^\\s$><\\r\\n])+");
  ASSERT_TRUE(re.Exec(u" " + link + u"\r\n"));
  // The link starts at 2 after the space. Group 1 keeps its last repetition, the link's last
  // character, at link.size()+1.
  EXPECT_EQ(re.GetMatchPos(0), 2);
  EXPECT_EQ(re.GetMatchLen(0), static_cast<int>(link.size()));
  EXPECT_EQ(re.GetMatchPos(1), static_cast<int>(link.size()) + 1);

  std::u16string line;
  // Each pattern repeats a group 100000 times over the 300000-character line; the greedy,
  // lazy-with-$ and dot forms must all reach the end.
  for (int i = 0; i < 100000; ++i) line += u"ab-";
  re.SetExpression(u"(\\w|-)+");
  ASSERT_TRUE(re.Exec(line));
  EXPECT_EQ(re.GetMatchLen(0), static_cast<int>(line.size()));
  re.SetExpression(u"(\\w|-)+?$");
  ASSERT_TRUE(re.Exec(line));
  EXPECT_EQ(re.GetMatchLen(0), static_cast<int>(line.size()));
  re.SetExpression(u"(.)*");
  ASSERT_TRUE(re.Exec(line));
  EXPECT_EQ(re.GetMatchLen(0), static_cast<int>(line.size()));
}

TEST(RegExprInterface, SettingTheSameExpressionKeepsTheProgram) {
  TRegExpr re;
  re.SetExpression(u"(a)");
  ASSERT_TRUE(re.Exec(u"a"));
  re.SetExpression(u"(a)");
  // The identical expression resets nothing, so the earlier match slots stay readable.
  EXPECT_EQ(re.GetMatchPos(1), 1);  // nothing was reset
  EXPECT_EQ(re.Expression(), u"(a)");
}

}  // namespace

namespace {

TEST(RegExprInterface, CompiledProgramsAreSharedOnlyWhenEverythingAgrees) {
  TRegExpr plain, folding, ownWords, noPair;
  folding.SetModifierI(true);
  ownWords.SetWordChars(u"-");
  noPair.SetModifierM(true);
  noPair.SetLinePairedSeparator(u"");
  // The four engines share one pattern but differ in case folding, word characters and line pair.
  // Modifier m is set after the expression and still applies at the next Exec.
  for (TRegExpr* re : {&plain, &folding, &ownWords, &noPair}) re->SetExpression(u"\\w+A$");
  plain.SetModifierM(true);
  folding.SetModifierM(true);
  ownWords.SetModifierM(true);
  // Case matters: "\w+A$" rejects "xa" in plain but matches it in folding. With "-" as its word
  // characters, ownWords matches "--A", while plain does not.
  EXPECT_FALSE(plain.Exec(u"xa\r\n"));
  EXPECT_TRUE(folding.Exec(u"xa\r\n"));
  EXPECT_TRUE(ownWords.Exec(u"--A\r\n"));
  EXPECT_FALSE(plain.Exec(u"--A\r\n"));
  // Without the pair, CR and LF are two line ends: '$' holds before the CR just the same.
  EXPECT_TRUE(noPair.Exec(u"xA\r\n"));
  // With no separators and no pair, '$' holds only at the very end, so a trailing CRLF stops the
  // match.
  plain.SetLineSeparators(u"");
  plain.SetLinePairedSeparator(u"");
  EXPECT_FALSE(plain.Exec(u"xA\r\n"));
  EXPECT_TRUE(plain.Exec(u"xA"));
}

}  // namespace

namespace {

// Records (position, length) for Exec and then each ExecNext until one fails; the list is empty
// when Exec finds nothing.
std::vector<std::pair<int32_t, int32_t>> AllMatches(TRegExpr& re, const std::u16string& input) {
  std::vector<std::pair<int32_t, int32_t>> found;
  if (re.Exec(input)) {
    do found.emplace_back(re.GetMatchPos(0), re.GetMatchLen(0));
    while (re.ExecNext());
  }
  return found;
}

TEST(RegExprInterface, AnEngineUsedAgainFindsWhatANewOneFinds) {
  // An engine searching new input with a program it already holds notes the places a match can
  // start while it copies the input; a new engine scans for them. Inputs span several blocks of
  // the copy, with NULs falling anywhere in them.
  struct Case {
    const char16_t* pattern;
    bool ci;
  };
  const Case cases[] = {{u"\\bquirnel\\s+memo\\b", true},
                        {u"会議\\s*予定", false},
                        {u"\\b(TODO|FIXME|test)\\b", false},
                        {u"[qx]y+", false},
                        {u"Q", false}};
  const std::u16string_view alphabet = u"quirnel memo QUIRNEL会議予定 TODO test xyy\n";
  // A fixed seed makes the inputs the same on every run; next(n) returns a value from 0 to n-1.
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (const Case& c : cases) {
    TRegExpr reused;
    reused.SetModifierI(c.ci);
    reused.SetExpression(c.pattern);
    for (int round = 0; round < 60; ++round) {
      std::u16string input;
      const size_t length = next(300);
      while (input.size() < length) input += alphabet[next(alphabet.size())];
      // Every third round places a NUL at a random index, cutting the input there.
      if (round % 3 == 0 && !input.empty()) input[next(input.size())] = u'\0';
      SCOPED_TRACE(std::to_string(round));
      TRegExpr fresh;
      fresh.SetModifierI(c.ci);
      fresh.SetExpression(c.pattern);
      EXPECT_EQ(AllMatches(reused, input), AllMatches(fresh, input));
    }
  }
  // A new expression between two searches of the same input looks for its own start.
  TRegExpr re;
  re.SetExpression(u"a");
  ASSERT_TRUE(re.Exec(u"a b a b"));
  ASSERT_TRUE(re.Exec(u"a b a b"));
  // ExecNext resumes after the last match, the 'a' at 1, under the new expression and finds 'b' at
  // 3. After "B" is set with i on, it goes on from 4 to 7.
  re.SetExpression(u"b");
  ASSERT_TRUE(re.ExecNext());
  EXPECT_EQ(re.GetMatchPos(0), 3);
  re.SetExpression(u"B");
  re.SetModifierI(true);
  ASSERT_TRUE(re.ExecNext());
  EXPECT_EQ(re.GetMatchPos(0), 7);
  // Searches from anywhere, back or ahead of the last match.
  ASSERT_TRUE(re.Exec(u"b b b b"));
  ASSERT_TRUE(re.ExecNext());
  // In "b b b b" the b's stand at 1, 3, 5 and 7, so an odd start finds its own position and an
  // even one finds the next. From 8 there is none, so the search fails.
  for (int32_t from : {1, 2, 3, 4, 5, 7, 6}) {
    ASSERT_TRUE(re.ExecFrom(from));
    EXPECT_EQ(re.GetMatchPos(0), from % 2 == 1 ? from : from + 1);
  }
  EXPECT_FALSE(re.ExecFrom(8));
}

}  // namespace
