// The editor model's everyday work must not grow with the text. Each benchmark times the same
// operation on a small and a large editor side by side in one iteration and reports both and
// the large one's time over the small one's, named so ("rows200k/rows2k": 1 is the goal; the
// long-line keystroke's "long/short" goal is at most 10):
// - typing a character and taking it back, at the end of 2 000 and of 200 000 rows;
// - moving the caret up, down, left and right there;
// - the paint plan of the last row;
// - a keystroke inside one wrapped line of 1 MB of prose against one in a short line, at
//   sixteen places along it, and at its end. A keystroke re-wraps rows until one ends where an old
//   one did: with word breaks the blanks take up the shift within a row or two; without them a row
//   only realigns where a double-byte character met the edge, and text without any would
//   re-wrap to the line's end.
// - a paint of 30 rows of prose with a keyword whose nested repeats find no end in them, against
//   the same paint without keywords: painted again (scrolled back, uncovered), and the first
//   paint of rows the keyword has not met yet (the goal is a keyword/plain of at most 2 again and
//   again, and 50 ms for the first paint). The keyword either has a literal the rows lack,
//   case-sensitive or not ((\w+\s?)+:), or none ((\w+\s?)+[:;]), when only the painting share of
//   steps per row keeps it short.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "../SideBySide.h"
#include "editor/EditorModel.h"
#include "editor/EditorPaintPlan.h"
#include "editor/ZvEditorModel.h"

using namespace qx::editor;
using qx::bench::SideBySide;

namespace {

// A window that exists and has the focus, and draws nothing.
class QuietWindow final : public TQuietEditorWindow {
 public:
  bool HandleAllocated() const override { return true; }
  bool Focused() const override { return true; }
  bool Showing() const override { return true; }
  TEditorMetrics Metrics() const override { return {16, 8, false, 800, 600, 16, 16, 1024, 768}; }
};

std::string MemoText(int rows) {
  std::string t;
  for (int i = 0; i < rows; ++i) t += "a row of memo text \x83\x81\x83\x82 // 12\r\n";
  return t;
}

// One megabyte of prose without a line break: words of several lengths between blanks,
// Japanese among them, sentences ending in full stops.
std::string LongLine() {
  std::mt19937 rng(11);
  const char* words[] = {"a",
                         "memo",
                         "of",
                         "the",
                         "quirnel",
                         "file",
                         "link",
                         "is",
                         "text",
                         "\x83\x81\x83\x82",
                         "\x93\xfa\x96\x7b\x8c\xea",
                         "12",
                         "\x82\xa0\x82\xa2\x82\xa4"};
  std::string t;
  while (t.size() < (1u << 20)) {
    t += words[rng() % 13];
    t += rng() % 9 == 0 ? (rng() % 2 ? ". " : "\x81\x42") : " ";
  }
  return t;
}

struct Editor {
  QuietWindow window;
  TEditorModel model{&window};
  Editor(const std::string& text, bool wrap) {
    model.View().SetCommenter("//");
    model.WrapOption().SetWrapByte(80);
    model.SetWordWrap(wrap);
    model.FocusGained();
    model.Lines().SetText(text);
  }
  void TypeAndTakeBack() {
    model.TypeChar("x", false, false);
    model.TypeChar("\b", false, false);
  }
};

// The caret on the last text row of each editor, the view scrolled there.
void ToTheEnd(Editor& e) {
  e.model.SetRowCol(e.model.RowCount() - 1, 10);
}

void TypingAtTheEnd(benchmark::State& state) {
  const bool wrap = state.range(0) != 0;
  Editor small(MemoText(2000), wrap), large(MemoText(200000), wrap);
  ToTheEnd(small);
  ToTheEnd(large);
  SideBySide t;
  for (auto _ : state) {
    t.ref += SideBySide::Time([&] {
      for (int i = 0; i < 20; ++i) small.TypeAndTakeBack();
    });
    t.ours += SideBySide::Time([&] {
      for (int i = 0; i < 20; ++i) large.TypeAndTakeBack();
    });
  }
  t.ReportGrowth(state, "rows2k", "rows200k");
}
BENCHMARK(TypingAtTheEnd)->Arg(0)->Arg(1)->ArgNames({"wrap"})->Unit(benchmark::kMillisecond);

void CaretMovesAtTheEnd(benchmark::State& state) {
  Editor small(MemoText(2000), false), large(MemoText(200000), false);
  ToTheEnd(small);
  ToTheEnd(large);
  auto moves = [](Editor& e) {
    for (int i = 0; i < 50; ++i) {
      e.model.KeyDown(vkUp, false, false, false);
      e.model.KeyDown(vkRight, false, false, false);
      e.model.KeyDown(vkDown, false, false, false);
      e.model.KeyDown(vkLeft, false, false, false);
    }
  };
  SideBySide t;
  for (auto _ : state) {
    t.ref += SideBySide::Time([&] { moves(small); });
    t.ours += SideBySide::Time([&] { moves(large); });
  }
  t.ReportGrowth(state, "rows2k", "rows200k");
}
BENCHMARK(CaretMovesAtTheEnd)->Unit(benchmark::kMillisecond);

void PaintPlanOfTheLastRow(benchmark::State& state) {
  Editor small(MemoText(2000), false), large(MemoText(200000), false);
  ToTheEnd(small);
  ToTheEnd(large);
  auto plan = [](Editor& e) {
    for (int i = 0; i < 50; ++i)
      benchmark::DoNotOptimize(PlanRow(e.model, e.model.RowCount() - 1).Runs.size());
  };
  plan(large);  // the colouring states are worked out once, down to the last row
  SideBySide t;
  for (auto _ : state) {
    t.ref += SideBySide::Time([&] { plan(small); });
    t.ours += SideBySide::Time([&] { plan(large); });
  }
  t.ReportGrowth(state, "rows2k", "rows200k");
}
BENCHMARK(PaintPlanOfTheLastRow)->Unit(benchmark::kMillisecond);

void KeystrokeInALongWrappedLine(benchmark::State& state) {
  const bool wordBreak = state.range(0) != 0;
  Editor small("a short line of memo text\r\n" + MemoText(20), true);
  Editor large("a short line of memo text\r\n" + LongLine() + "\r\n" + MemoText(20), true);
  for (Editor* e : {&small, &large}) {
    e->model.WrapOption().SetWordBreak(wordBreak);
    // Colouring states worked out once down to the end, as scrolling through the text would.
    e->model.Store().ParseUpTo(e->model.RowCount() - 1);
  }
  // Without word breaks a row's content shifts with every byte typed before it, until a row
  // happens to end where an old one did: sixteen places along the line give the average.
  const bool atEnd = state.range(1) != 0;
  const int lineRows = large.model.RowCount() - 21;
  SideBySide t;
  int place = 0;
  for (auto _ : state) {
    small.model.SetRowCol(0, atEnd ? 25 : 10);
    if (atEnd) {
      large.model.SetRowCol(lineRows, 1000);
    } else {
      large.model.SetRowCol(1 + (place++ % 16) * lineRows / 16, 10);
    }
    t.ref += SideBySide::Time([&] { small.TypeAndTakeBack(); });
    t.ours += SideBySide::Time([&] { large.TypeAndTakeBack(); });
  }
  t.ReportGrowth(state, "short", "long");
}
BENCHMARK(KeystrokeInALongWrappedLine)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"wordbreak", "atend"})
    ->Unit(benchmark::kMillisecond);

