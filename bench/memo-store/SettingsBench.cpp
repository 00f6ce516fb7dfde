// Saving and loading the settings, each beside what the file's size alone costs: writing the
// same file's text, and reading the same text into an INI file. The program saves the settings
// at every OK of the settings dialog and at exit. Counters as ../SideBySide.h reports them: the
// floor is the reference, and the goal is saving and loading within a few times it (ref/ours
// not below a third or so).
#include <benchmark/benchmark.h>

#include <string>

#include "../SideBySide.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/IniFiles.h"

using namespace qx;
using qx::bench::SideBySide;

namespace {

// The settings as a user's file holds them after some years: defaults, keywords, memo files
// with tabs, title helper texts; `files` memo files.
std::string UsersFile(int files) {
  TMemIniFile none("");
  TConfig c;
  c.LoadFrom(none);
  for (int i = 0; i < 20; ++i) {
    auto k = std::make_unique<TZvKeyword>();
    k->Word = "keyword" + std::to_string(i);
    c.Keywords.Add(std::move(k));
  }
  for (int i = 0; i < files; ++i) {
    c.FileOrder.Add("memo file " + std::to_string(i) + ".txt");
    c.FilterTabs.push_back({{"", "tab of file " + std::to_string(i), false}, {"", "other", true}});
  }
  for (int i = 0; i < 20; ++i) c.TitleHelper.Add("title " + std::to_string(i));
  TMemIniFile file("");
  c.SaveTo(file);
  return file.GetText();
}

void SaveSettings(benchmark::State& state) {
  const std::string text = UsersFile(static_cast<int>(state.range(0)));
  TMemIniFile parsed("");
  parsed.SetText(text);
  TConfig c;
  c.LoadFrom(parsed);
  SideBySide t;
  for (auto _ : state) {
    // As Save does: the old file read, the settings written over it, the text made.
    TMemIniFile file("");
    file.SetText(text);
    t.ours += SideBySide::Time([&] {
      c.SaveTo(file);
      benchmark::DoNotOptimize(file.GetText().size());
    });
    t.ref += SideBySide::Time([&] { benchmark::DoNotOptimize(parsed.GetText().size()); });
  }
  t.Report(state);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(SaveSettings)->Arg(30)->Arg(300)->ArgNames({"files"})->Unit(benchmark::kMicrosecond);

void LoadSettings(benchmark::State& state) {
  const std::string text = UsersFile(static_cast<int>(state.range(0)));
  SideBySide t;
  for (auto _ : state) {
    TMemIniFile file("");
    TConfig c;
    t.ours += SideBySide::Time([&] {
      file.SetText(text);
      c.LoadFrom(file);
    });
    TMemIniFile floor("");
    t.ref += SideBySide::Time([&] { floor.SetText(text); });
  }
  t.Report(state);
}
BENCHMARK(LoadSettings)->Arg(30)->Arg(300)->ArgNames({"files"})->Unit(benchmark::kMicrosecond);

}  // namespace
