// Game core: one save of the player record (whole file, atomic replace) and a full start-up of the game
// scene, headless, from an empty data folder to the first level loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "game/content/game_scene.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "support/alloc_counter.h"

using namespace airside;
using namespace airside::game;

namespace {

std::string FreshFolder() {
  std::random_device rd;
  auto path = std::filesystem::temp_directory_path() / ("airside-bench-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path);
  return path.string();
}

void BM_SavePlayerRecord(benchmark::State& state) {
  std::string folder = FreshFolder();
  {
    Engine engine;
    engine.log.stderrEnabled = false;
    Settings::Set("data.dir", folder);
    DataManager* dm = GameObject::Create("DataManager")->AddComponent<DataManager>();
    dm->StartCoroutine(dm->WaitInit(nullptr));
    engine.StepUntil([&] { return dm->GetStatus() == SingletonBase::Status::ready; }, 600);
    for (int i = 0; i < 8; ++i) dm->AddToOpenedRoomItems(std::to_string(i));
    int gold = 0;
    size_t allocs = bench::AllocationCount();
    for (auto _ : state) dm->SetGold(++gold);
    state.counters["allocs/save"] =
        benchmark::Counter(double(bench::AllocationCount() - allocs) / double(state.iterations()));
    state.counters["bytes"] = double(dm->playerData.ToJson().size());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond);

void BM_StartupToLevelReady(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = FreshFolder();
    state.ResumeTiming();
    {
      Engine engine;
      engine.log.stderrEnabled = false;
      Settings::Set("data.dir", folder);
      SceneManager::Register(1, "Game", [](Scene& s) { BuildGameScene(s); });
      SceneManager::LoadScene(1);
      engine.StepUntil([] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->GetStatus() == SingletonBase::Status::ready;
      });
      frames += engine.time.frameCount;
    }
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(double(frames) / double(state.iterations()));
}
BENCHMARK(BM_StartupToLevelReady)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
