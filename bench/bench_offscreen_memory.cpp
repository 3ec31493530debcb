// Resident size of an offscreen screenshot run of the whole game at 1080x1920: the bot plays from a fresh
// data folder and the frame of the screenshot is the last one. The run is a child process, so its peak is its
// own; the parent samples the child's resident size while it runs. Target: the peak stays under 300 MB over
// 2,000 frames, and the second half of the run holds no more than the first ("late_growth_MB" near 0).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/cli.h"

namespace {

// VmRSS of a live process in kilobytes, 0 once it is gone.
long ResidentKb(pid_t pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

void BM_OffscreenRunResident(benchmark::State& state) {
  state.SetLabel("peak resident target 300 MB");
  const long frames = state.range(0);
  const auto dir = std::filesystem::temp_directory_path() / ("airside-bench-offscreen-" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    airside::CliResult cli = airside::ParseCommandLine(
        {"--headless", "--screen", "1080x1920", "--screenshot", (dir / "last.png").string(), "--at-frame",
         std::to_string(frames), "--autoplay", "1000", "--seed", "7", "--offline", "--quiet", "--data-dir",
         (dir / "data").string()});
    if (!cli.error.empty()) {
      state.SkipWithError(cli.error.c_str());
      return;
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) _exit(airside::RunApp(cli.options));
    if (child < 0) {
      state.SkipWithError("fork failed");
      return;
    }
    std::vector<long> samples;  // resident size every 200 ms
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
      if (long kb = ResidentKb(child)) samples.push_back(kb);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("the offscreen run failed (status " + std::to_string(status) + ")").c_str());
      return;
    }
    auto mb = [](long kb) { return double(kb) / 1024.0; };
    state.counters["peak_resident_MB"] = mb(usage.ru_maxrss);
    if (!samples.empty()) {
      const size_t half = samples.size() / 2;
      long firstHalf = *std::max_element(samples.begin(), samples.begin() + long(half) + 1);
      long secondHalf = *std::max_element(samples.begin() + long(half), samples.end());
      state.counters["first_half_MB"] = mb(firstHalf);
      state.counters["late_growth_MB"] = mb(secondHalf - firstHalf);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OffscreenRunResident)->ArgName("frames")->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
