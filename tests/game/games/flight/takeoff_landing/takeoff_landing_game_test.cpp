// The cockpit rules, flown through the lever and the two buttons: the roll, the band, the win delay, the
// crash, the landing brake, the clamps and the remote switch that pins the first record.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"
#include "game/games/flight/takeoff_landing/altitude_camera_shake.h"
#include "game/games/flight/takeoff_landing/plane_button.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/games/flight/takeoff_landing/plane_lever.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_game.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

constexpr int kTakeoff = 1;  // own level 1: the first takeoff record
constexpr int kLanding = 2;  // own level 2: the first landing record

// Start fills game and plane, and the other helpers fly that plane, so it comes first in a test.
// The controls are worked through injected touches, which means a button or lever that is not
// ready ignores the helpers just as it would a player.
class TakeoffLandingTest : public test::MiniGameTest {
 protected:
  // The switch is set before any level loads. With 1, own level 2 is a landing; the last test
  // shows that 0 and 2 give the first takeoff record instead.
  TakeoffLandingTest() : MiniGameTest({"TakeoffLandingGame"}) { remote->remote_landing_on_off = 1; }

  PlaneController* Start(int level) {
    game = Load<TakeoffLandingGame>(level);
    EXPECT_NE(game, nullptr);
    plane = game->planeController.Get();
    EXPECT_NE(plane, nullptr);
    return plane;
  }
  // Goes through the pointer at the button's place and not through its handler, so whether the
  // button is lit matters.
  void Tap(PlaneButton* button) { MiniGameTest::Tap(button->transform()->position(), 1); }
  float Altitude() const { return plane->transform()->position().y; }
  // Grabs the lever and holds the pointer at a height of the lever strip: 0 pulls fully, 1 pushes fully.
  void Grab(float strip) {
    PlaneLever* lever = plane->planeLever.Get();
    // The press must land on the lever itself, slightly above its origin, and gets a frame of its
    // own. Only then does the pointer move to the wanted height, as a drag of a lever already
    // held.
    InputInjector::Press(ScreenOf(lever->transform()->TransformPoint({0, 0.1f, 0})));
    engine.Step(1 / 60.f);
    Hold(strip);
  }
  void Hold(float strip) {
    PlaneLever* lever = plane->planeLever.Get();
    // Turns a share of the strip into a screen height: 0.5 is the middle, and 1.4 lies 40 % of the
    // strip's height beyond its top. The value is not clamped here, so tests can drag past the
    // ends.
    float y = lever->areaHeightMinAmount + strip * lever->areaHeightDistance;
    InputInjector::Move({540, y});
    engine.Step(1 / 60.f);
  }
  void Let() {
    InputInjector::Release({540, 0});
    engine.Step(1 / 60.f);
  }
  // Rolls, pulls up and levels off inside the band.
  void ClimbIntoTheBand() {
    Tap(plane->planeButtonB.Get());
    // The lever sleeps until the roll is fast enough, so grabbing it any earlier would do nothing.
    ASSERT_TRUE(engine.StepUntil([&] { return plane->planeLever->canBeInteracted; }, 1200));
    Grab(0);
    ASSERT_TRUE(engine.StepUntil([&] { return Altitude() > 320; }, 1200));
    Hold(0.8f);  // nose down a little to stop the climb
    // The move percentage is negative while the plane climbs. Once it reaches zero the climb is
    // over and the lever can go back to the middle without the plane leaving the band.
    ASSERT_TRUE(engine.StepUntil([&] { return plane->movePercentage >= 0; }, 600));
    Hold(0.5f);
    Let();
    ASSERT_TRUE(plane->isInSafeArea) << Altitude();
  }
  int Wins() const { return log.Count("[TakeoffLandingGame]</color> ---> Win"); }
  int Losses() const { return log.Count("[TakeoffLandingGame]</color> ---> Lose"); }
  // An obstacle placed right on the plane's trigger.
  void ObstacleAtThePlane() {
    GameObject* block = GameObject::Create("Block");
    block->tag = PlaneController::kObstacleTag;
    // The box is 20 on a side and its centre sits 10 behind the plane's origin, so it spans from
    // 20 behind up to the origin itself and 10 to every other side.
    block->transform()->SetPosition(plane->transform()->position() + vec3(0, 0, -10));
    block->AddComponent<BoxCollider>()->size = vec3(20);
  }

  TakeoffLandingGame* game = nullptr;
  PlaneController* plane = nullptr;
};

