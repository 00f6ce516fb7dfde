// The in-memory INI file on big settings files (many numbered keys in one section): parsing and
// looking every key up, and writing every key, each side by side with splitting the same bytes
// into lines, the floor (../SideBySide.h: ref/ours). The ratio should stay flat as the number of
// keys grows.
#include <benchmark/benchmark.h>

#include <string>

#include "../SideBySide.h"
#include "rtl/Classes.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

using qx::bench::SideBySide;

namespace {

std::string KeyName(int i) {
  return qx::Format("Keyword%dColor", i);
}

std::string IniText(int keys) {
  std::string s = "[EditorKeywords]\r\n";
  for (int i = 0; i < keys; ++i) s += KeyName(i) + "=" + std::to_string(i % 10) + "\r\n";
  return s;
}

// The floor: the same bytes split into lines.
void SplitLines(const std::string& text) {
  qx::TStringList lines;
  lines.SetText(text);
  benchmark::DoNotOptimize(lines.Count());
}

void BM_Ini_ParseAndReadEveryKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = IniText(keys);
  SideBySide t;
  for (auto _ : state) {
    t.ours += SideBySide::Time([&] {
      qx::TMemIniFile ini("");
      ini.SetText(text);
      int32_t sum = 0;
      for (int i = 0; i < keys; ++i) sum += ini.ReadInteger("EditorKeywords", KeyName(i), 0);
      benchmark::DoNotOptimize(sum);
    });
    t.ref += SideBySide::Time([&] { SplitLines(text); });
  }
  t.Report(state);
}

void BM_Ini_WriteEveryKeyAndText(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = IniText(keys);
  SideBySide t;
  for (auto _ : state) {
    t.ours += SideBySide::Time([&] {
      qx::TMemIniFile ini("");
      for (int i = 0; i < keys; ++i) ini.WriteInteger("EditorKeywords", KeyName(i), i % 10);
      benchmark::DoNotOptimize(ini.GetText());
    });
    t.ref += SideBySide::Time([&] { SplitLines(text); });
  }
  t.Report(state);
}

}  // namespace

BENCHMARK(BM_Ini_ParseAndReadEveryKey)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ini_WriteEveryKeyAndText)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
