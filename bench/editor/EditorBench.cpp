// Loading and wrapping a 20 MB text side by side with merely reading and splitting it
// (../SideBySide.h: ref/ours), and one keystroke's edit at the end of a 200 000-row text side by
// side with the same at 2 000 rows ("rows200k/rows2k"): an edit must not cost more as the text
// grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "../SideBySide.h"
#include "HeadlessEditor.h"
#include "rtl/Files.h"
#include "rtl/TextLines.h"

using namespace qx::editor;
using qx::bench::SideBySide;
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

// The floor: the file read and split into lines.
void ReadAndSplit() {
  const std::string bytes = qx::ReadFileBytes(BigFile().string());
  auto lines = qx::SplitLines(bytes);
  benchmark::DoNotOptimize(lines.data());
}

void LoadFromFile(benchmark::State& state) {
  SideBySide t;
  for (auto _ : state) {
    t.ours += SideBySide::Time([&] {
      HeadlessEditor e;
      e.screenRows = 40;
      e.view->SetCommenter("//");
      e.store->SetWordWrap(state.range(0) != 0);
      e.Lines.LoadFromFile(BigFile().string());
      benchmark::DoNotOptimize(e.store->Count());
    });
    t.ref += SideBySide::Time(ReadAndSplit);
  }
  t.Report(state);
}
BENCHMARK(LoadFromFile)->Arg(0)->Arg(1)->ArgNames({"wrap"})->Unit(benchmark::kMillisecond);

// A wrapped editor of that many rows, its last row typed on.
struct Typing {
  HeadlessEditor e;
  int row = 0;
  std::string typed;
  explicit Typing(int rows) {
    e.screenRows = 40;
    e.store->SetWordWrap(true);
    std::string text;
    for (int i = 0; i < rows; ++i) text += "a row of memo text \x83\x81\x83\x82\r\n";
    e.Lines.SetText(text);
    row = e.store->Count() - 1;
    typed = e.store->Get(row);
    e.store->UpdateList(row, 1, typed + "\r\n");  // settles the colouring state down to the end
  }
  void Keystroke() {
    typed += 'x';
    if (typed.size() > 60) typed.resize(20);
    e.store->UpdateList(row, e.store->Count() - row, typed + "\r\n");
  }
};

void KeystrokeAtTheEnd(benchmark::State& state) {
  Typing small(2000), large(200000);
  SideBySide t;
  for (auto _ : state) {
    t.ref += SideBySide::Time([&] { small.Keystroke(); });
    t.ours += SideBySide::Time([&] { large.Keystroke(); });
  }
  t.ReportGrowth(state, "rows2k", "rows200k");
}
BENCHMARK(KeystrokeAtTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