TEST_F(TakeoffLandingTest, ButtonBStartsTheRollAndTheLeverWakesAboveHalfCruiseSpeed) {
  // Sounds are asked for before the level starts, ahead of the button press that should trigger
  // them.
  ListenFor({"pick", "whoosh"});
  Start(kTakeoff);
  EXPECT_EQ(plane->planeGameType, PlaneGameType::TAKEOFF);
  EXPECT_FALSE(plane->planeButtonA->IsInteractable());
  EXPECT_TRUE(plane->planeButtonB->IsInteractable());
  engine.StepSeconds(1);
  EXPECT_EQ(plane->planeSpeed, 0) << "parked until the throttle";
  Tap(plane->planeButtonB.Get());
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_FALSE(plane->planeButtonB->IsInteractable());
  EXPECT_EQ(Haptic(HapticTypes::Success), 1);
  EXPECT_TRUE(Heard("pick")) << "the button's click";
  EXPECT_TRUE(Heard("whoosh")) << "the engines spool up";
  // Checks on every frame of the run-up that the lever stays asleep, up to and including exactly
  // half of the cruise speed.
  while (plane->planeSpeed <= plane->planeSpeedOnAir * 0.5f) {
    EXPECT_FALSE(plane->planeLever->canBeInteracted) << plane->planeSpeed;
    engine.Step(1 / 60.f);
  }
  // One further frame gives the controller the chance to act on the speed that has just passed the
  // mark.
  engine.Step(1 / 60.f);
  EXPECT_TRUE(plane->planeLever->canBeInteracted);
  EXPECT_TRUE(plane->planeLever->highlight->activeSelf());
  EXPECT_TRUE(plane->warningScreen->activeSelf());
  EXPECT_EQ(plane->warningText->text(), "READY FOR TAKEOFF");
  EXPECT_GT(Haptic(HapticTypes::LightImpact), 0) << "the ground roll bumps";
  // The dial shows twenty times the internal speed, rounded to a whole number: a speed of 5.03
  // reads as 101mph.
  EXPECT_EQ(plane->speedText->text(), std::to_string(int(std::lround(plane->planeSpeed * 20))) + "mph");
}

TEST_F(TakeoffLandingTest, TheBandLightsAAndAInTheBandWinsTwoSecondsLater) {
  Start(kTakeoff);
  ClimbIntoTheBand();
  EXPECT_TRUE(plane->planeButtonA->IsInteractable());
  EXPECT_FALSE(plane->warningScreen->activeSelf());
  Tap(plane->planeButtonA.Get());
  EXPECT_FALSE(plane->planeButtonA->IsInteractable());
  EXPECT_FALSE(plane->seatbeltIcon->activeSelf());
  // The two waits bracket the delay: nothing may be won at 1.8 s, and the win must be there at 2.1
  // s.
  engine.StepSeconds(1.8f);
  EXPECT_EQ(Wins(), 0);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(plane->winFx->activeSelf());
  EXPECT_FALSE(Tweens::IsTweening("onAir"));
  EXPECT_FALSE(plane->planeLever->canBeInteracted);
}

TEST_F(TakeoffLandingTest, AnObstacleInTheTwoSecondsBeforeTheWinLosesOnce) {
  Start(kTakeoff);
  ClimbIntoTheBand();
  Tap(plane->planeButtonA.Get());
  // Half a second into the delay, so the win is still about a second and a half away when the
  // obstacle appears.
  engine.StepSeconds(0.5f);
  ObstacleAtThePlane();
  // Runs well past the moment the win was due, with the obstacle still in place. That covers both
  // a late win and a loss counted again on each contact.
  engine.StepSeconds(3);
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(Attributions(TakeoffLandingGame::kDiedEvent), 1);
  EXPECT_TRUE(plane->crackedGlass->activeSelf());
  EXPECT_TRUE(plane->failRedScreen->activeSelf());
}

TEST_F(TakeoffLandingTest, PressingAUnderTheBandOnlySwitchesItOff) {
  Start(kTakeoff);
  Tap(plane->planeButtonB.Get());
  plane->planeButtonA->SetInteractable(true);  // left lit from an earlier pass through the band
  // The lever is never touched, so after these five seconds the plane is still under the band when
  // A is pressed.
  engine.StepSeconds(5);
  Tap(plane->planeButtonA.Get());
  EXPECT_FALSE(plane->planeButtonA->IsInteractable());
  EXPECT_FALSE(plane->overridePlaneControls);
  // Longer than the two-second win delay, so a win wrongly set going by the press would have shown
  // up.
  engine.StepSeconds(3);
  EXPECT_EQ(Wins(), 0);
}

TEST_F(TakeoffLandingTest, OnTheGroundTheNoseGoesDownAtMostTwoAndAHalfDegrees) {
  Start(kTakeoff);
  Tap(plane->planeButtonB.Get());
  ASSERT_TRUE(engine.StepUntil([&] { return plane->planeLever->canBeInteracted; }, 1200));
  Grab(1.4f);  // past the top of the strip: still a full push
  EXPECT_FLOAT_EQ(plane->planeLever->leverPercentage, 1);
  engine.StepSeconds(2);
  // Positive rotation is nose down. Two seconds of full push would carry it further if the ground
  // did not hold it at 2.5.
  EXPECT_FLOAT_EQ(plane->planeRotation, 2.5f);
  EXPECT_EQ(Altitude(), 0) << "never below the ground";
  Let();
}

