// The engines on the program's own workloads, each run side by side with its reference in the
// same iteration (../SideBySide.h: ref/ours above 1, ours is faster). The regular-expression
// workloads have two references, PCRE2's interpreter (ref_ms, ref/ours) and its JIT compiler
// (jit_ms, jit/ours), run on the same patterns, inputs and options.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <string.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../SideBySide.h"
#include "text-matching/RegExpr.h"
#include "text-matching/StrSrch.h"

using namespace qx;

namespace {

using qx::bench::SideBySide;

// Mixed Japanese and ASCII memo text, the same words in UTF-16 and in code page 932.
const char16_t* const kWords16[] = {u"メモ",
                                    u"今日は",
                                    u"会議",
                                    u"の",
                                    u"予定",
                                    u"を",
                                    u"確認",
                                    u"memo",
                                    u"file",
                                    u"Quirnel",
                                    u"2026",
                                    u"する",
                                    u"、",
                                    u"。",
                                    u"TODO",
                                    u"link",
                                    u"http://example.test/a",
                                    u"データ",
                                    u"test",
                                    u"検索"};
// Must hold the same words in the same order and number as kWords16, because MakeText indexes both
// tables with kWordCount, which is taken from kWords16 alone.
const char* const kWords8[] = {"メモ",
                               "今日は",
                               "会議",
                               "の",
                               "予定",
                               "を",
                               "確認",
                               "memo",
                               "file",
                               "Quirnel",
                               "2026",
                               "する",
                               "、",
                               "。",
                               "TODO",
                               "link",
                               "http://example.test/a",
                               "データ",
                               "test",
                               "検索"};
// One count for both tables: a word added to only one of them makes MakeText skip it or read past
// the end of the other.
constexpr size_t kWordCount = sizeof kWords16 / sizeof kWords16[0];

// Appends random words until the text holds at least `units` code units, so it can overshoot by
// one word and a line break; seed 7 makes each call give the same text. Once the running line
// length passes lineLength a line break is added and the count restarts, otherwise a space follows
// one time in three. Example with lineLength 80: line at 78, a four-unit word makes 82 > 80, so a
// break is added and line goes back to 0.
template <class Str, class Words>
Str MakeText(size_t units, const Words& words, const typename Str::value_type* space,
             const typename Str::value_type* newline, size_t lineLength) {
  std::mt19937 rng(7);
  Str text;
  size_t line = 0;
  while (text.size() < units) {
    // Building a Str from the table entry is what lets one template take both the char16_t and the
    // char tables.
    const Str w = words[rng() % kWordCount];
    text += w;
    line += w.size();
    if (line > lineLength) {
      text += newline;
      line = 0;
    } else if (rng() % 3 == 0) {
      text += space;
    }
  }
  return text;
}

// 5 million UTF-16 units, built on the first call and shared by every workload that uses it.
const std::u16string& Text16() {
  static const std::u16string t = MakeText<std::u16string>(5'000'000, kWords16, u" ", u"\r\n", 80);
  return t;
}
// 10 million bytes from the narrow table, built on the first call; all StrSrch workloads search
// this one text.
const std::string& Text8() {
  static const std::string t = MakeText<std::string>(10'000'000, kWords8, " ", "\r\n", 80);
  return t;
}

// Owns one compiled PCRE2 pattern and a match-data block, both freed in the destructor.
struct Pcre {
  pcre2_code* code = nullptr;
  pcre2_match_data* md = nullptr;
  // jit: compiled to machine code as well, which pcre2_match then runs.
  Pcre(std::u16string_view pattern, uint32_t options, bool jit = false) {
    int err;
    PCRE2_SIZE off;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                         &err, &off, nullptr);
    // A failed JIT compile ends the whole run instead of letting the interpreter be timed under
    // the jit name.
    if (jit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) std::abort();
    // Match data sized from the pattern has a start/end pair for every capture group, which the
    // ovector reads below depend on.
    md = pcre2_match_data_create_from_pattern(code, nullptr);
  }
  ~Pcre() {
    pcre2_match_data_free(md);
    pcre2_code_free(code);
  }
  // Counts the matches from the start, as ExecNext walks them.
  int CountAll(std::u16string_view s) {
    int n = 0;
    PCRE2_SIZE at = 0;
    // Using <= lets an empty match at the very end of the text be found and counted.
    while (at <= s.size()) {
      if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), at, 0, md, nullptr) <
          0)
        break;
      ++n;
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
      // Resumes at the match end; an empty match (end equal to start) steps one unit further,
      // since searching again from the same place would find it forever. Example: an empty match
      // at 10 resumes the search at 11.
      at = ov[1] + (ov[1] == ov[0] ? 1 : 0);
    }
    return n;
  }
};

