// The road of a level: rotation, own levels, win / loss / second chance, keys, cameras and haptics.
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/media/haptics.h"
#include "game/games/common/sub_game_template.h"
#include "game/core/camera_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level.h"
#include "game/core/vibration_handler.h"
#include "game/meta/wallet.h"
#include "game/ui/menu_manager.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;
using namespace airside::game;

namespace {

// Counts the level ends so the double end of a non-continuable CheckContinue shows.
class CountingSubGame : public SubGame {
 public:
  // Counts before the base OnEnd runs, so an end raised from inside that call is counted as well.
  int ends = 0;
  void OnEnd() override {
    ++ends;
    SubGame::OnEnd();
  }
};

// Runs a piece of test code once, inside a frame.
class Driver : public Component {
 public:
  // Test code to run in the next Update. Once it has run the field is empty again, and later
  // frames do nothing until something is assigned.
  std::function<void()> once;
  void Update() override {
    // The callback is moved out before it is called, so it runs a single time even if it throws or
    // assigns a new one from inside itself.
    if (auto fn = std::exchange(once, nullptr)) fn();
  }
};

// Registers five templates, T0 to T4, that share one list of four own levels and one colour set,
// then brings up the managers. Tests load a game level by its number and look at the sub-game copy
// that results.
class SubGameFlowTest : public ::testing::Test {
 protected:
  // The two lengths differ on purpose of the checks: with equal lengths, a mix-up between wrapping
  // the rotation and wrapping the own levels could go unnoticed.
  static constexpr int kRotation = 5;
  static constexpr int kOwnLevels = 4;

  SubGameFlowTest() {
    auto levels = std::make_shared<Mirel::Data::LevelList>();
    for (int i = 1; i <= kOwnLevels; ++i) levels->all.push_back({"L" + std::to_string(i), "TestLevel"});
    auto colors = std::make_shared<Mirel::Data::Colors>();
    colors->all.push_back({Color::FromHex(0x112233), {}, {}, {}, {}});
    for (int t = 0; t < kRotation; ++t) {
      std::string name = "T" + std::to_string(t);
      // The lambda runs at each instantiation, not here. It captures `this`, so hasContinue is
      // read when a copy is made and a test has to set it before Load. The lists are shared
      // pointers, so the copies use the same data.
      Templates::Register(name, [this, levels, colors](GameObject& root) {
        auto* sub = root.AddComponent<CountingSubGame>();
        sub->levels = levels;
        sub->colors = colors;
        sub->hasContinue = hasContinue;
        GameObject* cam = GameObject::Create("Cam", root.transform());
        sub->subGameCamera = cam->AddComponent<VirtualCamera>();
      });
      gameManager->subgames.all.push_back(name);
    }
    Templates::Register("TestLevel", [](GameObject& root) { root.AddComponent<Mirel::Runtime::Level>(); });

    gameManager->vibrationHandler = gameManager->gameObject()->AddComponent<VibrationHandler>();
    data->StartCoroutine(data->WaitInit(nullptr));
    // The data has to be ready before a test sets levels or keys. The wait is capped at 600 steps
    // so that a stuck start fails instead of hanging. EXPECT is used because gtest's ASSERT macros
    // cannot return from a constructor.
    EXPECT_TRUE(engine.StepUntil([&] { return data->GetStatus() == SingletonBase::Status::ready; }, 600));
  }

  // Gives null when no sub-game is current, and also when the current one is not the counting
  // kind.
  CountingSubGame* Current() { return dynamic_cast<CountingSubGame*>(SubGame::current()); }
  // Loads game level N the way the end panel's buttons do, and lets the frame finish.
  CountingSubGame* Load(int level) {
    gameManager->SetSubGame(level);
    engine.Step(1 / 60.f);
    return Current();
  }

