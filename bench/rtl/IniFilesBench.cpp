// The in-memory INI file on big settings files (many numbered keys in one section): parsing and
// looking every key up, and writing every key, each against the time to split the same bytes
// into lines. The ratio should stay flat as the number of keys grows.
#include <benchmark/benchmark.h>

#include <string>

#include "rtl/Classes.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

namespace {

std::string KeyName(int i) {
  return qx::Format("Keyword%dColor", i);
}

std::string IniText(int keys) {
  std::string s = "[EditorKeywords]\r\n";
  for (int i = 0; i < keys; ++i) s += KeyName(i) + "=" + std::to_string(i % 10) + "\r\n";
  return s;
}

void BM_SplitLines(benchmark::State& state) {
  const std::string text = IniText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    qx::TStringList lines;
    lines.SetText(text);
    benchmark::DoNotOptimize(lines.Count());
  }
}

void BM_Ini_ParseAndReadEveryKey(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = IniText(keys);
  for (auto _ : state) {
    qx::TMemIniFile ini("");
    ini.SetText(text);
    int32_t sum = 0;
    for (int i = 0; i < keys; ++i) sum += ini.ReadInteger("EditorKeywords", KeyName(i), 0);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Ini_WriteEveryKeyAndText(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    qx::TMemIniFile ini("");
    for (int i = 0; i < keys; ++i) ini.WriteInteger("EditorKeywords", KeyName(i), i % 10);
    benchmark::DoNotOptimize(ini.GetText());
  }
}

}  // namespace

BENCHMARK(BM_SplitLines)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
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