// Ours, PCRE2's interpreter and PCRE2's JIT in the same iteration.
struct ThreeWay {
  SideBySide t;
  // Total JIT time, gathered beside t.ours and t.ref and reported under the name "jit".
  double jit = 0;
  void Report(benchmark::State& state) const {
    t.Report(state);
    t.Report(state, "jit", jit);
  }
};

// Exec finds the first match and ExecNext each later one, so the count is every match ours walks
// to, and zero when Exec finds none.
int CountAll(TRegExpr& re, std::u16string_view s) {
  int n = 0;
  if (re.Exec(s)) {
    do ++n;
    while (re.ExecNext());
  }
  return n;
}

// 100 000 header lines from seed 3, each a date, a time and three words; each engine sums the
// lengths of the sixth group over all lines, so a, b and c must agree.
void BM_MemoHeaderLines(benchmark::State& state) {
  const std::u16string pattern = u"([0-9]{4})/([0-9]{2})/([0-9]{2}) ([0-9]{2}):([0-9]{2}) (.*)";
  std::vector<std::u16string> lines;
  std::mt19937 rng(3);
  for (int i = 0; i < 100000; ++i) {
    // The month comes out as 01 to 09, the day 10 to 19, the hour 10 to 19 and the minute 30 to
    // 39, so the digit groups of the pattern fit every line.
    std::u16string line = u"2026/0" + std::u16string(1, char16_t(u'1' + rng() % 9)) + u"/1" +
                          std::u16string(1, char16_t(u'0' + rng() % 10)) + u" 1" +
                          std::u16string(1, char16_t(u'0' + rng() % 10)) + u":3" +
                          std::u16string(1, char16_t(u'0' + rng() % 10)) + u" ";
    line += kWords16[rng() % kWordCount];
    line += u" [";
    line += kWords16[rng() % kWordCount];
    line += u"] ";
    line += kWords16[rng() % kWordCount];
    lines.push_back(line);
  }
  TRegExpr re;
  re.SetExpression(pattern);
  // These two flags are also passed in RegexOverText and BM_PhrasePerMemo, so every PCRE2
  // reference runs with the same options.
  Pcre pcre(pattern, PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY);
  Pcre jit(pattern, PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, true);
  auto lastGroups = [&](Pcre& p) {
    int sum = 0;
    for (const auto& l : lines)
      if (pcre2_match(p.code, reinterpret_cast<PCRE2_SPTR>(l.data()), l.size(), 0, 0, p.md,
                      nullptr) >= 0) {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(p.md);
        // The ovector holds a start/end pair per group, group 0 first, so entries 12 and 13 belong
        // to group 6, the trailing (.*); a start of 17 and an end of 30 add 13.
        sum += static_cast<int>(ov[13] - ov[12]);
      }
    return sum;
  };
  ThreeWay w;
  for (auto _ : state) {
    int a = 0, b = 0, c = 0;
    w.t.ours += SideBySide::Time([&] {
      // GetMatchLen(6) is ours' length of the same sixth group; a line that does not match adds 0,
      // as it does in lastGroups.
      for (const auto& l : lines) a += re.Exec(l) ? re.GetMatchLen(6) : 0;
    });
    w.t.ref += SideBySide::Time([&] { b = lastGroups(pcre); });
    w.jit += SideBySide::Time([&] { c = lastGroups(jit); });
    // Different sums mark the run as failed, so no speed is reported for engines that found
    // different things.
    if (a != b || a != c) state.SkipWithError("engines disagree");
    benchmark::DoNotOptimize(a);
  }
  w.Report(state);
}
BENCHMARK(BM_MemoHeaderLines)->Unit(benchmark::kMillisecond);

