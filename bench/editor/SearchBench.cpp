// The editor's search on memo text, side by side in the same iteration with a reference:
// glibc memmem and std::boyer_moore_horspool_searcher for a plain pattern, strcasestr when case
// is ignored. Counters as ../SideBySide.h reports them (ref/ours above 1: ours is faster).
#include <string.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../SideBySide.h"
#include "editor/EditorRowSearch.h"

using namespace qx::editor;

namespace {

using qx::bench::SideBySide;

// Memo rows of mixed Japanese (as code-page-932 bytes) and ASCII words, about 4 MB.
struct Memo {
  TRowAttributeStringList rows;
  std::string text;  // the same rows joined with CR LF, as the reference sees them
  Memo() {
    const std::vector<std::string> words = {"memo",
                                            "file",
                                            "Quirnel",
                                            "2026",
                                            "TODO",
                                            "link",
                                            "test",
                                            "\x83\x81\x83\x82",
                                            "\x89\xef\x8b\x63",
                                            "\x97\x5c\x92\xe8",
                                            "\x82\xb7\x82\xe9",
                                            "\x81\x41",
                                            "\x81\x42",
                                            "\x8a\x6d\x94\x46"};
    std::mt19937 rng(7);
    while (text.size() < (4u << 20)) {
      std::string row;
      while (row.size() < 70) {
        row += words[rng() % words.size()];
        if (rng() % 3 == 0) row += ' ';
      }
      rows.SetRowAttribute(rows.Add(row), 0);
      text += row + "\r\n";
    }
    const std::string last = "the needle Needle";
    rows.SetRowAttribute(rows.Add(last), 2);
    text += last;
  }
};

const Memo& TheMemo() {
  static const Memo m;
  return m;
}

size_t Absolute(const TRowAttributeStringList& rows, const TRowSearchHit& hit) {
  size_t at = static_cast<size_t>(hit.Offset);
  for (int r = 0; r < hit.Row; ++r)
    at += rows.Get(r).size() + (rows.GetRowAttribute(r) == 0 ? 2 : 0);
  return at;
}

// One "find next" over the whole memo to a match on its last row.
void FindNextToTheEnd(benchmark::State& state, TSearchOptions options, const char* pattern,
                      const std::function<size_t(const std::string&)>& reference) {
  const Memo& m = TheMemo();
  SideBySide t;
  for (auto _ : state) {
    std::optional<TRowSearchHit> hit;
    size_t ref = 0;
    t.ours += SideBySide::Time([&] { hit = SearchRows(m.rows, pattern, options, 0, 0); });
    t.ref += SideBySide::Time([&] { ref = reference(m.text); });
    if (!hit || Absolute(m.rows, *hit) != ref) state.SkipWithError("the searches disagree");
    benchmark::DoNotOptimize(ref);
  }
  t.Report(state);
}

void PlainVsMemmem(benchmark::State& state) {
  FindNextToTheEnd(state, sfForward | sfMatchCase, "needle", [](const std::string& s) {
    const void* p = memmem(s.data(), s.size(), "needle", 6);
    return p ? static_cast<size_t>(static_cast<const char*>(p) - s.data()) : s.size();
  });
}
BENCHMARK(PlainVsMemmem)->Unit(benchmark::kMillisecond);

void PlainVsHorspool(benchmark::State& state) {
  const std::string needle = "needle";
  const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
  FindNextToTheEnd(state, sfForward | sfMatchCase, "needle", [&](const std::string& s) {
    return static_cast<size_t>(std::search(s.begin(), s.end(), searcher) - s.begin());
  });
}
BENCHMARK(PlainVsHorspool)->Unit(benchmark::kMillisecond);

void IgnoringCaseVsStrcasestr(benchmark::State& state) {
  FindNextToTheEnd(state, sfForward, "NEEDLE", [](const std::string& s) {
    const char* p = strcasestr(s.c_str(), "NEEDLE");
    return p ? static_cast<size_t>(p - s.c_str()) : s.size();
  });
}
BENCHMARK(IgnoringCaseVsStrcasestr)->Unit(benchmark::kMillisecond);

// Every occurrence of a frequent word, one search per hit as repeated "find next" makes them.
void EveryHitVsMemmem(benchmark::State& state) {
  const std::string& text = TheMemo().text;
  const char* word = "memo";
  SideBySide t;
  for (auto _ : state) {
    int ours = 0, ref = 0;
    t.ours += SideBySide::Time([&] {
      TSearchInfo info{0, 0};
      while (SearchText(text, info, word, sfForward | sfMatchCase)) ++ours;
    });
    t.ref += SideBySide::Time([&] {
      const char* p = text.data();
      const char* end = text.data() + text.size();
      while ((p = static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), word, 4)))) {
        ++ref;
        p += 4;
      }
    });
    if (ours != ref) state.SkipWithError("the searches disagree");
  }
  t.Report(state);
}
BENCHMARK(EveryHitVsMemmem)->Unit(benchmark::kMillisecond);

}  // namespace
