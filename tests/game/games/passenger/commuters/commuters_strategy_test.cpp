// The stop strategy boards each vehicle into its good band until everybody is aboard; with mistakes on, it
// bursts a vehicle or sends one off nearly empty.
#include "game/games/passenger/commuters/commuters_strategy.h"

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "game/games/passenger/commuters/commuters_game.h"
#include "game/games/passenger/commuters/commuters_passenger.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

// Ninety seconds at 60 frames each, 5400 frames in all, as the limit for a whole level.
constexpr int kMaxFrames = 60 * 90;

struct Case {
  int level;
  // Handed to the strategy run: 0 plays the level properly and 1 plays a losing line.
  float mistakes;
  uint64_t seed;  // picks which wrong line is played
  bool wins;
};

// Builds the text for a run that did not finish: where each passenger outside a vehicle stands and
// whether the agent has a path, is on the mesh and may move. It skips empty entries and returns an
// empty string when everybody is aboard.
std::string Stragglers(const CommutersGame& game) {
  std::string out;
  for (const auto& p : game.passengers)
    if (p && !p->isInVehicle) {
      vec3 at = p->transform()->position();
      out += " | at " + std::to_string(at.x) + "," + std::to_string(at.z) + " path " +
             std::to_string(p->navAgent->hasPath()) + " on " + std::to_string(p->navAgent->isOnNavMesh()) + " speed " +
             std::to_string(p->navAgent->speed) + " can " + std::to_string(p->canMove);
    }
  return out;
}

class CommutersStrategyTest : public test::MiniGameTest, public ::testing::WithParamInterface<Case> {
 protected:
  CommutersStrategyTest() : MiniGameTest({"CommutersGame"}) {}
  int Wins() const { return log.Count("[CommutersGame]</color> ---> Win"); }
  int Offers() const { return log.Count("[CommutersGame]</color> ---> Check Continue"); }
};

// Plays the level with the strategy until the first win or offer, then checks that exactly the
// expected one happened. A loss must also record one died event, and a win none.
TEST_P(CommutersStrategyTest, EndsTheLevelTheWayItsLinePlays) {
  const Case c = GetParam();
  auto* game = Load<CommutersGame>(c.level);
  ASSERT_NE(game, nullptr);
  // The strategy starts once the level is in play, so the arrival does not use up its frames.
  ASSERT_TRUE(engine.StepUntil([&] { return game->state == SubGame::State::play; }, 400));
  test::StrategyRun run(c.mistakes);
  // Seeded before Play, because the choice of the wrong line is drawn from this source.
  run.random.Seed(c.seed);
  ASSERT_TRUE(run.Play(engine, MakeCommutersStrategy(), *game, [&] { return Wins() + Offers() > 0; }, kMaxFrames))
      << "aboard " << game->onboardAmount << ", waiting " << game->waitingAmount << Stragglers(*game);
  EXPECT_EQ(Wins(), c.wins ? 1 : 0);
  EXPECT_EQ(Offers(), c.wins ? 0 : 1);
  EXPECT_EQ(Attributions(CommutersGame::kDiedEvent), c.wins ? 0 : 1);
}

// The two losing cases differ only in their seed, so that more than one wrong line can be played
// on the same level.
INSTANTIATE_TEST_SUITE_P(Lines, CommutersStrategyTest,
                         ::testing::Values(Case{1, 0, 7, true}, Case{4, 0, 7, true}, Case{3, 0, 7, true},
                                           Case{4, 1, 1, false}, Case{4, 1, 2, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Yields names such as Level4LostSeed1. The seed is part of the name
                           // because test names must be unique and the two losing cases share the
                           // rest.
                           return "Level" + std::to_string(info.param.level) + (info.param.wins ? "Won" : "Lost") +
                                  "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