// One pattern counted over the whole text by all three engines in each iteration; ci turns on
// SetModifierI in ours and PCRE2_CASELESS in both references.
void RegexOverText(benchmark::State& state, const std::u16string& pattern, bool ci,
                   const std::u16string& text) {
  TRegExpr re;
  re.SetModifierI(ci);
  re.SetExpression(pattern);
  const uint32_t options = (ci ? PCRE2_CASELESS : 0) | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY;
  Pcre pcre(pattern, options);
  Pcre jit(pattern, options, true);
  ThreeWay w;
  for (auto _ : state) {
    int a = 0, b = 0, c = 0;
    w.t.ours += SideBySide::Time([&] { a = CountAll(re, text); });
    w.t.ref += SideBySide::Time([&] { b = pcre.CountAll(text); });
    w.jit += SideBySide::Time([&] { c = jit.CountAll(text); });
    if (a != b || a != c) state.SkipWithError("engines disagree");
    // Set again each iteration; the text and pattern do not change, so the last value is the count
    // of every iteration.
    state.counters["matches"] = a;
  }
  w.Report(state);
}

// Compiling a pattern of many alternatives (a keyword list turned into one expression) must
// cost time in proportion to the pattern. Each iteration compiles a new pattern, so that no
// cache answers; the time per alternative stays flat as the count grows. PCRE2's compiled
// patterns are limited in size, so it stands beside us only where it can compile them.
void BM_CompileAlternatives(benchmark::State& state) {
  // count is the number of alternatives joined with '|'.
  const int count = static_cast<int>(state.range(0));
  std::u16string pattern;
  for (int i = 0; i < count; ++i) {
    if (i) pattern += u'|';
    pattern += kWords16[i % kWordCount];
    // Appends i in base 26 as letters, lowest digit first, so alternatives that reuse a word still
    // differ; i = 0 gets no letters, and i = 26 gives kWords16[6] followed by "ab".
    for (int n = i; n > 0; n /= 26) pattern += static_cast<char16_t>(u'a' + n % 26);
  }
  SideBySide t;
  int round = 0;
  bool pcreCompiles = true;
  for (auto _ : state) {
    // One more alternative, a single CJK character starting at U+4E00 and rising by one each
    // iteration, so no two iterations compile the same string.
    const std::u16string unique = pattern + u"|" + std::u16string(1, char16_t(0x4E00 + round++));
    t.ours += SideBySide::Time([&] {
      TRegExpr re;
      re.SetExpression(unique);
      re.CompileProgram();
    });
    // After the first failed PCRE2 compile its timing stops for the rest of the run.
    if (pcreCompiles) {
      t.ref += SideBySide::Time([&] {
        int err;
        PCRE2_SIZE off;
        pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(unique.data()), unique.size(),
                                         PCRE2_DOTALL, &err, &off, nullptr);
        // A null result means the compile failed; pcre2_code_free does nothing for null, so the
        // free is harmless either way.
        pcreCompiles = code != nullptr;
        pcre2_code_free(code);
      });
    }
  }
  // The side-by-side counters are reported only when PCRE2 compiled in every iteration; otherwise
  // only ours' figure below is given.
  if (pcreCompiles) t.Report(state);
  // Ours' total time times 1000, divided by iterations and by alternatives: 10 iterations, 1000
  // alternatives and a total of 50 give 50 * 1000 / 10 / 1000 = 5.
  state.counters["ours_us_per_alternative"] = t.ours * 1000 / state.iterations() / count;
}
BENCHMARK(BM_CompileAlternatives)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(256000)
    ->Unit(benchmark::kMillisecond);

// A quoted phrase of the search box becomes a whole-word pattern, compiled ignoring case.
void BM_PhraseWholeWord(benchmark::State& state) {
  // The lowercase "quirnel" finds the text's "Quirnel" only because case is ignored.
  RegexOverText(state, u"\\bquirnel\\s+memo\\b", true, Text16());
}
BENCHMARK(BM_PhraseWholeWord)->Unit(benchmark::kMillisecond);

