/*
 * Tests TRegExpr's compile errors and compile limits. SetExpression only stores the pattern, and
 * the compile runs on the next Exec, so each error is caught around Exec. A table gives every
 * rejected pattern with its code and reported position. Further tests pin the fixed message texts,
 * recompiling after a failure, patterns that can match empty inside a loop, and very large
 * patterns.
 */
#include <gtest/gtest.h>

#include <string>

#include "RegExprTestUtil.h"
#include "text-matching/RegExpr.h"

using namespace qx;

namespace {

// One expected rejection: the pattern, the modifier letters applied before it compiles, the
// expected ERegExpr::ErrorCode and its CompilerErrorPos.
struct CompileError {
  const char16_t* pattern;
  const char16_t* mods;
  int code;
  int pos;
};

// Every pattern error with the position the message reports.
const CompileError kErrors[] = {
    {u"*a", u"", 115, 1},
    {u"a|*", u"", 115, 3},
    {u"a**", u"", 107, 2},
    {u"a*{2}", u"", 107, 2},
    {u"a{2}?+", u"", 107, 5},
    {u"()*", u"", 106, 2},
    {u"^{", u"", 106, 1},
    {u"^*", u"", 106, 1},
    {u"\\b+", u"", 106, 2},
    {u"(^|\\b)*", u"", 106, 6},
    {u"a)", u"", 104, 1},
    {u"(a", u"", 103, 2},
    {u"(a))", u"", 104, 3},
    {u"(((((((((((((((a)))))))))))))))", u"", 102, 15},
    {u"[z-a]", u"", 109, 4},
    {u"[\u0430-\u042F]", u"-r", 109, 4},
    {u"(?q)", u"", 127, 1},
    {u"(?i", u"", 127, 1},
    {u"(?#note", u"", 125, 1},
    {u"\\x4", u"", 111, 3},
    {u"\\x", u"", 111, 2},
    {u"\\x{12", u"", 111, 5},
    {u"\\x{10000}", u"", 112, 7},
    {u"\\xg1", u"", 108, 2},
    {u"\\x{1g}", u"", 108, 4},
    {u"a{123456789}", u"", 122, 11},
    {u"a{1,123456789}", u"", 122, 13},
    {u"a{3,2}", u"", 124, 5},
    {u"a\\", u"", 116, 2},
    {u"[a\\", u"", 110, 3},
    {u"[a-\\", u"", 110, 4},
    {u"[abc", u"", 113, 4},
    {u"[", u"", 113, 1},
};

// For each row the message is ErrorText of the code plus " (pos N)". For example, "*a" fails with
// 115 at position 1, which the next test shows as "?+*{ Follows Nothing (pos 1)". LastError keeps
// the code, while the object's own position is reset.
TEST(RegExprCompile, ErrorsCarryCodeMessageAndPosition) {
  for (const CompileError& e : kErrors) {
    SCOPED_TRACE(Narrow(e.pattern));
    TRegExpr re;
    // The modifiers go in before the expression, so the compile that Exec triggers uses them.
    ApplyModifiers(re, e.mods);
    re.SetExpression(e.pattern);
    try {
      re.Exec(u"abc");
      ADD_FAILURE() << "compiled";
    } catch (const ERegExpr& x) {
      EXPECT_EQ(x.ErrorCode, e.code);
      EXPECT_EQ(x.CompilerErrorPos, e.pos);
      EXPECT_EQ(x.Message(), re.ErrorText(e.code) + " (pos " + std::to_string(e.pos) + ")");
      EXPECT_EQ(re.LastError(), e.code);
      // The failed compile leaves no position behind for later errors.
      EXPECT_EQ(re.CompilerErrorPos(), 0);
    }
  }
}

// what() carries the "TRegExpr(comp): " prefix and the position suffix. Codes 117 and 1013 get the
// same "Unknown error" text as any code without its own entry.
TEST(RegExprCompile, MessagesAreTheFixedTexts) {
  TRegExpr re;
  re.SetExpression(u"*a");
  try {
    re.Exec(u"a");
    FAIL();
  } catch (const ERegExpr& x) {
    EXPECT_STREQ(x.what(), "TRegExpr(comp): ?+*{ Follows Nothing (pos 1)");
  }
  EXPECT_EQ(re.ErrorText(0), "No errors");
  EXPECT_EQ(re.ErrorText(128),
            "TRegExpr(comp): LinePairedSeparator must countain two different chars or no chars "
            "at all");
  EXPECT_EQ(re.ErrorText(1013), "Unknown error");
  EXPECT_EQ(re.ErrorText(117), "Unknown error");
  EXPECT_EQ(re.ErrorText(1014), "TRegExpr(exec): Loop Stack Exceeded");
}

TEST(RegExprCompile, AfterAFailedCompileTheNextUseCompilesAgain) {
  TRegExpr re;
  re.SetExpression(u"a(");
  // The failed program is not kept as compiled, so the second Exec compiles again and throws
  // again.
  EXPECT_THROW(re.Exec(u"a"), ERegExpr);
  EXPECT_THROW(re.Exec(u"a"), ERegExpr);
  re.SetExpression(u"a");
  EXPECT_TRUE(re.Exec(u"xa"));
  // An execution error after a failed compile carries no position.
  try {
    // ExecFrom(0) raises 1006, and its message has no " (pos N)" suffix because nothing is left
    // over from the failed compile.
    re.ExecFrom(0);
    FAIL();
  } catch (const ERegExpr& x) {
    EXPECT_EQ(x.ErrorCode, 1006);
    EXPECT_EQ(x.Message(), "TRegExpr(exec): Offset Must Be Greater Then 0");
  }
}

TEST(RegExprCompile, PatternsThatMayMatchEmptyCanStillBeRepeated) {
  // These can consume input on some paths, so they are looped rather than refused.
  for (const char16_t* p : {u"(a{0,3})*", u"(a?)+", u"(\\1)*", u"\\1*", u"(a|)*b", u"(a*)*"}) {
    SCOPED_TRACE(Narrow(p));
    TRegExpr re;
    re.SetExpression(p);
    // Only the absence of an exception is checked here, not what each pattern matches.
    EXPECT_NO_THROW(re.Exec(u"aab"));
  }
}

// A 200000-character literal must compile and match itself. 50000 full-range classes each need one
// character, so a 3-character input cannot match.
TEST(RegExprCompile, HugePatternsCompileOrFailCleanly) {
  std::u16string big(200000, u'a');
  TRegExpr re;
  re.SetExpression(big);
  EXPECT_TRUE(re.Exec(big));
  std::u16string classes;
  for (int i = 0; i < 50000; ++i) classes += u"[\\x00-\\x{FFFF}]";
  re.SetExpression(classes);
  EXPECT_FALSE(re.Exec(u"abc"));
  // Each alternative is linked in the same time however many came before it, in a group too.
  for (const bool group : {false, true}) {
    // The group adds "x(" in front, so "a xlast" matches one place earlier: "xlast" at 3 rather
    // than "last" at 4, with positions counted from 1.
    std::u16string words = group ? u"x(" : u"";
    for (int i = 0; i < 200000; ++i)
      words += u"w" + std::u16string(1, char16_t(0x4E00 + i % 20000)) + u"|";
    words += group ? u"last)" : u"last";
    re.SetExpression(words);
    EXPECT_TRUE(re.Exec(u"a xlast"));
    EXPECT_EQ(re.GetMatchPos(0), group ? 3 : 4);
  }
  std::u16string stars;
  // Six million pattern characters must be refused with reeTooBig during compile rather than
  // built.
  for (int i = 0; i < 3000000; ++i) stars += u"a?";
  re.SetExpression(stars);
  try {
    re.Exec(u"aaa");
    ADD_FAILURE() << "compiled";
  } catch (const ERegExpr& x) {
    EXPECT_EQ(x.ErrorCode, reeTooBig);
  }
}

}  // namespace
