// The windscreen rules, played with a finger on the glass: foaming and wiping counts with their thresholds,
// each spot counted once per phase, the change-over, the win with the crew's cheer, the key, the dropped
// colliders.
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/games/common/key_object.h"
#include "game/games/passenger/window_cleaning/window_game.h"
#include "game/games/passenger/window_cleaning/window_game_foam_manager.h"
#include "game/games/passenger/window_cleaning/window_game_level.h"
#include "game/games/passenger/window_cleaning/window_game_spray_manager.h"
#include "game/games/passenger/window_cleaning/window_game_strategy.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

// Moves an injected finger over the windscreen and checks the two phases of the level, foaming and
// then wiping, through the level's counters, its log lines and its objects. Start loads a level,
// can trim it to a fixed number of spots and parks the key out of reach. Down then presses, which
// also starts the play, and the finger stays down while Over, OverSpots and Away move it, until
// Up. A spot reacts when the finger enters it, so tests go Away between passes. Tests that need
// the key where the level put it load the level themselves.
class WindowGameTest : public test::MiniGameTest {
 protected:
  WindowGameTest() : MiniGameTest({"WindowGame"}) {}

  // Loads game level N with only the first `spots` spots on the glass (all of them when negative).
  WindowGame* Start(int level, int spotCount = -1) {
    data->SetLevel(level);
    gameManager->SetSubGame(level);
    game = dynamic_cast<WindowGame*>(SubGame::current());
    EXPECT_NE(game, nullptr);
    glass = WindowGameLevel::current();
    EXPECT_NE(glass, nullptr);
    // Trims from the end, so the spots left keep their indices. The removal has to be immediate,
    // because the loop reads childCount again and would not end if the object stayed until the end
    // of the frame.
    if (spotCount >= 0)
      while (glass->foamHolder->childCount() > spotCount)
        GameObject::DestroyImmediate(glass->foamHolder->GetChild(glass->foamHolder->childCount() - 1)->gameObject());
    spots.clear();
    // Wiped spots leave foamHolder and the children behind them move up. This list, taken once at
    // the start, keeps spot i the same spot for the whole test.
    for (int i = 0; i < glass->foamHolder->childCount(); ++i)
      spots.push_back(glass->foamHolder->GetChild(i)->gameObject()->GetComponent<WindowGameFoamManager>());
    // The key floats out of the way unless a test wants it.
    if (game->spawnedKey) game->spawnedKey->transform()->SetLocalPosition({0, -4, WindowGame::kKeyZ});
    engine.StepFrames(2);
    return game;
  }
  // Spot i of the level as loaded (null once it has been wiped away).
  WindowGameFoamManager* Spot(int i) const { return spots[size_t(i)].Get(); }
  // The finger goes down below the glass, then rests on each point in turn.
  void Down() {
    // The point lies at the key's depth, so projecting it gives a screen position under the glass
    // that touches no spot.
    vec2 p = ScreenOf({0, 0.5f, WindowGame::kKeyZ});
    InputInjector::Press(p);
    engine.StepFrames(3);
  }
  void Over(vec3 world) {
    InputInjector::Move(ScreenOf(world));
    engine.StepFrames(4);
  }
  // Covers from up to but not including to, and passes over spots already wiped away.
  void OverSpots(int from, int to) {
    for (int i = from; i < to; ++i)
      if (WindowGameFoamManager* spot = Spot(i)) Over(spot->transform()->position());
  }
  // Off the glass, so the next pass over a spot enters it again.
  void Away() { Over({0, 0.5f, WindowGame::kKeyZ}); }
  void Up() {
    InputInjector::Release(Input::mousePosition());
    engine.StepFrames(2);
  }
  int Wins() const { return log.Count("[WindowGame]</color> ---> Win"); }
  // Lines that are exactly `text` (the level's own "win" and "spraycomplete").
  int Lines(const std::string& text) const {
    int n = 0;
    // Takes the bare text or the text after a closing bracket. The game's own "---> Win" line does
    // not match "win", so the two are counted apart.
    for (const std::string& line : log.lines()) n += line == text || line.ends_with("] " + text);
    return n;
  }

  WindowGame* game = nullptr;
  WindowGameLevel* glass = nullptr;
  std::vector<Ref<WindowGameFoamManager>> spots;
};

// The counts are the shares rounded up to whole spots. With 11 spots, 80 percent is 8.8 and 90
// percent is 9.9, so foaming ends at 9 and the win comes at 10.
struct Threshold {
  int spots, foamedToEnd, wipedToWin;
};

class WindowThresholdTest : public WindowGameTest, public ::testing::WithParamInterface<Threshold> {};

