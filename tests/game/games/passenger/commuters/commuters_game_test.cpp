// The stop's rules, played through holds: seats taken on arrival, boarding and swelling, the ratings, the
// burst, the three vehicles, the key, one loss per vehicle and the second chance.
#include <gtest/gtest.h>

#include <set>

#include "engine/kits/bulge_deformer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/games/common/key_object.h"
#include "game/games/passenger/commuters/commuters_game.h"
#include "game/games/passenger/commuters/commuters_level.h"
#include "game/games/passenger/commuters/commuters_passenger.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

constexpr int kSquare = 1;  // eight waiting
constexpr int kMarket = 4;  // twenty waiting

// Start loads a level into the shared game pointer, and the other helpers act on that pointer, so
// a test calls Start before using any of them. Calling Start again replaces the pointer but keeps
// the log, so the counts of wins and offers add up over a whole test.
class CommutersTest : public test::MiniGameTest {
 protected:
  CommutersTest() : MiniGameTest({"CommutersGame"}) {}

  // Loads the level and waits for the first vehicle to dock.
  CommutersGame* Start(int level, int keyOnOff = 0) {
    // The switch is set before the load so that the level is already built with it.
    remote->remote_commuters_key_on_off = keyOnOff;
    game = Load<CommutersGame>(level);
    EXPECT_NE(game, nullptr);
    Docked();
    return game;
  }
  // Waits for two things, the play state and the visible tutorial, because tests also call this
  // between two vehicles and after a continue.
  void Docked() {
    EXPECT_TRUE(engine.StepUntil([&] { return game->state == SubGame::State::play && game->tutorial->activeSelf(); },
                                 400));
  }
  vec2 Spot() const { return {540, 860}; }
  // Holds the finger down until `aboard` are on the vehicle (or the time runs out), then lifts it.
  void HoldUntil(int aboard, float seconds = 15) {
    // The hold stops at the wanted count, when the state leaves play, or after the time limit: 15
    // seconds are 900 frames. Whichever comes first, the finger is lifted, so it is not left down
    // for the next step.
    InputInjector::Press(Spot());
    engine.StepUntil([&] { return game->onboardAmount >= aboard || game->state != SubGame::State::play; },
                     int(seconds * 60));
    InputInjector::Release(Spot());
    // Gives the game two frames to notice the lifted finger and rate the vehicle before the caller
    // reads the word.
    engine.StepFrames(2);
  }
  std::string Rating() const { return game->onboardStatusText->text(); }
  int Offers() const { return log.Count("[CommutersGame]</color> ---> Check Continue"); }
  int Wins() const { return log.Count("[CommutersGame]</color> ---> Win"); }

  CommutersGame* game = nullptr;
};

TEST_F(CommutersTest, SeatsTakenOnArrivalFollowTheCrowdAgainstTheCapacity) {
  // A fixed seed makes the 200 draws below the same on every run.
  RandomSource random(3);
  EXPECT_EQ(CommutersGame::SeatsTakenOnArrival(10, 8, random), 1) << "(10 - 8) / 2";
  EXPECT_EQ(CommutersGame::SeatsTakenOnArrival(10, 10, random), 0);
  // (10 - 3) / 2 is 3.5, and the expected 3 shows that the half is dropped.
  EXPECT_EQ(CommutersGame::SeatsTakenOnArrival(10, 3, random), 3);
  std::set<int> drawn;
  // For capacity 10 the upper bound is ceil(1.5) - 1 = 1. Collecting the draws in a set makes the
  // test fail both when a value above 1 turns up and when 0 or 1 is missing.
  for (int i = 0; i < 200; ++i) drawn.insert(CommutersGame::SeatsTakenOnArrival(10, 20, random));
  EXPECT_EQ(drawn, (std::set<int>{0, 1})) << "0 to ceil(0.15 c) - 1 with more waiting than seats";
}

