// Loading and wrapping a 20 MB text against merely reading and splitting it, and one
// keystroke's edit at the end of a 200 000-row text against the same at 2 000 rows: an edit
// must not cost more as the text grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "HeadlessEditor.h"
#include "rtl/Files.h"
#include "rtl/TextLines.h"

using namespace qx::editor;
using qx::editor::testing::HeadlessEditor;

namespace {

std::string MakeText(size_t bytes) {
  std::mt19937 rng(7);
  const std::vector<std::string> words = {
      "memo ", "text ", "\x83\x81\x83\x82 ",    "\x93\xfa\x96\x7b\x8c\xea",
      "\t",    "1234 ", "http://example.com/ ", "/* x */ "};
  std::string t;
  t.reserve(bytes + 200);
  while (t.size() < bytes) {
    const int n = static_cast<int>(rng() % 30);
    for (int i = 0; i < n; ++i) t += words[rng() % words.size()];
    t += "\r\n";
  }
  return t;
}

const std::filesystem::path& BigFile() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / "quirnel-editor-bench-20mb.txt";
    std::ofstream(p, std::ios::binary) << MakeText(20u << 20);
    return p;
  }();
  return path;
}

void Baseline_ReadAndSplit(benchmark::State& state) {
  for (auto _ : state) {
    const std::string bytes = qx::ReadFileBytes(BigFile().string());
    auto lines = qx::SplitLines(bytes);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(Baseline_ReadAndSplit)->Unit(benchmark::kMillisecond);

void LoadFromFile(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessEditor e;
    e.screenRows = 40;
    e.view->SetCommenter("//");
    e.store->SetWordWrap(state.range(0) != 0);
    e.Lines.LoadFromFile(BigFile().string());
    benchmark::DoNotOptimize(e.store->Count());
  }
}
BENCHMARK(LoadFromFile)->Arg(0)->Arg(1)->ArgNames({"wrap"})->Unit(benchmark::kMillisecond);

void KeystrokeAtTheEnd(benchmark::State& state) {
  HeadlessEditor e;
  e.screenRows = 40;
  e.store->SetWordWrap(true);
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "a row of memo text \x83\x81\x83\x82\r\n";
  e.Lines.SetText(text);
  const int row = e.store->Count() - 1;
  std::string typed = e.store->Get(row);
  e.store->UpdateList(row, 1, typed + "\r\n");  // settles the colouring state down to the end
  for (auto _ : state) {
    typed += 'x';
    if (typed.size() > 60) typed.resize(20);
    e.store->UpdateList(row, e.store->Count() - row, typed + "\r\n");
  }
}
BENCHMARK(KeystrokeAtTheEnd)
    ->Arg(2000)
    ->Arg(200000)
    ->ArgNames({"rows"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
