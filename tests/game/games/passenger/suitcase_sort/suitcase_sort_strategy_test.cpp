// The packing strategy opens the hatch and packs every bag through drags, key levels included.
#include "game/games/passenger/suitcase_sort/suitcase_sort_strategy.h"

#include <gtest/gtest.h>

#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

// Runs the packing bot on levels 1 to 5 until the log shows a win, then checks the hold and the
// wallet. The test loads the level, starts the game itself and hands it to StrategyRun, which
// ticks the bot before each engine frame.
class SuitcaseSortStrategyTest : public test::MiniGameTest, public ::testing::WithParamInterface<int> {
 protected:
  SuitcaseSortStrategyTest() : MiniGameTest({"SuitcaseSortGame"}) {}
};

TEST_P(SuitcaseSortStrategyTest, PacksEveryBag) {
  auto* game = Load<SuitcaseSortGame>(GetParam());
  ASSERT_NE(game, nullptr);
  game->OnStart();
  // Mistakes change nothing here: the level cannot be lost.
  test::StrategyRun run(1);
  // 2400 frames at 1/60 s give the bot 40 seconds of game time; running out fails the test.
  ASSERT_TRUE(run.Play(engine, MakeSuitcaseSortStrategy(), *game,
                       [&] { return log.Count("[SuitcaseSortGame]</color> ---> Win") > 0; }, 60 * 40));
  SuitcaseSortLevel* hold = SuitcaseSortLevel::current();
  EXPECT_EQ(hold->suitcaseCount, int(hold->Suitcases().size()));
  // Levels 2 and 4 must leave one key banked, the others none.
  EXPECT_EQ(wallet.Keys(), GetParam() == 2 || GetParam() == 4 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SuitcaseSortStrategyTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
