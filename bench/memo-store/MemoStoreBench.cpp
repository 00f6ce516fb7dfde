// Reading, searching and writing a data folder's worth of memos (200 000 memos, about 50 MB).
// Reading is timed side by side with the floor any reader has to pay, reading the same bytes and
// splitting them into lines (../SideBySide.h: ref/ours, the share of the time that is the
// floor's), the ratio to watch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../SideBySide.h"
#include "memo-store/FileStore.h"
#include "memo-store/MemoFile.h"
#include "memo-store/SharedFuncs.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/TextLines.h"

using namespace qx;
using qx::bench::SideBySide;

namespace {

constexpr int kMemos = 200000;

const TConfig& Settings() {
  static TConfig s;
  static const bool ready = [] {
    s.CategoryDelimiter = ":";
    s.PriorCategory = "urgent";
    s.MemoIcons[0] = {"work report", 2};
    return true;
  }();
  (void)ready;
  return s;
}

// The data folder lives for one run of the benchmarks.
struct BenchFolder {
  BenchFolder() : path(std::filesystem::temp_directory_path() / "qx-memo-bench") {
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

std::string Folder() {
  static const BenchFolder folder;
  return folder.path.string();
}

// A memo file written once per run: categories, Japanese and ASCII words, TABs and blanks.
const std::string& DataFile() {
  static const std::string name = [] {
    const std::string path = Folder() + "/memo.txt";
    static const char* const words[] = {"予定", "会議",   "report", "milk", "東京", "\t", "  ",
                                        "表示", "ソフト", "update", "メモ", "plan", "x",  "2024"};
    static const char* const cats[] = {"work", "home", "urgent", "ideas", "旅行"};
    std::mt19937 rng(7);
    TMemoFile file(&Settings());
    file.FileName = path;
    for (int i = 0; i < kMemos; ++i) {
      TMemoItem* m = file.NewMemo();
      std::string title = std::string(cats[rng() % 5]) + ", " + cats[rng() % 5] + ": ";
      for (int w = 0; w < 4; ++w) title += std::string(words[rng() % 14]) + " ";
      m->SetTitle(title);
      m->Date = qx::EncodeDateTime(2000 + static_cast<int>(rng() % 25), 1 + rng() % 12,
                                   1 + rng() % 28, rng() % 24, rng() % 60, 0, 0);
      for (int l = 0; l < 6; ++l) {
        std::string line;
        for (int w = 0; w < 6; ++w) line += std::string(words[rng() % 14]) + " ";
        m->Lines.push_back(line);
      }
    }
    file.Save();
    return path;
  }();
  return name;
}

// The floor: the file's bytes read and split into lines.
void ReadBytesAndSplitLines(const std::string& name) {
  const std::string bytes = DefaultFileStore().ReadAll(name);
  std::vector<std::string> lines;
  ForEachLine(bytes, [&](std::string_view l) { lines.emplace_back(l); });
  benchmark::DoNotOptimize(lines.data());
}

void BM_ReadMemoFile(benchmark::State& state) {
  const std::string& name = DataFile();
  SideBySide t;
  for (auto _ : state) {
    t.ours += SideBySide::Time([&] {
      TMemoFile file(&Settings());
      file.LoadFromFile(name);
      benchmark::DoNotOptimize(file.Items.Count());
    });
    t.ref += SideBySide::Time([&] { ReadBytesAndSplitLines(name); });
  }
  t.Report(state);
}
BENCHMARK(BM_ReadMemoFile)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state, const char* text) {
  TMemoFile file(&Settings());
  file.LoadFromFile(DataFile());
  for (auto _ : state) {
    TFilter* f = file.AddFilter(text);
    benchmark::DoNotOptimize(f->Count());
    file.Filters.Delete(file.Filters.Count() - 1);
  }
}
BENCHMARK_CAPTURE(BM_Search, words, "report -milk 東京")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, categories, "/c urgent")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, phrase, "\"plan x\"")->Unit(benchmark::kMillisecond);

void BM_WriteMemoFile(benchmark::State& state) {
  TMemoFile file(&Settings());
  file.LoadFromFile(DataFile());
  file.FileName = Folder() + "/written.txt";
  for (auto _ : state) benchmark::DoNotOptimize(file.Save());
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(DataFile()));
}
BENCHMARK(BM_WriteMemoFile)->Unit(benchmark::kMillisecond);

}  // namespace
