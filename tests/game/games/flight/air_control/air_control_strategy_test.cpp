// The airfield strategy lands aircraft on their runways through drags until the level is won; with mistakes
// on, it sends aircraft into each other and the level ends on the crash path.
#include "game/games/flight/air_control/air_control_strategy.h"

#include <gtest/gtest.h>

#include "game/games/flight/air_control/air_control_game.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

constexpr int kMaxFrames = 60 * 150;

struct Case {
  int level;  // in a rotation of one, the landings to win grow with it
  float mistakes;
  bool wins;
};

class AirControlStrategyTest : public test::MiniGameTest, public ::testing::WithParamInterface<Case> {
 protected:
  AirControlStrategyTest() : MiniGameTest({"AirControlGame"}) {}
  int Wins() const { return log.Count("[AirControlGame]</color> ---> Win"); }
  int Offers() const { return log.Count("[AirControlGame]</color> ---> Check Continue"); }
};

TEST_P(AirControlStrategyTest, EndsTheLevelTheWayItsLinePlays) {
  const Case c = GetParam();
  auto* game = Load<AirControlGame>(c.level);
  ASSERT_NE(game, nullptr);
  AirControlLevel* field = AirControlLevel::current();
  Tap({22, 0, -42});  // the first touch starts the level, as the start button's does
  test::StrategyRun run(c.mistakes);
  ASSERT_TRUE(run.Play(engine, MakeAirControlStrategy(), *game, [&] { return Wins() + Offers() > 0; }, kMaxFrames))
      << "landed " << field->planeLandCount << " of " << field->planeToWinCount;
  EXPECT_EQ(Wins(), c.wins ? 1 : 0);
  EXPECT_EQ(Offers(), c.wins ? 0 : 1);
  EXPECT_EQ(Attributions(AirControlGame::kDiedEvent), c.wins ? 0 : 1);
  if (c.wins) EXPECT_EQ(field->planeLandCount, field->planeToWinCount);
}

INSTANTIATE_TEST_SUITE_P(Lines, AirControlStrategyTest,
                         ::testing::Values(Case{1, 0, true}, Case{2, 0, true}, Case{5, 0, true},
                                           Case{1, 1, false}, Case{5, 1, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level" + std::to_string(info.param.level) + (info.param.wins ? "Won" : "Crashed");
                         });

}  // namespace