TEST_P(WindowThresholdTest, SprayEndsAtEightyPercentAndTheWinComesAtNinety) {
  const Threshold c = GetParam();
  Start(1, c.spots);
  ASSERT_EQ(glass->currentFoamHolderChildCount, c.spots);
  Down();
  // Stops one spot short: with 10 spots this foams 0 to 6, and the seventh must not end the phase.
  OverSpots(0, c.foamedToEnd - 1);
  EXPECT_EQ(glass->foamCount, c.foamedToEnd - 1);
  EXPECT_EQ(Lines("spraycomplete"), 0);
  EXPECT_FALSE(glass->cleaner->activeSelf());
  EXPECT_FALSE(Spot(c.spots - 1)->foamObject->activeSelf());
  int success = Haptic(HapticTypes::Success);
  OverSpots(c.foamedToEnd - 1, c.foamedToEnd);
  EXPECT_EQ(Lines("spraycomplete"), 1);
  EXPECT_EQ(Haptic(HapticTypes::Success), success + 1);
  EXPECT_FALSE(glass->sprayBottle->activeSelf());
  // Includes the spots the finger never reached, so the wiping phase starts with foam on all of
  // them.
  for (int i = 0; i < c.spots; ++i) EXPECT_TRUE(Spot(i)->foamObject->activeSelf()) << "every spot shows foam";
  engine.StepSeconds(1.6f);
  EXPECT_NEAR(glass->cleaner->transform()->localScale().x, WindowGameLevel::kCleanerScale, 1e-3);
  auto* dirt = glass->windowDirt->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_NEAR(dirt->material()->color.a, 0, 1e-3) << "the dirt has faded";

  // The tool comes out over the spot that ended the spraying and wipes it at once.
  Away();
  engine.StepSeconds(0.6f);
  EXPECT_EQ(glass->cleanCount, 1);
  EXPECT_EQ(Spot(c.foamedToEnd - 1), nullptr) << "a wiped spot shrinks away and is gone";
  // With 10 spots this wipes 0 to 6. Together with spot 7, wiped when the tool appeared, that
  // makes 8, one short of the win.
  OverSpots(0, c.wipedToWin - 2);  // the spots before it
  engine.StepSeconds(0.6f);
  EXPECT_EQ(glass->cleanCount, c.wipedToWin - 1);
  EXPECT_EQ(Wins(), 0);
  // Spot 8 in the 10-spot case, one the finger never foamed: it still counts as the ninth wipe,
  // and spot 9 is left over for the check below.
  OverSpots(c.foamedToEnd, c.foamedToEnd + 1);
  engine.StepSeconds(0.6f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Lines("win"), 1);
  EXPECT_TRUE(glass->isCompleted);
  for (int i = 0; i < glass->foamHolder->childCount(); ++i)
    EXPECT_FALSE(glass->foamHolder->GetChild(i)->gameObject()->activeSelf()) << "the rest is hidden at the win";
  engine.StepFrames(2);
  EXPECT_TRUE(glass->pilot01->IsInState("cheer"));
  EXPECT_TRUE(glass->pilot02->IsInState("wave"));
  EXPECT_TRUE(glass->passenger->IsInState("wave"));
  EXPECT_EQ(data->GetLevel(), 2);
  Up();
}

INSTANTIATE_TEST_SUITE_P(Spots, WindowThresholdTest,
                         ::testing::Values(Threshold{10, 8, 9}, Threshold{11, 9, 10}),
                         [](const ::testing::TestParamInfo<Threshold>& info) {
                           return std::to_string(info.param.spots) + "Spots";
                         });

TEST_F(WindowGameTest, ASpotCountsOncePerPhase) {
  Start(1, 10);
  Down();
  // Three separate entries into the same spot, with the finger leaving the glass in between, must
  // add one to the count.
  for (int pass = 0; pass < 3; ++pass) {
    OverSpots(0, 1);
    Away();
  }
  EXPECT_EQ(glass->foamCount, 1);
  // Seven more spots make 8 of 10, which ends the spraying.
  OverSpots(1, 8);
  ASSERT_EQ(Lines("spraycomplete"), 1);
  Away();
  engine.StepSeconds(0.6f);
  int wiped = glass->cleanCount;  // the spot under the finger when the tool came out
  // The first round wipes spot 0. Later rounds find it shrinking or already gone, and neither may
  // raise the count again.
  for (int pass = 0; pass < 3; ++pass) {
    OverSpots(0, 1);
    Away();
  }
  engine.StepSeconds(0.6f);
  EXPECT_EQ(glass->cleanCount, wiped + 1);
  EXPECT_EQ(Wins(), 0);
  Up();
}

TEST_F(WindowGameTest, TheFingerOnlySpraysOnceThePlayHasStarted) {
  Start(1);
  EXPECT_TRUE(game->windowPanel->activeSelf());
  EXPECT_EQ(game->state, SubGame::State::pause);
  Down();  // this press starts the play and takes the hint away
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_FALSE(game->windowPanel->activeSelf());
  // Read after the press, so the ten frames below are measured on their own.
  int light = Haptic(HapticTypes::LightImpact);
  engine.StepFrames(10);  // held still: a light haptic every frame
  EXPECT_GE(Haptic(HapticTypes::LightImpact), light + 10);
  Up();
}