void BM_PhraseWholeWordJapanese(benchmark::State& state) {
  // Whole-word boundaries around kanji depend on what each engine treats as a word character; the
  // disagreement check in RegexOverText fails the run if they differ.
  RegexOverText(state, u"\\b会議\\s+予定\\b", true, Text16());
}
BENCHMARK(BM_PhraseWholeWordJapanese)->Unit(benchmark::kMillisecond);

// Keyword colouring over long lines.
void BM_KeywordsLongLines(benchmark::State& state) {
  // Lines break only after 4000 units and end in "\n" alone; the text is built on the first call.
  static const std::u16string text =
      MakeText<std::u16string>(2'000'000, kWords16, u" ", u"\n", 4000);
  // Case-sensitive, so only the exact spellings of the three keywords are counted.
  RegexOverText(state, u"\\b(TODO|FIXME|test)\\b", false, text);
}
BENCHMARK(BM_KeywordsLongLines)->Unit(benchmark::kMillisecond);

void BM_LinksLongLines(benchmark::State& state) {
  static const std::u16string text =
      MakeText<std::u16string>(2'000'000, kWords16, u" ", u"\n", 4000);
  RegexOverText(state, u"http:\\/\\/[\\w\\.\\/]+", false, text);
}
BENCHMARK(BM_LinksLongLines)->Unit(benchmark::kMillisecond);

// Counts hits that do not overlap, each search starting just past the previous hit; boundary
// starts at the text start and then takes each hit's start, and is passed to Find.
int CountStrSrch(const std::string& text, const std::string& pattern, TStringSearchOptions o) {
  // FindText copies the text into the state; search the shared copy directly so that only the
  // search is timed.
  TStringSearch s(pattern, o);
  int n = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  const char* boundary = p;
  while (const char* hit = s.Find(p, end, boundary)) {
    ++n;
    boundary = hit;
    // Resuming past the whole pattern keeps hits from overlapping, as the memmem and Horspool
    // loops do, so the counts can be compared.
    p = hit + pattern.size();
  }
  return n;
}

void StrSrchExact(benchmark::State& state, const std::string& pattern, bool bmh) {
  const std::string& text = Text8();
  SideBySide t;
  for (auto _ : state) {
    int a = 0, b = 0;
    // Options 0 means an exact, case-sensitive search.
    t.ours += SideBySide::Time([&] { a = CountStrSrch(text, pattern, 0); });
    t.ref += SideBySide::Time([&] {
      // bmh selects the reference: the standard Boyer-Moore-Horspool searcher, or glibc's memmem.
      if (bmh) {
        const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());
        for (auto it = text.begin();;) {
          auto r = searcher(it, text.end());
          if (r.first == text.end()) break;
          ++b;
          // Resumes at the end of the match, so these hits do not overlap either.
          it = r.second;
        }
      } else {
        const char* p = text.data();
        const char* end = p + text.size();
        while (const void* hit = memmem(p, end - p, pattern.data(), pattern.size())) {
          ++b;
          p = static_cast<const char*>(hit) + pattern.size();
        }
      }
    });
    if (a != b) state.SkipWithError("searches disagree");
    state.counters["matches"] = a;
  }
  t.Report(state);
}

void BM_StrSrchVsMemmem(benchmark::State& state) {
  StrSrchExact(state, "Quirnel。", false);
}
BENCHMARK(BM_StrSrchVsMemmem)->Unit(benchmark::kMillisecond);
void BM_StrSrchVsMemmemJapanese(benchmark::State& state) {
  StrSrchExact(state, "会議の予定", false);
}
BENCHMARK(BM_StrSrchVsMemmemJapanese)->Unit(benchmark::kMillisecond);
void BM_StrSrchVsHorspool(benchmark::State& state) {
  StrSrchExact(state, "Quirnel。", true);
}
BENCHMARK(BM_StrSrchVsHorspool)->Unit(benchmark::kMillisecond);
void BM_StrSrchVsHorspoolJapanese(benchmark::State& state) {
  StrSrchExact(state, "会議の予定", true);
}
BENCHMARK(BM_StrSrchVsHorspoolJapanese)->Unit(benchmark::kMillisecond);

