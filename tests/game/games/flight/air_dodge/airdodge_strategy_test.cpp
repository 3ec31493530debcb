// The sky-run strategy steers clear of every obstacle to the end of the level; with mistakes on it flies
// into one and the level ends on the hit path.
#include "game/games/flight/air_dodge/airdodge_strategy.h"

#include <gtest/gtest.h>

#include "game/games/flight/air_dodge/airdodge_game.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

constexpr int kMaxFrames = 60 * 40;

struct Case {
  int level;
  float mistakes;
  bool wins;
};

class AirdodgeStrategyTest : public test::MiniGameTest, public ::testing::WithParamInterface<Case> {
 protected:
  AirdodgeStrategyTest() : MiniGameTest({"AirdodgeGame"}) {}
  int Wins() const { return log.Count("[AirdodgeGame]</color> ---> Win"); }
  int Offers() const { return log.Count("[AirdodgeGame]</color> ---> Check Continue"); }
};

TEST_P(AirdodgeStrategyTest, EndsTheLevelTheWayItsLinePlays) {
  const Case c = GetParam();
  auto* game = Load<AirdodgeGame>(c.level);
  ASSERT_NE(game, nullptr);
  Tap({0, 1, 0});  // the first touch starts the flight, as the start button's does
  test::StrategyRun run(c.mistakes);
  ASSERT_TRUE(run.Play(engine, MakeAirdodgeStrategy(), *game, [&] { return Wins() + Offers() > 0; }, kMaxFrames));
  EXPECT_EQ(Wins(), c.wins ? 1 : 0);
  EXPECT_EQ(Offers(), c.wins ? 0 : 1);
  EXPECT_EQ(Attributions(AirdodgeGame::kDiedEvent), c.wins ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, AirdodgeStrategyTest,
                         ::testing::Values(Case{1, 0, true}, Case{4, 0, true}, Case{5, 0, true}, Case{1, 1, false},
                                           Case{5, 1, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level" + std::to_string(info.param.level) + (info.param.wins ? "Won" : "Hit");
                         });

}  // namespace