TEST_F(CommutersTest, RatingBandsForCapacityTen) {
  struct Case { int aboard, waiting; const char* word; bool fails; };
  // With ten seats, 4 aboard is a loss, 5 and 8 are OK, 9 is GOOD and 10 is PERFECT. The last case
  // has 3 aboard, which would be MEH by the count, but nobody is waiting and that outranks the
  // bands.
  for (Case c : {Case{4, 10, "MEH", true}, Case{5, 10, "OK", false}, Case{8, 10, "OK", false},
                 Case{9, 10, "GOOD", false}, Case{10, 10, "PERFECT", false}, Case{3, 0, "PERFECT", false}}) {
    CommutersGame::Rating r = CommutersGame::RatingFor(c.aboard, 10, c.waiting);
    EXPECT_STREQ(r.word, c.word) << c.aboard << " aboard, " << c.waiting << " waiting";
    EXPECT_EQ(r.fails, c.fails) << c.aboard;
  }
  EXPECT_EQ(CommutersGame::RatingFor(9, 10, 5).color, Color(1, 0.9215686f, 0.0156863f, 1));
}

// One seat is taken on arrival and eight people board, so the vehicle leaves with 9 of 10. By the
// count alone that would be GOOD; it is PERFECT because the stop is empty.
TEST_F(CommutersTest, EightWaitingAllBoardTheFirstVehicleWhichLeavesPerfectAndWins) {
  Start(kSquare, 1);
  EXPECT_EQ(game->vehicleCapacity, 10);
  EXPECT_EQ(game->tempInitialOnboardPassengerAmount, 1);
  EXPECT_EQ(game->waitingAmount, 8);
  int keys = wallet.Keys();
  // Pressed directly instead of through HoldUntil, since the finger has to stay down while the
  // vehicle leaves.
  InputInjector::Press(Spot());
  ASSERT_TRUE(engine.StepUntil([&] { return game->waitingAmount == 0; }, 60 * 20)) << game->onboardAmount;
  engine.StepFrames(2);
  EXPECT_EQ(game->onboardAmount, 9);
  EXPECT_EQ(Rating(), "PERFECT") << "leaves as soon as nobody waits, the finger still down";
  EXPECT_GT(game->deformer->factor, 0.05f) << "swells past 60 %";
  EXPECT_TRUE(game->gotKey) << "the key's carrier boarded";
  InputInjector::Release(Spot());
  ASSERT_TRUE(engine.StepUntil([&] { return Wins() == 1; }, 60 * 5));
  EXPECT_EQ(Offers(), 0);
  EXPECT_NEAR(game->availableVehicleImages[0]->fillAmount, 1, 1e-3f);
  EXPECT_EQ(wallet.Keys(), keys + 1);
}

TEST_F(CommutersTest, AKeyIsCarriedOnlyWhenTheRemoteSwitchIsOn) {
  // The value 2 shows that the switch must be exactly 1 and that other non-zero values leave the
  // key out.
  for (int on : {0, 1, 2}) {
    Start(kSquare, on);
    int carried = 0;
    // Counting the carriers, instead of looking for one, also catches a key handed to two
    // passengers.
    for (const Ref<CommutersPassenger>& p : game->passengers) carried += p->key ? 1 : 0;
    EXPECT_EQ(carried, on == 1 ? 1 : 0) << on;
  }
}

TEST_F(CommutersTest, AReleaseBeforeAnyoneBoardedChangesNothing) {
  Start(kMarket);
  InputInjector::Press(Spot());
  // A single frame of a sixtieth of a second is too short for anyone to board.
  engine.Step(1 / 60.f);
  InputInjector::Release(Spot());
  engine.StepFrames(3);
  EXPECT_EQ(game->onboardAmount, game->tempInitialOnboardPassengerAmount);
  EXPECT_FALSE(game->onboardStatusHolder->activeSelf());
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_TRUE(game->obstacle->activeSelf()) << "the barrier is down again";
  // The target is one more than the passengers seated on arrival, so this hold ends with the first
  // person who boards.
  HoldUntil(game->tempInitialOnboardPassengerAmount + 1);
  EXPECT_TRUE(game->onboardStatusHolder->activeSelf()) << "and the next hold still counts";
}