// A memo editor of 30 rows of prose without a colon or semicolon, with or without a keyword.
struct ZvEditor {
  QuietWindow window;
  TZvEditorModel model{&window};
  ZvEditor(const char* keyword, bool caseSensitive) {
    model.KeywordColors().Add(std::make_unique<qx::TZvKeywordColor>());
    if (keyword) {
      auto k = std::make_unique<qx::TZvKeyword>();
      k->Word = keyword;
      k->RegExpr = true;
      k->CaseSensitive = caseSensitive;
      model.Keywords().Add(std::move(k));
    }
    model.SetStrongKeywords(true);
    model.FocusGained();
  }
  // Rows new to the keyword each time.
  void Load(int round) {
    std::string t;
    for (int i = 0; i < 30; ++i)
      t += "memo text runs on and on over the rows without end " + std::to_string(round) + " " +
           std::to_string(i) + "\r\n";
    model.Lines().SetText(t);
  }
  void Paint() {
    benchmark::DoNotOptimize(model.KeywordSpans(0, 29).size());
    benchmark::DoNotOptimize(model.HitSpans(0, 29).size());
    for (int r = 0; r < 30; ++r) benchmark::DoNotOptimize(PlanRow(model, r).Runs.size());
  }
};

const char* const kPathologicalKeywords[] = {"(\\w+\\s?)+:", "(\\w+\\s?)+[:;]"};

// first: rows new to the keyword at each paint; otherwise the same rows painted again.
void PaintWithARunAwayKeyword(benchmark::State& state) {
  ZvEditor plain(nullptr, false), keyword(kPathologicalKeywords[state.range(0)], state.range(1));
  const bool first = state.range(2) != 0;
  int round = 0;
  auto load = [&] {
    plain.Load(round);
    keyword.Load(round);
    ++round;
  };
  load();
  plain.Paint();
  keyword.Paint();
  SideBySide t;
  for (auto _ : state) {
    if (first) load();
    t.ref += SideBySide::Time([&] { plain.Paint(); });
    t.ours += SideBySide::Time([&] { keyword.Paint(); });
  }
  t.ReportGrowth(state, "plain", "keyword");
}
BENCHMARK(PaintWithARunAwayKeyword)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"noliteral", "case", "first"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