  test_support::TempDataDir dir;
  Engine engine;
  // A field only so that the call runs at this point of the construction: after the engine whose
  // settings it changes, and before DataManager is created and starts to use the folder.
  bool dirInUse = dir.Use();
  LogCapture log;
  // Copied into each new sub-game by the template lambda; changing it does not touch a copy that
  // already exists.
  bool hasContinue = false;
  DataManager* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
  Wallet& wallet = Wallet::Current();  // won keys are banked through it
  GameManager* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  CameraManager* cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  MenuManager* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();
};

TEST_F(SubGameFlowTest, LevelPlaysRotationEntryAtItsOwnLevel) {
  struct Case { int level; const char* subGame; const char* own; };
  // The entry is (level - 1) % 5 and the own level is the number of finished passes, wrapped at
  // four. Level 6 gives 5 % 5 = 0, so T0, and 5 / 5 = 1 pass, so L2. Level 21 has 20 / 5 = 4
  // passes, and 4 % 4 = 0 brings L1 back.
  for (Case c : {Case{1, "T0", "L1"}, Case{5, "T4", "L1"}, Case{6, "T0", "L2"}, Case{11, "T0", "L3"},
                 Case{21, "T0", "L1"}}) {
    SCOPED_TRACE(c.level);
    CountingSubGame* sub = Load(c.level);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->gameObject()->name, c.subGame) << "the copy drops its (Clone) suffix";
    EXPECT_EQ(sub->spawnIndex, c.level);
    EXPECT_EQ(sub->runtimeLevel.data.ID, c.own);
    EXPECT_EQ(sub->state, SubGame::State::pause);
    ASSERT_NE(Mirel::Runtime::Level::current(), nullptr);
    EXPECT_EQ(Mirel::Runtime::Level::current()->gameObject()->name, std::string(c.subGame) + "_TestLevel");
    EXPECT_EQ(Mirel::Runtime::Level::current()->transform()->parent(), sub->transform());
    EXPECT_EQ(GameObject::FindObjectsOfType<SubGame>().size(), 1u) << "the previous sub-game is gone";
  }
}

TEST_F(SubGameFlowTest, WinStoresTheNextLevelAndLossKeepsIt) {
  // Level 3 plays T2, since (3 - 1) % 5 = 2. The win moves the stored level to 4, which plays T3,
  // and the loss there must leave the 4 alone.
  data->SetLevel(3);
  CountingSubGame* sub = Load(data->GetLevel());
  gameManager->StartGame();
  EXPECT_EQ(sub->state, SubGame::State::play);
  sub->Win();
  EXPECT_EQ(data->GetLevel(), 4);
  EXPECT_EQ(gameManager->gameState, GameManager::GameState::pause);
  EXPECT_TRUE(log.Contains("[T2]</color> ---> Win"));

  sub = Load(data->GetLevel());
  EXPECT_EQ(sub->gameObject()->name, "T3");
  gameManager->StartGame();
  sub->GameOver();
  EXPECT_EQ(data->GetLevel(), 4);
  EXPECT_EQ(sub->state, SubGame::State::pause);
  EXPECT_TRUE(log.Contains("[T3]</color> ---> Lose"));
}

TEST_F(SubGameFlowTest, CheckContinueOffersTheSecondChanceOnlyWhereTheGameHasOne) {
  // Without a second chance the check ends the game a second time and loses; with one it offers it, and
  // Continue resumes play.
  struct Case { bool hasContinue; int ends; int losses; int offers; };
  for (Case c : {Case{false, 2, 1, 0}, Case{true, 1, 0, 1}}) {
    SCOPED_TRACE(c.hasContinue ? "with a second chance" : "without a second chance");
    hasContinue = c.hasContinue;
    // Loaded after hasContinue is set, because the copy takes the flag when it is made. The
    // handlers below go on this copy, so they have to be assigned again for each case.
    CountingSubGame* sub = Load(1);
    int losses = 0, offers = 0;
    sub->OnGameOver = [&] { ++losses; };
    sub->OnCheckSecondChance = [&] { ++offers; };
    sub->OnStart();
    sub->CheckContinue();
    EXPECT_EQ(sub->ends, c.ends);
    EXPECT_EQ(losses, c.losses);
    EXPECT_EQ(offers, c.offers);
    if (c.hasContinue) {
      sub->Continue();
      EXPECT_EQ(sub->state, SubGame::State::play);
    }
  }
}

// The test assigns no OnCheckSecondChance handler of its own. The check must still come to an end:
// the game is paused and the level stays 2, where a win would have stored 3.
TEST_F(SubGameFlowTest, SecondChanceWithoutAnOfferPanelRunsOutIntoALoss) {
  hasContinue = true;
  data->SetLevel(2);
  CountingSubGame* sub = Load(2);
  sub->OnStart();
  sub->CheckContinue();
  EXPECT_EQ(data->GetLevel(), 2);
  EXPECT_EQ(gameManager->gameState, GameManager::GameState::pause);
}

