// Every mini-game's gameplay frame stays inside the drawing budget that keeps a window at 60 frames a second
// on a software rasteriser: at most 20,000 triangles and 40 draw calls, the interface included. The counts
// are the back end's own (the headless one counts what the window would draw), so this holds on any machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/render/render_system.h"
#include "game/bot/auto_player.h"
#include "game/content/default_rotation.h"
#include "game/content/game_scenes.h"
#include "game/core/sub_game.h"
#include "tests/game/core/temp_data_dir.h"

namespace airside::game {
namespace {

constexpr long kTriangleBudget = 20000;
constexpr int kDrawCallBudget = 40;

struct BudgetCase {
  const MiniGameModule* module;
  int width, height;
};

class RenderBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(RenderBudgetTest, GameplayFrameStaysInsideTheBudget) {
  const BudgetCase& c = GetParam();
  const std::string name = c.module->name;
  test_support::TempDataDir dir;
  Engine engine;
  engine.log.stderrEnabled = false;
  engine.screen.width = c.width;
  engine.screen.height = c.height;
  RenderSystem::Current().SetBuildHeadlessFrames(true);  // the budget is counted on built frames
  dir.Use();
  Settings::Set("offline", "1");
  Settings::Set("game.sequence", name);
  RegisterGameScenes();
  SceneManager::LoadScene(0);
  AutoPlayer::Start(2, 5, [](const std::string&) {});
  auto playing = [&] {
    SubGame* sub = SubGame::current();
    return sub && sub->gameObject()->name == name && sub->state == SubGame::State::play;
  };
  // The bot plays two levels; every frame of play counts, the worst one is held to the budget.
  long worstTriangles = 0;
  int worstDraws = 0, playFrames = 0;
  for (int frame = 0; frame < 60 * 150 && !engine.quitRequested; ++frame) {
    engine.Step(1 / 60.f);
    if (!playing()) continue;
    ++playFrames;
    const RenderStats& s = RenderSystem::Current().stats();
    worstTriangles = std::max(worstTriangles, s.triangles);
    worstDraws = std::max(worstDraws, s.drawCalls);
  }
  ASSERT_GE(playFrames, 120) << name << " was hardly played";
  ASSERT_GT(worstTriangles, 0) << "the frames were not counted: the back end must build and count the draw lists";
  EXPECT_LE(worstTriangles, kTriangleBudget) << name << " over " << playFrames << " frames of play";
  EXPECT_LE(worstDraws, kDrawCallBudget) << name << " over " << playFrames << " frames of play";
}

// At the window's size and at the phones' sizes (the tallest one shows more of some scenes).
std::vector<BudgetCase> Cases() {
  std::vector<BudgetCase> out;
  for (const MiniGameModule* m : RotationModules())
    for (BudgetCase c : {BudgetCase{m, 540, 960}, BudgetCase{m, 1080, 1920}, BudgetCase{m, 1080, 2340}}) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rotation, RenderBudgetTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BudgetCase>& info) {
                           return std::string(info.param.module->name) + "_" + std::to_string(info.param.width) +
                                  "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace airside::game
