// The one way the benchmarks compare our code with a reference: both are timed side by side in
// the same benchmark iteration, so whatever disturbs the machine disturbs both, and reported as
// counters: ours_ms and ref_ms per iteration, and "ref/ours", the reference's time over ours
// (above 1: ours is faster; 2: ours takes half the reference's time).
#pragma once

#include <time.h>

#include <string>

#include <benchmark/benchmark.h>

namespace qx::bench {

// <chrono> cannot be compiled with code page 932 literals (its unit suffixes hold a micro sign).
inline double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct SideBySide {
  double ours = 0, ref = 0;
  template <class F>
  static double Time(F&& f) {
    const double t0 = NowMs();
    f();
    return NowMs() - t0;
  }
  void Report(benchmark::State& state) const { Report(state, "ref", ref); }
  // For a further reference timed in the same iteration: NAME_ms and "NAME/ours".
  void Report(benchmark::State& state, const std::string& name, double time) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters[name + "_ms"] = time / n;
    state.counters[name + "/ours"] = ours > 0 ? time / ours : 0;
  }
  // Two of our own cases instead, a small one timed in ref and a large one in ours: SMALL_ms,
  // LARGE_ms and "LARGE/SMALL", how much more the large one costs (1: nothing more).
  void ReportGrowth(benchmark::State& state, const std::string& small,
                    const std::string& large) const {
    const double n = static_cast<double>(state.iterations());
    state.counters[small + "_ms"] = ref / n;
    state.counters[large + "_ms"] = ours / n;
    state.counters[large + "/" + small] = ref > 0 ? ours / ref : 0;
  }
};

}  // namespace qx::bench
