// The game scene's start-up, driven from an empty data folder to the first level.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/content/game_scene.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/loader.h"
#include "game/core/sub_game.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;
using namespace airside::game;

namespace {

// Loads the game scene into an empty data folder and steps the engine by hand until the loader
// reports that it has finished. The first test watches the loading overlay on the way, then reads
// the captured log to prove the order in which the managers came up, and looks at the level and
// camera that result. The second goes on from the same point, wins the level and moves to the next
// sub-game.
class LoaderTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the scene loads with the engine up and the
  // temporary folder in use. The nullptr given to loader is applied before this body and does not
  // undo the search.
  LoaderTest() {
    SceneManager::Register(1, "Game", [](Scene& s) { BuildGameScene(s); });
    SceneManager::LoadScene(1);
    loader = GameObject::FindObjectOfType<Loader>();
  }
  test_support::TempDataDir dir;
  Engine engine;
  bool dirInUse = dir.Use();
  LogCapture log;
  Loader* loader = nullptr;
};

TEST_F(LoaderTest, BringsTheManagersUpInOrderAndLoadsTheStoredLevel) {
  ASSERT_NE(loader, nullptr);
  ASSERT_TRUE(loader->canvasGroup);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(loader->canvasGroup->gameObject()->activeInHierarchy());
  EXPECT_EQ(loader->canvasGroup->alpha, 1);
  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_TRUE(Tweens::IsTweening(Loader::kTweenId));
  std::vector<std::string> typed;
  // 80 steps are about 1.33 s, a little more than one label cycle of 1.2 s (four parts of 0.3 s),
  // so the start of the second round is seen too. Only changes of the text are recorded.
  for (int i = 0; i < 80; ++i) {
    engine.Step(1 / 60.f);
    if (typed.empty() || typed.back() != loader->displayText->text) typed.push_back(loader->displayText->text);
  }
  // The label types "Loading." "Loading.." "Loading..." over 0.3 s each, holds the last as long, and starts
  // again.
  EXPECT_NE(std::find(typed.begin(), typed.end(), "Loading..."), typed.end());
  auto again = std::find(typed.begin(), typed.end(), "Loading...");
  // The search goes on from the full label, so the "Loading." it finds belongs to the second round
  // and not the first.
  EXPECT_NE(std::find(again, typed.end(), "Loading."), typed.end());
  ASSERT_TRUE(engine.StepUntil([&] { return loader->finished; }, 600));

  // Parts of log lines in the order they must appear. IndexOf gives a negative number for a
  // missing one, and each must come strictly after the one before, so a change in the start-up
  // order has to be made here as well.
  std::vector<std::string> order = {"START LOADING GAME DETAILS <--------", "New User",
                                    "[DataManager]</color> ---> Status : ready",
                                    "FINISHED LOADING GAME DETAILS <--------",
                                    "[RemoteManager]</color> ---> Status : ready",
                                    "[LevelManager]</color> ---> Status : ready", "---> Init", "_level : 1",
                                    "[GameManager]</color> ---> Status : ready",
                                    "[MenuManager]</color> ---> Status : ready"};
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_GE(log.IndexOf(order[i]), 0) << order[i];
    if (i) EXPECT_LT(log.IndexOf(order[i - 1]), log.IndexOf(order[i])) << order[i];
  }
  EXPECT_FALSE(loader->canvasGroup->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Tweens::IsTweening(Loader::kTweenId));
  EXPECT_EQ(loader->canvasGroup->alpha, 0);

  ASSERT_NE(SubGame::current(), nullptr);
  EXPECT_EQ(SubGame::current()->spawnIndex, DataManager::Instance()->GetLevel());
  EXPECT_EQ(SubGame::current()->state, SubGame::State::pause) << "the level waits for the start button";
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->gameObject()->CompareTag("MainCamera"));
  EXPECT_NE(main->GetComponent<CameraBrain>(), nullptr);
  EXPECT_EQ(main->backgroundColor, SubGame::current()->runtimeLevel.colors.background);
}

TEST_F(LoaderTest, ALevelWonAfterStartUpLoadsTheNextSubGame) {
  ASSERT_TRUE(engine.StepUntil([&] { return loader->finished; }, 600));
  GameManager* gm = GameManager::Instance();
  // Copied as text, because the first sub-game may be gone by the time the names are compared.
  std::string first = SubGame::current()->gameObject()->name;
  gm->StartGame();
  SubGame::current()->Win();
  // The new record starts at level 1 and the win raises the stored level, so this asks for level
  // 2.
  gm->SetSubGame(DataManager::Instance()->GetLevel());
  engine.Step(1 / 60.f);
  EXPECT_EQ(SubGame::current()->spawnIndex, 2);
  EXPECT_NE(SubGame::current()->gameObject()->name, first);
}

}  // namespace