TEST_F(CommutersTest, ReleasingEarlyRatesMehAndTheEleventhBoardingBursts) {
  Start(kMarket);
  // Seats taken on arrival count towards the 4, which stays below the 5 of 10 where OK begins.
  HoldUntil(4);
  EXPECT_EQ(Rating(), "MEH");
  EXPECT_EQ(game->onboardStatusShadow->text(), "MEH") << "the dark copy behind the word says the same";
  EXPECT_TRUE(game->hasFailed);
  // The loss reaches the flow with a delay, so the offer is counted after 1.2 seconds and not
  // right after the rating.
  engine.StepSeconds(1.2f);
  EXPECT_EQ(Offers(), 1);
  EXPECT_EQ(Attributions(CommutersGame::kDiedEvent), 1);

  Start(kMarket);
  // Fills the vehicle by setting the count, so that the next AddPassenger is the one too many,
  // without waiting for ten people to walk in.
  game->onboardAmount = game->vehicleCapacity;
  int failures = Haptic(HapticTypes::Failure);
  game->AddPassenger();
  EXPECT_TRUE(game->hasFailed);
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_EQ(Haptic(HapticTypes::Failure), failures + 1);
  // A kinematic body is not moved by physics, so each part must be switched to dynamic before it
  // can fly off.
  for (const Ref<GameObject>& part : game->vehicleParts) EXPECT_FALSE(part->GetComponent<Rigidbody>()->isKinematic);
  GameObject* roof = game->vehicleParts.front().Get();
  vec3 before = roof->transform()->position();
  engine.StepSeconds(0.5f);
  EXPECT_GT(glm::distance(roof->transform()->position(), before), 1) << "the parts fly off";
  engine.StepSeconds(0.7f);
  // The log still holds the offer from the first half of this test, so the burst makes it two.
  EXPECT_EQ(Offers(), 2);
}

TEST_F(CommutersTest, ABurstAndALastRatingInOneMomentAreOneLossAndNoLateLossReachesTheNextVehicle) {
  Start(kMarket);
  game->onboardAmount = game->vehicleCapacity;
  game->AddPassenger();          // bursts
  // The burst and the rating each report a loss. Running both without a frame between them checks
  // that the second is dropped.
  game->CheckOnboardPassengers();  // and is rated in the same frame
  engine.StepSeconds(1.5f);
  EXPECT_EQ(Offers(), 1);

  Start(kMarket);
  game->onboardAmount = game->vehicleCapacity;
  game->AddPassenger();
  // Half a second is less than the delay of the loss, so the continue arrives while that loss is
  // still pending.
  engine.StepSeconds(0.5f);
  game->Continue();  // a second chance granted before the burst's loss came through
  Docked();
  // Runs past the moment when the old burst's loss would have come through.
  engine.StepSeconds(1);
  EXPECT_EQ(Offers(), 1) << "the fresh vehicle is not lost for the burst of the one before";
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_FALSE(game->hasFailed);
}

TEST_F(CommutersTest, PeopleLeftAfterTheThirdVehicleLoseWithoutARatingLossAndAContinueBringsAnother) {
  Start(kMarket);
  for (int vehicle = 0; vehicle < 3; ++vehicle) {
    SCOPED_TRACE(vehicle);
    // Five aboard is the lowest count that is not a loss. Three such vehicles take about fifteen
    // of the twenty, so people are still waiting at the end.
    HoldUntil(5);
    EXPECT_EQ(Rating(), "OK");
    // No vehicle follows the third, so waiting for one to dock would run out of frames.
    if (vehicle < 2) Docked();
  }
  ASSERT_TRUE(engine.StepUntil([&] { return Offers() == 1; }, 60 * 5));
  EXPECT_GT(game->waitingAmount, 0);
  EXPECT_FALSE(game->hasFailed) << "no vehicle was rated a loss";
  int waiting = game->waitingAmount;
  game->Continue();
  Docked();
  EXPECT_EQ(game->waitingAmount, waiting) << "those still waiting stay";
  EXPECT_EQ(game->availableVehicles, 3);
}

}  // namespace