TEST_F(TakeoffLandingTest, AltitudeStopsAtTheCeiling) {
  Start(kTakeoff);
  // Climbing past this limit loses the level, so it is raised out of the way to let the plane
  // reach the hard ceiling.
  plane->altitudeCameraShake->maxAltitude = 5000;  // keep the level alive up there
  Tap(plane->planeButtonB.Get());
  ASSERT_TRUE(engine.StepUntil([&] { return plane->planeLever->canBeInteracted; }, 1200));
  Grab(0);
  ASSERT_TRUE(engine.StepUntil([&] { return Altitude() >= PlaneController::kMaxAltitude; }, 3000));
  // The lever is still pulled fully for this second, so an altitude exactly equal to the ceiling
  // shows that it is clamped and not just passing through.
  engine.StepSeconds(1);
  EXPECT_EQ(Altitude(), PlaneController::kMaxAltitude);
  EXPECT_EQ(plane->warningText->text(), "WARNING");
  Let();
}

TEST_F(TakeoffLandingTest, ClimbingPastTheLimitLosesOnceWithQuickeningBumps) {
  Start(kTakeoff);
  Tap(plane->planeButtonB.Get());
  ASSERT_TRUE(engine.StepUntil([&] { return plane->planeLever->canBeInteracted; }, 1200));
  Grab(0);
  ASSERT_TRUE(engine.StepUntil([&] { return Altitude() > 760; }, 3000));
  // The count runs from the start of the test and so includes the bumps of the ground roll. The
  // bound of 60 leaves room for those but not for a bump on every frame of the shaking.
  int light = Haptic(HapticTypes::LightImpact);
  EXPECT_LE(light, 60) << "no burst when the shaking starts";
  ASSERT_TRUE(engine.StepUntil([&] { return Losses() > 0; }, 3000));
  EXPECT_GT(Haptic(HapticTypes::HeavyImpact), 0);
  EXPECT_GT(plane->subGame->subGameCamera->noise.amplitudeGain, 0);
  // The plane goes on climbing beyond the limit for another second, and the loss must not be
  // reported again.
  engine.StepSeconds(1);
  EXPECT_EQ(Losses(), 1);
  Let();
}

TEST_F(TakeoffLandingTest, LandingBrakesOnlyAfterTouchdownAndThenWins) {
  ListenFor({"drop"});
  Start(kLanding);
  EXPECT_EQ(plane->planeGameType, PlaneGameType::LANDING);
  EXPECT_GT(Altitude(), 100);
  EXPECT_TRUE(plane->planeButtonA->IsInteractable());
  EXPECT_FALSE(plane->planeButtonB->IsInteractable());
  Tap(plane->planeButtonB.Get());  // not lit: the touch reaches nothing
  float speed = plane->planeSpeed;
  // Calling the handler directly skips the button's own lit check, so what is tested is the
  // controller's refusal to brake in the air: the speed must stay exactly the same.
  plane->PressedButtonB();         // and the brake itself waits for the wheels
  engine.StepSeconds(0.5f);
  EXPECT_EQ(plane->planeSpeed, speed);
  Tap(plane->planeButtonA.Get());
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_TRUE(plane->seatbeltIcon->activeSelf());
  // A push short of the full one brings the nose down for the descent, and it is held until the
  // wheels touch.
  Grab(0.85f);
  ASSERT_TRUE(engine.StepUntil([&] { return plane->hasLanded; }, 6000));
  EXPECT_TRUE(Heard("drop")) << "the wheels touch down";
  Let();
  EXPECT_TRUE(plane->moveRunway);
  EXPECT_TRUE(plane->planeButtonB->IsInteractable());
  engine.StepSeconds(1);
  Tap(plane->planeButtonB.Get());
  // The win follows the brake with a delay, so the result is read 2.2 s after the tap.
  engine.StepSeconds(2.2f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Losses(), 0);
}

TEST_F(TakeoffLandingTest, RemoteSwitchOffPinsTheFirstRecord) {
  struct Case { int landingOnOff, level; const char* record; };
  // The same level 2 is a landing with the switch at 1 and the first takeoff with it at 0. The
  // value 2 pins the record as well, so anything nonzero is not enough, and levels 3 and 4 show
  // that the pin holds further on.
  for (Case c : {Case{1, 2, "landing_01"}, Case{0, 2, "takeoff_01"}, Case{2, 4, "takeoff_01"},
                 Case{0, 3, "takeoff_01"}}) {
    SCOPED_TRACE(c.level);
    // Set before Start, because the game takes its copy of the switch while the level loads.
    remote->remote_landing_on_off = c.landingOnOff;
    Start(c.level);
    EXPECT_EQ(game->landingOnOff, c.landingOnOff);
    EXPECT_EQ(game->runtimeLevel.data.ID, c.record);
  }
}

}  // namespace
