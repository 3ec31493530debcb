// The seat-swap strategy settles every traveller through drags, going through a free seat where two
// travellers hold each other's seats; mistakes change nothing since the level cannot be lost.
#include "game/games/passenger/replace_passenger/replace_passenger_strategy.h"

#include <gtest/gtest.h>

#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"
#include "game/games/passenger/replace_passenger/replacing_passenger.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

// Serves two kinds of test: TEST_P runs once per level given at the end of the file, while the
// TEST_F picks its own level and must not call GetParam. In both, the strategy plays through the
// input until Won sees the win line in the log, and CheckAllSeats then confirms the seating
// itself.
class ReplacePassengerStrategyTest : public test::MiniGameTest, public ::testing::WithParamInterface<int> {
 protected:
  ReplacePassengerStrategyTest() : MiniGameTest({"ReplacePassengerGame"}) {}
  bool Won() const { return log.Count("[ReplacePassengerGame]</color> ---> Win") > 0; }
};

TEST_P(ReplacePassengerStrategyTest, SettlesEveryTraveller) {
  auto* game = Load<ReplacePassengerGame>(GetParam());
  ASSERT_NE(game, nullptr);
  // Play is started directly here, so no opening touch is needed before the strategy takes over.
  game->OnStart();
  // Runs with mistakes turned fully on, while the cycle test below runs with 0, so both settings
  // have to end in a win.
  test::StrategyRun run(1);
  ASSERT_TRUE(run.Play(engine, MakeReplacePassengerStrategy(), *game, [&] { return Won(); }, 60 * 30));
  EXPECT_TRUE(ReplacePassengerLevel::current()->CheckAllSeats());
}

TEST_F(ReplacePassengerStrategyTest, BreaksACycleOfTakenTicketSeats) {
  auto* game = Load<ReplacePassengerGame>(1);
  ASSERT_NE(game, nullptr);
  game->OnStart();
  ReplacePassengerLevel* cabin = ReplacePassengerLevel::current();
  auto passenger = [&](int i) { return cabin->myPassengers[size_t(i)]->gameObject()->GetComponent<ReplacingPassenger>(); };
  // Each ticket names the next traveller's seat: nobody can go straight home.
  std::string seats[3];
  for (int i = 0; i < 3; ++i) seats[i] = passenger(i)->mySeat->SeatName;
  // The remainder closes the ring: traveller 0 wants seat 1, 1 wants seat 2 and 2 wants seat 0.
  // Somebody has to step aside into a free seat first, hence the larger limit of 2400 against 1800
  // above.
  for (int i = 0; i < 3; ++i) passenger(i)->trueSeatNumber = seats[(i + 1) % 3];
  test::StrategyRun run(0);
  ASSERT_TRUE(run.Play(engine, MakeReplacePassengerStrategy(), *game, [&] { return Won(); }, 60 * 40));
  EXPECT_TRUE(cabin->CheckAllSeats());
}

// The generator names the cases Level1 to Level5, so a failure shows its level directly.
INSTANTIATE_TEST_SUITE_P(Levels, ReplacePassengerStrategyTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