TEST_F(WindowGameTest, AKeyTouchedInAWonLevelIsBanked) {
  // Both rounds share one log and one wallet, so keys and log lines are compared with their values
  // before the round. The win count is a running total, 1 and then 2.
  for (bool touchKey : {true, false}) {
    SCOPED_TRACE(touchKey);
    int before = wallet.Keys();
    int collected = log.Count("KeyDestroyed");
    Start(1, 10);
    ASSERT_NE(game->spawnedKey, nullptr);
    vec3 keyAt = game->spawnedKey->transform()->position();
    // Puts the key back within reach, since Start has parked it below the glass.
    if (touchKey) game->spawnedKey->transform()->SetLocalPosition({-3, 3.2f, WindowGame::kKeyZ});
    keyAt = game->spawnedKey->transform()->position();
    Down();
    if (touchKey) Over(keyAt);
    EXPECT_EQ(game->gotKey, touchKey);
    EXPECT_EQ(log.Count("KeyDestroyed") - collected, touchKey ? 1 : 0);
    OverSpots(0, 8);
    // The first pass foams 8 of 10 spots and ends the spraying; this one wipes them, and the wait
    // lets the win arrive.
    OverSpots(0, 10);
    engine.StepSeconds(0.8f);
    ASSERT_EQ(Wins(), touchKey ? 1 : 2);
    EXPECT_EQ(wallet.Keys(), before + (touchKey ? 1 : 0));
    Up();
  }
}

TEST_F(WindowGameTest, KeyFloatsOverTheGlassAtARandomPlace) {
  vec3 first{0};
  bool moved = false;
  // Loads each level without Start, which would overwrite the key's position.
  for (int level = 1; level <= 6; ++level) {
    data->SetLevel(level);
    gameManager->SetSubGame(level);
    auto* g = dynamic_cast<WindowGame*>(SubGame::current());
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->spawnedKey, nullptr);
    vec3 p = g->spawnedKey->transform()->localPosition();
    EXPECT_LE(std::abs(p.x), WindowGame::kKeyMaxX);
    EXPECT_GE(p.y, WindowGame::kKeyMinY);
    EXPECT_LE(p.y, WindowGame::kKeyMaxY);
    EXPECT_FLOAT_EQ(p.z, WindowGame::kKeyZ);
    EXPECT_FLOAT_EQ(g->spawnedKey->transform()->localScale().x, WindowGame::kKeyScale);
    // The first position is the reference; one later level with the key more than 0.01 away is
    // enough.
    if (level == 1) first = p;
    else moved = moved || glm::distance(first, p) > 0.01f;
    engine.StepFrames(1);
  }
  EXPECT_TRUE(moved);
}

TEST_F(WindowGameTest, DroppedCollidersDoNotPileUpUnderALongPress) {
  Start(1);
  // Finds the colliders by name, so other sphere colliders in the scene do not count.
  auto dropped = [] {
    int n = 0;
    for (auto* c : GameObject::FindObjectsOfType<SphereCollider>())
      if (c->gameObject()->name == WindowGameColliderSpawner::kColliderName) ++n;
    return n;
  };
  Down();
  engine.StepSeconds(3);
  EXPECT_GT(dropped(), 0);
  // Allows one new collider a frame at 60 frames a second, each gone after kColliderLife seconds,
  // plus two for the edges. The limit does not grow with the length of the press.
  EXPECT_LE(dropped(), int(WindowGameColliderSpawner::kColliderLife * 60) + 2);
  Up();
  engine.StepSeconds(WindowGameColliderSpawner::kColliderLife + 0.1f);
  EXPECT_EQ(dropped(), 0);
}

TEST_F(WindowGameTest, TheBotWashesEveryLevelAlsoWhenItWanders) {
  // Mistakes at 0 keep the bot on its proper line, at 1 make it wander; both must win.
  for (float mistakes : {0.f, 1.f}) {
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << "mistakes " << mistakes << " level " << level);
      // The log runs on through all six rounds, so the win and the key are measured against the
      // totals before this round.
      int wins = Wins();
      int keys = log.Count("KeyDestroyed");
      data->SetLevel(level);
      gameManager->SetSubGame(level);
      auto* g = dynamic_cast<WindowGame*>(SubGame::current());
      ASSERT_NE(g, nullptr);
      engine.StepFrames(2);
      // Starts the play directly, without the first press that Down gives in the other tests.
      g->OnStart();
      test::StrategyRun run(mistakes);
      EXPECT_TRUE(run.Play(engine, MakeWindowGameStrategy(), *g, [&] { return Wins() > wins; }, 60 * 40));
      EXPECT_EQ(log.Count("KeyDestroyed"), keys + 1) << "the key is picked up on the way";
      engine.StepFrames(3);
    }
  }
}

}  // namespace