// Ignoring case: the reference is Horspool over ASCII-folded bytes, which is not double-byte
// aware; the pattern is chosen so that both count the same hits.
void StrSrchIgnoreCase(benchmark::State& state, const std::string& pattern) {
  const std::string& text = Text8();
  // Only ASCII lowercase letters are folded to uppercase; every other byte, including the bytes of
  // double-byte characters, stays as it is.
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
  // Bytes that compare equal after folding must hash alike for the searcher, so the hash folds the
  // same way as pred.
  struct Hash {
    size_t operator()(char c) const {
      return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 32 : c);
    }
  };
  auto pred = [&](char x, char y) { return fold(x) == fold(y); };
  SideBySide t;
  for (auto _ : state) {
    int a = 0, b = 0;
    // soIgnoreCase is the only difference from the exact search above.
    t.ours += SideBySide::Time([&] { a = CountStrSrch(text, pattern, soIgnoreCase); });
    t.ref += SideBySide::Time([&] {
      const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end(), Hash(),
                                                        pred);
      for (auto it = text.begin();;) {
        auto r = searcher(it, text.end());
        if (r.first == text.end()) break;
        ++b;
        it = r.second;
      }
    });
    if (a != b) state.SkipWithError("searches disagree");
    state.counters["matches"] = a;
  }
  t.Report(state);
}
void BM_StrSrchIgnoreCase(benchmark::State& state) {
  StrSrchIgnoreCase(state, "QUIRNEL memo");
}
BENCHMARK(BM_StrSrchIgnoreCase)->Unit(benchmark::kMillisecond);
void BM_StrSrchIgnoreCaseJapanese(benchmark::State& state) {
  StrSrchIgnoreCase(state, "確認todo");
}
BENCHMARK(BM_StrSrchIgnoreCaseJapanese)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The memo filter compiles a phrase anew for every memo and runs it over that memo's text.
void BM_PhrasePerMemo(benchmark::State& state) {
  // The memos are 16 000 slices of 300 units taken every 300 units, so they cover the first 4.8
  // million units of Text16 without overlap.
  const std::u16string pattern = u"\\bquirnel\\s+memo\\b";
  std::vector<std::u16string> memos;
  const std::u16string& text = Text16();
  for (size_t at = 0; memos.size() < 16000; at += 300) memos.push_back(text.substr(at, 300));
  auto pcreEach = [&](bool jit) {
    int n = 0;
    for (const auto& memo : memos) {
      // The PCRE2 compile, and for jit the JIT compile as well, happens inside the timed loop for
      // every memo, as ours builds a new TRegExpr for every memo.
      Pcre pcre(pattern, PCRE2_CASELESS | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, jit);
      // Counts memos with at least one match, not matches, as ours does with Exec's result.
      n += pcre2_match(pcre.code, reinterpret_cast<PCRE2_SPTR>(memo.data()), memo.size(), 0, 0,
                       pcre.md, nullptr) >= 0;
    }
    return n;
  };
  ThreeWay w;
  for (auto _ : state) {
    int a = 0, b = 0, c = 0;
    w.t.ours += SideBySide::Time([&] {
      for (const auto& memo : memos) {
        TRegExpr re;
        re.SetModifierI(true);
        re.SetExpression(pattern);
        // Exec's bool result adds 1 for a memo with a match and 0 for one without.
        a += re.Exec(memo);
      }
    });
    w.t.ref += SideBySide::Time([&] { b = pcreEach(false); });
    w.jit += SideBySide::Time([&] { c = pcreEach(true); });
    if (a != b || a != c) state.SkipWithError("engines disagree");
    state.counters["matches"] = a;
  }
  w.Report(state);
}
BENCHMARK(BM_PhrasePerMemo)->Unit(benchmark::kMillisecond);

}  // namespace
