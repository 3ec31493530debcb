// Game core: one save of the player record (the frame's part, and the whole way to the disk) and a full start-up of the game
// scene, headless, from an empty data folder to the first level loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/platform/save_writer.h"
#include "game/content/game_scene.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "support/alloc_counter.h"
#include "support/target.h"

using namespace airside;
using namespace airside::game;

namespace {

std::string FreshFolder() {
  std::random_device rd;
  auto path = std::filesystem::temp_directory_path() / ("airside-bench-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path);
  return path.string();
}

// A player record ready to save, with a few room items so the record has its usual size.
struct SavingGame {
  std::string folder = FreshFolder();
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  DataManager* dm = nullptr;
  SavingGame() {
    engine->log.stderrEnabled = false;
    Settings::Set("data.dir", folder);
    dm = GameObject::Create("DataManager")->AddComponent<DataManager>();
    dm->StartCoroutine(dm->WaitInit(nullptr));
    engine->StepUntil([&] { return dm->GetStatus() == SingletonBase::Status::ready; }, 600);
    for (int i = 0; i < 8; ++i) dm->AddToOpenedRoomItems(std::to_string(i));
    SaveWriter::Current().Flush();
  }
  ~SavingGame() {
    engine.reset();
    std::filesystem::remove_all(folder);
  }
};

// What a save costs the frame: serialising the record and handing it to the save writer (target 0.2 ms).
void BM_SavePlayerRecord(benchmark::State& state) {
  bench::SetTarget(state, "200 us");
  SavingGame game;
  int gold = 0;
  size_t allocs = 0;
  for (auto _ : state) {
    size_t before = bench::AllocationCount();
    game.dm->SetGold(++gold);
    allocs += bench::AllocationCount() - before;
    state.PauseTiming();
    game.engine->Step(1.0f / 60.0f);  // the save's routine ends; the writer reports what landed
    state.ResumeTiming();
  }
  SaveWriter& writer = SaveWriter::Current();
  writer.Flush();
  state.counters["allocs/save"] = double(allocs) / double(state.iterations());
  state.counters["bytes"] = double(game.dm->playerData.ToJson().size());
  state.counters["written/handed over"] = double(writer.written()) / double(writer.handedOver());
}
BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMicrosecond);

// The same save carried all the way to the disk (the worker's part: temporary file, two flushes, rename).
void BM_SavePlayerRecordToDisk(benchmark::State& state) {
  SavingGame game;
  int gold = 0;
  for (auto _ : state) {
    game.dm->SetGold(++gold);
    SaveWriter::Current().Flush();
  }
}
BENCHMARK(BM_SavePlayerRecordToDisk)->Unit(benchmark::kMillisecond);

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
