// Frame pacing of the window loop on the real clock: 60 frames a second with 4 ms of work each. The pacer
// sleeps to each deadline, so the CPU time per frame is the work alone; the earlier way (a sleep to about a
// millisecond before the deadline, then spinning on the clock) is kept as "spin" to show what it cost.
// Targets: mean interval within 0.1 ms of 16.67 ms, no interval over 17.67 ms on a quiet machine
// ("late_frames" 0), CPU time per frame near the 4 ms of work.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/frame_pacer.h"

namespace {

using airside::FramePacer;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWork = 0.004;

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The frame's own work: the CPU is busy for `seconds`.
void Work(double seconds) {
  const double until = Now() + seconds;
  volatile double x = 1;
  while (Now() < until) x = x * 1.0000001;
}

// The loop before the pacer: sleep in whole milliseconds to about 1 ms before the frame's end, then spin.
void SpinWait(double frameStart) {
  double wait = kFrame - (Now() - frameStart);
  if (wait > 0.002) std::this_thread::sleep_for(std::chrono::milliseconds(long((wait - 0.001) * 1000)));
  while (Now() - frameStart < kFrame) {
  }
}

void BM_FramePacing(benchmark::State& state) {
  const bool spin = state.range(0) != 0;
  FramePacer pacer;
  double lastEnd = -1, worst = 0, sum = 0;
  long intervals = 0, late = 0;
  for (auto _ : state) {
    const double start = Now();
    Work(kWork);
    if (spin) SpinWait(start);
    else pacer.Wait(kFrame);
    const double end = Now();
    if (lastEnd >= 0) {
      const double interval = end - lastEnd;
      sum += interval;
      ++intervals;
      worst = std::max(worst, interval);
      if (interval > kFrame + 0.001) ++late;
    }
    lastEnd = end;
  }
  state.counters["interval_mean_ms"] = intervals ? sum / double(intervals) * 1e3 : 0;
  state.counters["interval_worst_ms"] = worst * 1e3;
  state.counters["late_frames"] = double(late);
}
BENCHMARK(BM_FramePacing)->ArgName("spin")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
