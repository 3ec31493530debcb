// The cockpit strategy flies a takeoff and a landing through the lever and the buttons; with mistakes on,
// each kind of level ends on a loss path (climbing past the limit, never pulling up, never braking).
#include "game/games/flight/takeoff_landing/takeoff_landing_strategy.h"

#include <gtest/gtest.h>

#include "game/games/flight/takeoff_landing/altitude_camera_shake.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_game.h"
#include "tests/game/games/strategy_run.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

constexpr int kTakeoff = 1;
constexpr int kLanding = 2;
constexpr int kMaxFrames = 60 * 120;

enum class End { Win, TooHigh, Crash };

struct Case {
  int level;
  float mistakes;
  uint64_t seed;  // picks which wrong line a takeoff plays
  End end;
};

class TakeoffLandingStrategyTest : public test::MiniGameTest, public ::testing::WithParamInterface<Case> {
 protected:
  TakeoffLandingStrategyTest() : MiniGameTest({"TakeoffLandingGame"}) { remote->remote_landing_on_off = 1; }
  int Wins() const { return log.Count("[TakeoffLandingGame]</color> ---> Win"); }
  int Losses() const { return log.Count("[TakeoffLandingGame]</color> ---> Lose"); }
};

TEST_P(TakeoffLandingStrategyTest, EndsTheLevelTheWayItsLinePlays) {
  const Case c = GetParam();
  auto* game = Load<TakeoffLandingGame>(c.level);
  ASSERT_NE(game, nullptr);
  PlaneGameType kind = game->planeController->planeGameType;
  EXPECT_EQ(kind, c.level == kTakeoff ? PlaneGameType::TAKEOFF : PlaneGameType::LANDING);
  test::StrategyRun run(c.mistakes);
  run.random.Seed(c.seed);
  ASSERT_TRUE(run.Play(engine, MakeTakeoffLandingStrategy(), *game, [&] { return Wins() + Losses() > 0; },
                       kMaxFrames))
      << "altitude " << game->planeController->transform()->position().y;
  const bool wins = c.end == End::Win;
  EXPECT_EQ(Wins(), wins ? 1 : 0);
  EXPECT_EQ(Attributions(TakeoffLandingGame::kDiedEvent), wins ? 0 : 1);
  PlaneController* plane = game->planeController.Get();
  EXPECT_EQ(plane->hasCrashed, c.end == End::Crash);
  if (c.end == End::TooHigh) EXPECT_GT(plane->transform()->position().y, plane->altitudeCameraShake->maxAltitude);
  EXPECT_GT(run.touch.taps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, TakeoffLandingStrategyTest,
                         ::testing::Values(Case{kTakeoff, 0, 7, End::Win}, Case{kLanding, 0, 7, End::Win},
                                           Case{kTakeoff, 1, 1, End::TooHigh},  // climbs on past the limit
                                           Case{kTakeoff, 1, 2, End::Crash},    // never pulls up
                                           Case{kLanding, 1, 7, End::Crash}));  // never brakes

}  // namespace
