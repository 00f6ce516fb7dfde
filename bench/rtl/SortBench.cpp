// Sorting names in the system's order (AnsiCompareText) beside sorting the same names with
// glibc's strcasecmp, the plain ASCII comparison ignoring case: what the system's order costs.
// Counters as ../SideBySide.h reports them (ref/ours above 1: ours is faster).
#include <strings.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "../SideBySide.h"
#include "rtl/SysUtils.h"

using qx::bench::SideBySide;

namespace {

// Builds 20 000 file-like names from the fixed seed 11, so every run and both sorts see the same
// list; each name joins pieces from only one of the two twelve-entry tables and ends in ".txt".
std::vector<std::string> Names(bool japanese) {
  static const char* const kAscii[] = {"act",  "Plugin", "_",   "Memo", "file",   "Edit",
                                       "Copy", "x",      "Tab", "2",    "Select", "Next"};
  static const char* const kJapanese[] = {"メモ", "予定", "会議", "データ", "ファイル", "一覧",
                                          "todo", "_",    "2026", "ﾒﾓ",     "々",       "ー"};
  std::mt19937 rng(11);
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) {
    std::string s;
    // The piece count is 2 + rng() % 4, so each name has 2 to 5 pieces; a draw where rng() % 4 ==
    // 3 gives five pieces before ".txt".
    for (int k = 2 + static_cast<int>(rng() % 4); k > 0; --k)
      s += japanese ? kJapanese[rng() % 12] : kAscii[rng() % 12];
    names.push_back(s + ".txt");
  }
  return names;
}

// Each iteration sorts the same list twice, once by AnsiCompareText into t.ours and once by
// strcasecmp into t.ref, so the ratio compares the two orders on identical input.
void SortNames(benchmark::State& state, bool japanese) {
  const std::vector<std::string> names = Names(japanese);
  SideBySide t;
  for (auto _ : state) {
    // Fresh copies are taken every iteration and outside the timed lambdas, so neither sort starts
    // from an already sorted vector and the copying is not counted.
    std::vector<std::string> a = names, b = names;
    t.ours += SideBySide::Time([&] {
      std::sort(a.begin(), a.end(), [](const std::string& x, const std::string& y) {
        return qx::AnsiCompareText(x, y) < 0;
      });
    });
    t.ref += SideBySide::Time([&] {
      std::sort(b.begin(), b.end(), [](const std::string& x, const std::string& y) {
        return strcasecmp(x.c_str(), y.c_str()) < 0;
      });
    });
    // Marks both sorted vectors as used, so the sorts cannot be dropped as having no effect.
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  t.Report(state);
}

void BM_SortAsciiNames(benchmark::State& state) {
  SortNames(state, false);
}
void BM_SortJapaneseNames(benchmark::State& state) {
  SortNames(state, true);
}

}  // namespace

BENCHMARK(BM_SortAsciiNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortJapaneseNames)->Unit(benchmark::kMillisecond);
