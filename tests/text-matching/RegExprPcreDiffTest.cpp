// Random patterns of the syntax both engines define alike, run through this engine and through
// PCRE2's 16-bit interpreter from the same offset: the outcome and every group slot must agree.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RegExprTestUtil.h"
#include "text-matching/RegExpr.h"

using namespace qx;

namespace {

class PatternMaker {
 public:
  // `dense`: mostly quantified atoms, many back references and lazy repeats over a two-letter
  // alphabet, where repeats of short groups meet their followers often.
  PatternMaker(uint32_t seed, bool dense) : rng_(seed), dense_(dense) {}
  bool Dense() const { return dense_; }

  std::u16string Make() {
    groups_ = 0;
    closed_.clear();
    bool nullable, consumes;
    return Alternation(0, nullable, consumes);
  }
  uint32_t Next(uint32_t n) { return rng_() % n; }

 private:
  // `nullable`: the text can match the empty string; `consumes`: some part of it can consume
  // input, which a quantified atom needs.
  std::u16string Alternation(int depth, bool& nullable, bool& consumes) {
    std::u16string s = Sequence(depth, nullable, consumes);
    while (Next(5) == 0) {
      bool n, c;
      s += u"|" + Sequence(depth, n, c);
      nullable = nullable || n;
      consumes = consumes || c;
    }
    return s;
  }
  std::u16string Sequence(int depth, bool& nullable, bool& consumes) {
    std::u16string s;
    nullable = true;
    consumes = false;
    const int n = 1 + Next(4);
    for (int i = 0; i < n; ++i) {
      bool pn, pc;
      s += Piece(depth, pn, pc);
      nullable = nullable && pn;
      consumes = consumes || pc;
    }
    return s;
  }
  std::u16string Piece(int depth, bool& nullable, bool& consumes) {
    bool quantifiable = true;
    nullable = false;
    consumes = true;
    std::u16string atom = Atom(depth, quantifiable, nullable, consumes);
    // A loop over an atom that may match empty meets empty iterations: below its minimum they
    // count and the loop goes on, at or above it they end the loop.
    if (!quantifiable || !consumes || (nullable && Next(2) == 0) ||
        (dense_ ? Next(3) == 0 : Next(3) != 0))
      return atom;
    static const char16_t* kQuantifiers[] = {u"*",     u"+",     u"?",   u"{2}",  u"{0,2}", u"{1,}",
                                             u"{1,3}", u"{0,1}", u"{3}", u"{2,}", u"{2,3}"};
    // PCRE2 unrolls a bounded repeat into copies and lets an empty iteration above the minimum
    // go on to the next copy, so a loop that may match empty is bounded only by an exact count
    // here: then both agree.
    int which;
    do which = Next(sizeof kQuantifiers / sizeof kQuantifiers[0]);
    while (nullable && (which == 4 || which == 6 || which == 10));
    std::u16string q = kQuantifiers[which];
    nullable = nullable || which == 0 || which == 2 || which == 4 || which == 7;
    if (Next(dense_ ? 2 : 3) == 0) q += u"?";
    return atom + q;
  }
  std::u16string Atom(int depth, bool& quantifiable, bool& nullable, bool& consumes) {
    static const char16_t* kSimple[] = {u"a",    u"b",      u"c",     u"A",      u"ab",  u"ba",
                                        u".",    u"\\d",    u"\\w",   u"\\W",    u"\\s", u"\\S",
                                        u"[ab]", u"[^a]",   u"[a-c]", u"[\\d_]", u"\\-", u"\\x41",
                                        u"\\n",  u"\u3042", u"[^\\s]"};
    static const char16_t* kZeroWidth[] = {u"^", u"$", u"\\b", u"\\B"};
    const uint32_t r = Next(20);
    if (r < 2) {
      quantifiable = false;
      nullable = true;
      consumes = false;
      return kZeroWidth[Next(4)];
    }
    if (r < (dense_ ? 6 : 5) && depth < 3 && groups_ < 9) {
      const int n = ++groups_;
      std::u16string inner = Alternation(depth + 1, nullable, consumes);
      closed_.push_back(n);
      nullableGroup_[n] = nullable;
      return u"(" + inner + u")";
    }
    if (r < (dense_ ? 10 : 6) && !closed_.empty()) {
      const int n = closed_[Next(closed_.size())];
      nullable = nullableGroup_[n];
      return u"\\" + std::u16string(1, char16_t(u'0' + n));
    }
    if (r < (dense_ ? 10 : 7)) {
      quantifiable = false;
      nullable = true;
      consumes = false;
      static const char16_t* kInline[] = {u"(?i)", u"(?-i)", u"(?s)", u"(?-s)", u"(?m)"};
      return kInline[Next(5)];
    }
    return kSimple[Next(sizeof kSimple / sizeof kSimple[0])];
  }

