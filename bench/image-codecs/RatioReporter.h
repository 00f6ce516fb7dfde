// The console report of a codec benchmark plus, at the end, the CPU-time ratio of ours to the
// reference library for each case (below 1: faster than the reference). A case is run twice, as
// benchmarks whose names differ only in one path segment: ours ("quirnel") and the reference's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::string ours, std::string reference)
      : ours_(std::move(ours)), reference_(std::move(reference)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        const std::string name = "/" + r.benchmark_name() + "/";
        for (auto* side : {&ours_, &reference_}) {
          const size_t at = name.find("/" + *side + "/");
          if (at == std::string::npos) continue;
          std::string key = name.substr(1, at) + name.substr(at + side->size() + 2);
          key.pop_back();
          (side == &ours_ ? oursTimes_ : referenceTimes_)[key] = r.GetAdjustedCPUTime();
        }
      }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%s / %s (CPU time ratio, below 1 is faster):\n", ours_.c_str(),
                reference_.c_str());
    for (const auto& [key, t] : oursTimes_) {
      auto reference = referenceTimes_.find(key);
      if (reference != referenceTimes_.end())
        std::printf("ratio %-32s %.3f\n", key.c_str(), t / reference->second);
    }
  }

 private:
  std::string ours_, reference_;
  std::map<std::string, double> oursTimes_, referenceTimes_;
};