TEST_F(SubGameFlowTest, CollectedKeyIsBankedOnWinAndForfeitedOnLoss) {
  data->SetKeyCount(1);
  CountingSubGame* sub = Load(1);
  // The key is just a flag on the running sub-game until the level ends; the stored count changes
  // on a win.
  sub->gotKey = true;
  sub->GameOver();
  EXPECT_EQ(data->GetKeyCount(), 1);

  sub = Load(1);
  EXPECT_FALSE(sub->gotKey) << "a fresh copy of the template has no key";
  sub->gotKey = true;
  sub->Win();
  EXPECT_EQ(data->GetKeyCount(), 2);
  // The win also clears the flag, so a further end of the same copy has no key left to bank.
  EXPECT_FALSE(sub->gotKey);

  // Starts with a full bank, so the win would make 3 + 1 = 4 without the limit.
  data->SetKeyCount(3);
  sub = Load(data->GetLevel());
  sub->gotKey = true;
  sub->Win();
  EXPECT_EQ(data->GetKeyCount(), 3) << "the bank holds three keys at most";
}

TEST_F(SubGameFlowTest, TwoSubGamesInARowLeaveOnlyTheSecondCameraActive) {
  // Both loads happen inside one frame, as a button press would run them: the first sub-game still exists
  // (its destruction is deferred) when the second one takes over the game camera.
  Ref<VirtualCamera> first, second;
  // Has to be recorded inside the callback. By the time the test could look from outside, the
  // first camera may already be destroyed and its Ref empty.
  bool firstInactive = false;
  GameObject::Create("Driver")->AddComponent<Driver>()->once = [&] {
    gameManager->SetSubGame(1);
    first = Current()->subGameCamera;
    gameManager->SetSubGame(2);
    second = Current()->subGameCamera;
    firstInactive = first && !first->gameObject()->activeInHierarchy();
  };
  engine.Step(1 / 60.f);
  EXPECT_TRUE(firstInactive);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->gameObject()->activeInHierarchy());
  EXPECT_EQ(cameras->gameCamera, second);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(first) << "destroyed with its sub-game";
  int active = 0;
  // Inactive cameras add 0, so the sum counts the cameras that could really drive the view.
  for (auto* camera : GameObject::FindObjectsOfType<VirtualCamera>()) active += camera->isActiveAndEnabled();
  EXPECT_EQ(active, 1);
}

TEST_F(SubGameFlowTest, HapticsPlayOnlyWhenBothSwitchesAreOn) {
  struct Case { bool useHaptic; bool vibrationOn; int played; };
  for (Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "useHaptic " << c.useHaptic << " vibrationOn " << c.vibrationOn);
    data->SetVibrateOn(c.vibrationOn);
    gameManager->vibrationHandler->useHaptic = c.useHaptic;
    // Runs after both switches are set, so anything it reads from them belongs to this case.
    gameManager->vibrationHandler->Init();
    // The record outlives a single case; without this the haptic of the first case would be
    // counted in the next ones.
    Haptics::Current().ClearPlayed();
    Load(1)->Win();
    EXPECT_EQ(Haptics::Current().Count(HapticTypes::HeavyImpact), c.played);
    // The total is checked next to the HeavyImpact count, so a haptic of another type fails the
    // test too.
    EXPECT_EQ(Haptics::Current().played().size(), size_t(c.played));
  }
}

TEST_F(SubGameFlowTest, StandAloneSubGameReloadsOnlyWithAPositiveDelay) {
  for (float delay : {0.f, 0.5f}) {
    SCOPED_TRACE(delay);
    // Instantiated directly, without the game manager, so the test fills in what a load would set.
    // It must do so before the first step, in which the sub-game starts itself.
    GameObject* go = Templates::Instantiate("T1", nullptr, vec3(0), quat(1, 0, 0, 0));
    auto* sub = go->GetComponent<CountingSubGame>();
    sub->playOnAwake = true;
    sub->spawnIndex = 2;
    sub->delay = delay;
    engine.Step(1 / 60.f);
    EXPECT_EQ(sub->state, SubGame::State::play);
    // Here spawnIndex picks the own level directly: 2 gives L2. Game level 2 loaded through the
    // rotation would still be in the first pass and play L1.
    EXPECT_EQ(sub->runtimeLevel.data.ID, "L2");
    sub->GameOver();
    EXPECT_EQ(sub->state, SubGame::State::pause);
    // 0.7 s is past the 0.5 s delay, with 0.2 s to spare for the reload to start.
    engine.StepSeconds(0.7f);
    EXPECT_EQ(sub->state, delay > 0 ? SubGame::State::play : SubGame::State::pause);
    // Removed at once rather than at the end of a frame, so the next case does not begin beside a
    // leftover sub-game.
    GameObject::DestroyImmediate(go);
  }
}

}  // namespace
