// Frame cost of the room store in the headless game scene: every decoration owned (the whole room drawn),
// the store page over it (target: at most 0.5 ms per frame), and the cost of opening the room's items
// again with their grow animations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/content/game_scenes.h"
#include "game/core/loader.h"
#include "game/meta/room_rules.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/room_development.h"
#include "game/ui/room_development_panel.h"

using namespace airside;

namespace {

// Boots the game scene on a fresh data folder and opens the store page, all in the constructor, so
// a benchmark that builds one before its loop times none of this work.
struct StoreOpen {
  std::string dir = (std::filesystem::temp_directory_path() / "airside-bench-room").string();
  Engine engine;
  bool ok = false;

  StoreOpen() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string items;
    // Joins quoted ids without a trailing comma: the first pass adds "0", the second adds ,"1",
    // and so on up to kItemCount - 1.
    for (int i = 0; i < game::room::kItemCount; ++i) items += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    // The unnamed stream is closed at the end of this statement, so the save is written out before
    // the scene loads.
    std::ofstream(dir + "/playerData.json") << "{\"level\":1,\"gold\":5000,\"roomItems\":[" << items << "]}";
    engine.settings["data.dir"] = dir;
    engine.settings["offline"] = "1";
    game::RegisterGameScenes();
    SceneManager::LoadScene(0);
    ok = engine.StepUntil([] {
      game::Loader* loader = GameObject::FindObjectOfType<game::Loader>();
      return loader && loader->finished;
    }, 60 * 60);
    game::MenuManager* menu = game::MenuManager::Instance();
    game::InGamePanel* hud = menu ? menu->GetPanel<game::InGamePanel>() : nullptr;
    if (!ok || !hud) return;
    hud->OnStoreButtonPressed();
    engine.StepSeconds(2);
    ok = menu->GetPanel<game::RoomDevelopmentPanel>()->IsOpen();
  }
  ~StoreOpen() { std::filesystem::remove_all(dir); }
};

void BM_StoreFrame(benchmark::State& state) {
  StoreOpen store;
  if (!store.ok) {
    state.SkipWithError("the store did not open");
    return;
  }
  for (auto _ : state) store.engine.Step(1 / 60.f);
}

// Each round also steps one frame, so BM_StoreFrame is the figure to subtract to see what the
// reopening adds.
void BM_OpenBoughtItems(benchmark::State& state) {
  StoreOpen store;
  game::RoomDevelopmentLevel* room = game::RoomDevelopmentLevel::current();
  if (!store.ok || !room) {
    state.SkipWithError("no room");
    return;
  }
  for (auto _ : state) {
    room->OpenBoughtItems();
    store.engine.Step(1 / 60.f);
  }
}

}  // namespace

// A fixed iteration count keeps the library from calling the function repeatedly with growing
// counts, and each such call would boot the scene anew.
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_OpenBoughtItems)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK_MAIN();