  std::mt19937 rng_;
  bool dense_;
  int groups_ = 0;
  std::vector<int> closed_;
  bool nullableGroup_[10] = {};
};

std::u16string RandomSubject(PatternMaker& maker) {
  static const std::u16string_view kChars = u"aaabbcAB1_- \n\u3042\u00E9";
  static const std::u16string_view kDenseChars = u"aaabbAB";
  const std::u16string_view chars = maker.Dense() ? kDenseChars : kChars;
  const size_t n = maker.Next(maker.Dense() ? 10 : 14);
  std::u16string s;
  for (size_t i = 0; i < n; ++i) s.push_back(chars[maker.Next(chars.size())]);
  return s;
}

// Every slot of a match PCRE2 found (rc its result) against ours.
::testing::AssertionResult SameSlots(const TRegExpr& re, pcre2_match_data* md, int rc) {
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
  const uint32_t pairs = pcre2_get_ovector_count(md);
  for (uint32_t g = 0; g < pairs && g < 15; ++g) {
    const bool set = static_cast<int>(g) < rc && ov[2 * g] != PCRE2_UNSET;
    const int pos = set ? static_cast<int>(ov[2 * g]) + 1 : -1;
    const int len = set ? static_cast<int>(ov[2 * g + 1] - ov[2 * g]) : -1;
    if (re.GetMatchPos(g) != pos || re.GetMatchLen(g) != len)
      return ::testing::AssertionFailure() << "group " << g << ": ours " << re.GetMatchPos(g) << "+"
                                           << re.GetMatchLen(g) << ", PCRE2 " << pos << "+" << len;
  }
  return ::testing::AssertionSuccess();
}

// Stops at the first disagreement.
void CompareWithPcre2(PatternMaker maker, int rounds) {
  int compared = 0, matched = 0, skipped = 0;
  pcre2_match_data* md = pcre2_match_data_create(32, nullptr);
  pcre2_match_context* mc = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(mc, 5'000'000);
  for (int round = 0; round < rounds; ++round) {
    const std::u16string pattern = maker.Make();
    const bool ci = maker.Next(maker.Dense() ? 2 : 4) == 0;
    const bool dotall = maker.Next(2) == 0, multi = maker.Next(4) == 0;
    uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_ALT_CIRCUMFLEX;
    if (ci) options |= PCRE2_CASELESS;
    if (dotall) options |= PCRE2_DOTALL;
    if (multi) options |= PCRE2_MULTILINE;
    int err;
    PCRE2_SIZE errOffset;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     options, &err, &errOffset, nullptr);
    TRegExpr re;
    re.SetModifierI(ci);
    re.SetModifierS(dotall);
    re.SetModifierM(multi);
    re.SetLineSeparators(u"\n");
    re.SetLinePairedSeparator(u"");
    re.SetExpression(pattern);
    for (int s = 0; s < 6; ++s) {
      const std::u16string subject = RandomSubject(maker);
      const int offset = 1 + maker.Next(subject.size() + 1);
      bool ours;
      try {
        re.SetInputString(subject);
        ours = re.ExecFrom(offset);
      } catch (const ERegExpr& e) {
        EXPECT_LT(e.ErrorCode, 1000) << Narrow(pattern);  // only patterns may fail here
        ++skipped;
        break;
      }
      if (code == nullptr) {
        ADD_FAILURE() << "PCRE2 refuses " << Narrow(pattern) << " error " << err;
        break;
      }
      const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                                 offset - 1, 0, md, mc);
      if (rc < -1) {
        ++skipped;
        continue;
      }
      ++compared;
      const std::string where = Narrow(pattern) + " /" + (ci ? "i" : "") + (dotall ? "s" : "") +
                                (multi ? "m" : "") + " on \"" + Narrow(subject) + "\" from " +
                                std::to_string(offset);
      ASSERT_EQ(ours, rc >= 0) << where;
      if (!ours) continue;
      ++matched;
      ASSERT_TRUE(SameSlots(re, md, rc)) << where;
    }
    pcre2_code_free(code);
  }
  pcre2_match_context_free(mc);
  pcre2_match_data_free(md);
  // The comparison is only worth something when most patterns compile and many searches hit.
  EXPECT_GT(compared, 25000);
  EXPECT_GT(matched, 8000);
  EXPECT_LT(skipped, 600);
  std::printf("compared %d searches, %d matched, %d skipped\n", compared, matched, skipped);
}

