// Frame cost of each mini-game in the headless game scene, with the HUD up and the level being played by
// the autoplayer (target: at most 0.15 ms per frame), and the heap allocations of its frames: "allocs/frame"
// over every measured frame, "steady allocs" in the median frame (target 0: a frame in which nothing is
// spawned allocates nothing) and "alloc frames %", the share of frames that allocate at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "game/bot/auto_player.h"
#include "game/content/game_scenes.h"
#include "game/core/sub_game.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "support/alloc_counter.h"
#include "support/mini_game_play.h"
#include "support/target.h"

using namespace airside;

namespace {

// Boots the game on a fresh data folder, lets the bot reach the given sub-game and start its level. `load`
// runs before every measured frame of play (to keep a scene as busy as its worst case).
void Play(benchmark::State& state, const std::string& dir, const std::string& subGame, const std::function<void()>& load);

void FrameCost(benchmark::State& state, const std::string& subGame, const std::function<void()>& load = {}) {
  bench::SetTarget(state, "0.15 ms");
  std::string dir = (std::filesystem::temp_directory_path() / ("airside-bench-" + subGame)).string();
  std::filesystem::remove_all(dir);
  Play(state, dir, subGame, load);
  // Only once the engine is gone: its save writer may still be writing into the folder until then.
  std::filesystem::remove_all(dir);
}

void Play(benchmark::State& state, const std::string& dir, const std::string& subGame, const std::function<void()>& load) {
  Engine engine;
  auto playing = [&] { return bench::Playing(subGame); };
  if (!bench::StartPlaying(engine, dir, subGame)) {
    state.SkipWithError(("never reached " + subGame).c_str());
    return;
  }
  engine.StepFrames(60);  // warm up: the level's first frames fill the vectors that are kept
  std::vector<size_t> frameAllocs;
  frameAllocs.reserve(size_t(state.max_iterations));
  int frames = 0;
  for (auto _ : state) {
    if (load && playing()) load();
    size_t before = bench::AllocationCount();
    bench::TraceAllocations(true);
    engine.Step(1 / 60.f);
    bench::TraceAllocations(false);
    if (frameAllocs.size() < frameAllocs.capacity()) frameAllocs.push_back(bench::AllocationCount() - before);
    // Keep measuring play frames: let the bot move on through the level ends to the next such level.
    // The walk through the other games of the rotation to get there is not this game's cost.
    if (++frames % 240 == 0 && !playing()) {
      state.PauseTiming();
      engine.StepUntil(playing, 60 * 120);
      state.ResumeTiming();
    }
  }
  if (frameAllocs.empty()) return;
  size_t total = 0, allocating = 0;
  for (size_t n : frameAllocs) {
    total += n;
    allocating += n > 0;
  }
  std::nth_element(frameAllocs.begin(), frameAllocs.begin() + long(frameAllocs.size() / 2), frameAllocs.end());
  state.counters["allocs/frame"] = double(total) / double(frameAllocs.size());
  state.counters["steady allocs"] = double(frameAllocs[frameAllocs.size() / 2]);
  state.counters["alloc frames %"] = 100.0 * double(allocating) / double(frameAllocs.size());
}

void BM_TicketControlFrame(benchmark::State& state) { FrameCost(state, "TicketControlGame"); }
void BM_TakeoffLandingFrame(benchmark::State& state) { FrameCost(state, "TakeoffLandingGame"); }
void BM_PuzzleMatchFrame(benchmark::State& state) { FrameCost(state, "PuzzleMatchManager"); }
void BM_HostessFrame(benchmark::State& state) { FrameCost(state, "HostessGame"); }
void BM_SuitcaseSortFrame(benchmark::State& state) { FrameCost(state, "SuitcaseSortGame"); }
void BM_ReplacePassengerFrame(benchmark::State& state) { FrameCost(state, "ReplacePassengerGame"); }
void BM_WindowGameFrame(benchmark::State& state) { FrameCost(state, "WindowGame"); }
// The board's cables are ropes, simulated every physics step.
void BM_ColorLinkFrame(benchmark::State& state) { FrameCost(state, "ColorLinkGame"); }
// The rope wrapping round the barrels and the pieces watching it.
void BM_RopeAroundFrame(benchmark::State& state) { FrameCost(state, "RopeAroundGame"); }
// Six aircraft in the air at all times: the busiest the airfield gets.
void BM_AirControlFrame(benchmark::State& state) {
  FrameCost(state, "AirControlGame", [] {
    game::AirControlLevel* field = game::AirControlLevel::current();
    if (field && !field->isGameOver && field->Aircraft().size() < 6) field->SpawnPlanes();
  });
}
void BM_AirdodgeFrame(benchmark::State& state) { FrameCost(state, "AirdodgeGame"); }
// The crowd walking to the door while the bot holds the barrier open.
void BM_CommutersFrame(benchmark::State& state) { FrameCost(state, "CommutersGame"); }

}  // namespace

BENCHMARK(BM_TicketControlFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_TakeoffLandingFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_PuzzleMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_HostessFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_SuitcaseSortFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_ReplacePassengerFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_WindowGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_ColorLinkFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_RopeAroundFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_AirControlFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_AirdodgeFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_CommutersFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_MAIN();
