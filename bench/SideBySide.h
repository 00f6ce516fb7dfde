// Times our code and a reference side by side in the same benchmark iteration. Counters:
// ours_ms and ref_ms per iteration, and speedup = ref / ours (above 1: we are faster).
#pragma once

#include <time.h>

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
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["ref_ms"] = ref / n;
    state.counters["speedup"] = ours > 0 ? ref / ours : 0;
  }
};

}  // namespace qx::bench