TEST(RegExprPcreDiff, RandomPatternsAgreeWithPcre2) {
  CompareWithPcre2(PatternMaker(20261212, false), 6000);
}

TEST(RegExprPcreDiff, RepeatedBackReferencesAndLazyRepeatsAgreeWithPcre2) {
  CompareWithPcre2(PatternMaker(20261213, true), 60000);
}

std::u16string SwapCase(std::u16string s) {
  for (char16_t& u : s)
    if ((u | 0x20) >= u'a' && (u | 0x20) <= u'z') u = static_cast<char16_t>(u ^ 0x20);
  return s;
}

// Nested repeats before a literal backtrack through every split of their run when the literal
// never comes; an input without the literal (in either case, when case is ignored) is no match
// at once, as PCRE2 says, instead of running out of steps. With the literal they match alike.
TEST(RegExprPcreDiff, NestedRepeatsOverTextWithoutTheirLiteralAgreeWithPcre2) {
  const std::u16string prose = u"memo text runs on and on over the rows without end ";
  struct Case {
    const char16_t* pattern;
    std::u16string run;       // text the repeats take apart, without the literal
    const char16_t* literal;  // what completes a match
  } cases[] = {
      {u"(a+)*b", std::u16string(70, u'a'), u"b"},
      {u"(a|aa)*c", std::u16string(40, u'a'), u"c"},
      {u"(x+x+)+y", std::u16string(30, u'x'), u"y"},
      {u"(\\w+\\s?)+:", prose, u":"},
      {u"(\\w+\\s?)+ok", prose, u"ok"},
      {u"(\\w+\\s?)+@B", prose, u"@B"},
  };
  pcre2_match_data* md = pcre2_match_data_create(32, nullptr);
  for (const Case& c : cases) {
    for (const bool ci : {false, true}) {
      int err;
      PCRE2_SIZE errOffset;
      const std::u16string pattern = c.pattern;
      pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                       ci ? PCRE2_CASELESS : 0, &err, &errOffset, nullptr);
      ASSERT_NE(code, nullptr) << Narrow(pattern);
      TRegExpr re;
      re.SetModifierI(ci);
      re.SetExpression(pattern);
      const std::u16string literal = c.literal;
      const std::u16string upper = SwapCase(c.run), otherCase = SwapCase(literal);
      for (const std::u16string& subject :
           {c.run, upper, c.run + literal, upper + literal, c.run + otherCase}) {
        const std::string where =
            Narrow(pattern) + (ci ? " /i" : "") + " on \"" + Narrow(subject) + "\"";
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                   subject.size(), 0, 0, md, nullptr);
        ASSERT_GE(rc, PCRE2_ERROR_NOMATCH) << where;
        bool ours = false;
        ASSERT_NO_THROW(ours = re.Exec(subject)) << where;
        ASSERT_EQ(ours, rc >= 0) << where;
        if (ours) {
          EXPECT_TRUE(SameSlots(re, md, rc)) << where;
        }
      }
      pcre2_code_free(code);
    }
  }
  pcre2_match_data_free(md);
}

}  // namespace
