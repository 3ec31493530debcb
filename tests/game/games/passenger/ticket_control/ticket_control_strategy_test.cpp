// The gate strategy reads each pass and types it on the keypad through touches; with mistakes on, it types a
// wrong number and the level goes down the rejection path.
#include "game/games/passenger/ticket_control/ticket_control_strategy.h"

#include <gtest/gtest.h>

#include "game/games/passenger/ticket_control/ticket.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"
#include "game/games/passenger/ticket_control/ticket_control_panel.h"
#include "game/games/passenger/ticket_control/ticket_success_panel_control.h"
#include "tests/game/games/strategy_run.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

class TicketControlStrategyTest : public test::MiniGameTest {
 protected:
  TicketControlStrategyTest() : MiniGameTest({"TicketControlGame", "TicketControlGame", "TicketControlGame"}) {}
  int Wins() const { return log.Count("[TicketControlGame]</color> ---> Win"); }
};

TEST_F(TicketControlStrategyTest, AcceptsEveryTravellerOfALevelWithTwoPasses) {
  auto* game = Load<TicketControlGame>(3);  // the second rotation pass: two travellers to accept
  ASSERT_NE(game, nullptr);
  test::StrategyRun run(0);
  ASSERT_TRUE(run.Play(engine, MakeTicketControlStrategy(), *game, [&] { return game->isGameEnded; }, 60 * 30));
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(TicketControlLevel::current()->passengerIndex, 2);
  EXPECT_EQ(Attributions(TicketControlGame::kDiedEvent), 0);
  EXPECT_GE(run.touch.taps(), 10);  // two numbers of four digits and two Enters, all touched
}

TEST_F(TicketControlStrategyTest, WithMistakesTheWrongNumberIsRejected) {
  auto* game = Load<TicketControlGame>(1);
  ASSERT_NE(game, nullptr);
  TicketControlLevel* gate = TicketControlLevel::current();
  test::StrategyRun run(1);
  ASSERT_TRUE(run.Play(engine, MakeTicketControlStrategy(), *game,
                       [&] { return Attributions(TicketControlGame::kDiedEvent) > 0; }, 60 * 20));
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(gate->passengerIndex, 0);
  EXPECT_NE(gate->screenText->text(), gate->ticket->ticketNo->text());
  EXPECT_EQ(game->panel->RowFor(gate->loop)->MarkColor(0), game->panel->red);
}

}  // namespace
