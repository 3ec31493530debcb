#pragma once
// A benchmark's target time per iteration, set as the run's label ("target 100 us"). The summary table of
// ./dev bench (bench_summary.cpp) reads it back and prints the ratio of the measured CPU time to it.
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// `target` is a number and a unit: "100 us", "0.5 ms".
inline void SetTarget(benchmark::State& state, const char* target) { state.SetLabel(std::string("target ") + target); }
// The same for wall time, for work done on other threads too (a software rasteriser's): the summary compares
// the wall time with it.
inline void SetWallTarget(benchmark::State& state, const char* target) {
  state.SetLabel(std::string("target ") + target + " wall");
}

}  // namespace bench
