#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rtl/Cp932.h"
#include "text-matching/RegExpr.h"
#include "text-matching/StrSrch.h"

using namespace qx;

namespace {

std::vector<int> AllHits(std::string_view text, std::string_view pattern,
                         TStringSearchOptions options) {
  std::vector<int> hits;
  TFindState state;
  for (bool found = FindText(text, pattern, options, state); found; found = FindNext(state))
    hits.push_back(state.Pos);
  EXPECT_EQ(state.Pos, 0);
  EXPECT_EQ(state.Searcher, nullptr);
  return hits;
}

// What the search must report, written the slow and obvious way: non-overlapping hits from the
// left; ignoring case folds only single-byte ASCII letters of the pattern; with ignore case or
// double-byte awareness a hit never starts on a trail byte.
std::vector<int> NaiveHits(std::string_view text, std::string_view pattern,
                           TStringSearchOptions options) {
  std::vector<int> hits;
  const size_t m = pattern.size();
  if (m == 0) return hits;
  const bool ignoreCase = options & soIgnoreCase;
  const bool skipTrail = ignoreCase || (options & soDoubleByteAware);
  std::vector<bool> foldable(m, false);
  for (size_t i = 0; i < m;) {
    const uint8_t b = static_cast<uint8_t>(pattern[i]);
    if (IsLeadByte(b) && i + 1 < m) {
      i += 2;
    } else {
      foldable[i] = ignoreCase && ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'));
      ++i;
    }
  }
  std::vector<bool> isStart(text.size() + 1, false);
  for (size_t i = 0; i < text.size();) {
    isStart[i] = true;
    i += (IsLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
  for (size_t s = 0; s + m <= text.size();) {
    bool ok = !skipTrail || isStart[s];
    for (size_t j = 0; ok && j < m; ++j)
      ok = foldable[j] ? fold(text[s + j]) == fold(pattern[j]) : text[s + j] == pattern[j];
    if (ok) {
      hits.push_back(static_cast<int>(s) + 1);
      s += m;
    } else {
      ++s;
    }
  }
  return hits;
}

TEST(StrSrch, EdgeCases) {
  EXPECT_TRUE(AllHits("abc", "", 0).empty());
  EXPECT_TRUE(AllHits("", "a", 0).empty());
  EXPECT_EQ(AllHits("aaaa", "aa", 0), (std::vector<int>{1, 3}));
  EXPECT_EQ(AllHits("xabcx", "ABC", soIgnoreCase), (std::vector<int>{2}));
  EXPECT_EQ(AllHits("x1y1", "1", soIgnoreCase), (std::vector<int>{2, 4}));
  EXPECT_EQ(AllHits("xAyaz", "a", soIgnoreCase), (std::vector<int>{2, 4}));
  EXPECT_EQ(AllHits("abcabc", "abc", soDoubleByteAware), (std::vector<int>{1, 4}));
  TFindState state;
  EXPECT_FALSE(FindText("abc", "", 0, state));
  EXPECT_EQ(state.Pos, 0);
  FindClose(state);
  FindClose(state);
  EXPECT_FALSE(FindNext(state));
}

TEST(StrSrch, DoubleByteCharactersAreNeverMistakenForOthers) {
  // ヂ is 83 61: its trail byte is 'a'. ニ (83 6A) and カ (83 4A) differ only in the bit that
  // separates 'j' from 'J'.
  const std::string dji = "\x83\x61", ni = "\x83\x6A", ka = "\x83\x4A";
  EXPECT_EQ(AllHits(dji + "a", "a", soDoubleByteAware), (std::vector<int>{3}));
  EXPECT_EQ(AllHits(dji + "A", "a", soIgnoreCase), (std::vector<int>{3}));
  EXPECT_EQ(AllHits(dji, "a", 0), (std::vector<int>{2}));  // bytes, as asked
  for (TStringSearchOptions o :
       {soIgnoreCase, TStringSearchOptions(soIgnoreCase | soDoubleByteAware),
        TStringSearchOptions(soIgnoreCase | soFileNameCase)}) {
    EXPECT_TRUE(AllHits(ka, ni, o).empty());
    EXPECT_EQ(AllHits(ka + ni + "X" + ni + "x", ni + "x", o), (std::vector<int>{3, 6}));
  }
  // A hit that begins inside a character is skipped and the search goes on.
  EXPECT_EQ(AllHits("\x83\x61"
                    "a\x83",
                    "a\x83", soDoubleByteAware),
            (std::vector<int>{3}));
}

TEST(StrSrch, AgreesWithANaiveSearchOnTextFullOfLeadAndTrailBytes) {
  // Letters, their other case, lead bytes and trail bytes that differ by 0x20.
  const uint8_t alphabet[] = {'a',  'A',  'j',  'J',  'b',  0x83, 0x82, 0x61,
                              0x41, 0x6A, 0x4A, 0x9F, 0xE0, 0x20, '0'};
  std::mt19937 rng(12345);
  auto randomBytes = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
      s.push_back(static_cast<char>(alphabet[rng() % sizeof alphabet]));
    return s;
  };
  for (int round = 0; round < 4000; ++round) {
    const std::string text = randomBytes(rng() % 200);
    std::string pattern = randomBytes(1 + rng() % 6);
    if (round % 3 == 0 && text.size() > 8) {
      const size_t at = rng() % (text.size() - 4);
      pattern = text.substr(at, 1 + rng() % 4);
    }
    for (TStringSearchOptions options = 0; options < 8; ++options) {
      const auto expected = NaiveHits(text, pattern, options);
      const auto actual = AllHits(text, pattern, options);
      if (expected != actual) {
        ADD_FAILURE() << "round " << round << " options " << int(options);
        return;
      }
    }
  }
}

TEST(StrSrch, LongPatternsSkipSafely) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text +=
        "abcab"
        "\x83\x4A"
        "cabd";
  const std::string pattern =
      "cab\x83\x4A"
      "cabdab";
  for (TStringSearchOptions o = 0; o < 8; ++o)
    EXPECT_EQ(AllHits(text, pattern, o), NaiveHits(text, pattern, o)) << int(o);
}

TEST(RegExprOverCp932, MatchesAreCutFromTheOriginalBytes) {
  // ∵ as the IBM copy (FA 5B) would come back as the NEC one (81 E6) if converted back.
  const std::string memo = "2026/12/12 10:00 \xFA\x5B\x83\x81\x83\x82 [x]";
  const TCp932Mapped m = Cp932ToUtf16WithMap(memo);
  TRegExpr re;
  re.SetExpression(u"(\\d{4})/(\\d{2})/(\\d{2}) (\\d{2}):(\\d{2}) (.*)");
  ASSERT_TRUE(re.Exec(m.Text));
  const int from = m.Offsets[re.GetMatchPos(6) - 1];
  const int to = m.Offsets[re.GetMatchPos(6) - 1 + re.GetMatchLen(6)];
  EXPECT_EQ(memo.substr(from, to - from), "\xFA\x5B\x83\x81\x83\x82 [x]");
}

}  // namespace
