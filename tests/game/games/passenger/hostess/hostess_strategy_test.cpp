// The service strategy reads the order and serves it through drags; with mistakes on it serves a dish that
// was not ordered and the level is lost.
#include "game/games/passenger/hostess/hostess_strategy.h"

#include <gtest/gtest.h>

#include "game/games/passenger/hostess/hostess_game.h"
#include "game/games/passenger/hostess/hostess_level.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

class HostessStrategyTest : public test::MiniGameTest {
 protected:
  HostessStrategyTest() : MiniGameTest({"HostessGame"}) {}
  // Looks for a win or a loss alone, since this game makes no offer of a second chance that could
  // end a run.
  bool Ended() const { return log.Count("[HostessGame]</color> ---> Win") + log.Count("[HostessGame]</color> ---> Lose") > 0; }
};

// The mistakes value goes to the strategy run: 0 serves what was ordered and 1 serves a wrong
// dish.
struct RunCase {
  const char* name;
  float mistakes;
  int level;
  bool wins;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Adds the case parameter to the fixture, so one test body covers both right and wrong service.
class HostessStrategyRunTest : public HostessStrategyTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(HostessStrategyRunTest, ServesTheOrderOrAWrongDish) {
  auto* game = Load<HostessGame>(GetParam().level);
  ASSERT_NE(game, nullptr);
  // Called directly, so that the run does not depend on a first touch made by the test.
  game->OnStart();
  test::StrategyRun run(GetParam().mistakes);
  // The strategy has 20 seconds, or 1200 frames, to reach a verdict; running out of them fails
  // here and not in the checks below.
  ASSERT_TRUE(run.Play(engine, MakeHostessStrategy(), *game, [&] { return Ended(); }, 60 * 20));
  EXPECT_EQ(log.Count("[HostessGame]</color> ---> Win"), GetParam().wins ? 1 : 0);
  // The game's own verdict must match the logged outcome, so a win cannot be logged for a wrong
  // tray.
  EXPECT_EQ(game->verdictRight(), GetParam().wins);
  // Holds for the lost run as well, which proves that it lost through a wrong dish and not through
  // a tray left incomplete.
  EXPECT_EQ(HostessLevel::current()->usedTrayPointCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Plays, HostessStrategyRunTest,
                         ::testing::Values(RunCase{"RightFirstLevel", 0, 1, true},
                                           RunCase{"RightFullShelf", 0, 4, true},
                                           RunCase{"WrongDish", 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
