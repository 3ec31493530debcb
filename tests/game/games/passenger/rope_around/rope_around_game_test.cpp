// The rope yard, played with the joystick: layouts by level, barrels and obstacles watching the rope, the
// finish that opens only when every barrel and no obstacle is touched, the win, and the joystick itself.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/games/passenger/rope_around/joystick_controller.h"
#include "game/games/passenger/rope_around/rope_around_game.h"
#include "game/games/passenger/rope_around/rope_around_level.h"
#include "game/games/passenger/rope_around/rope_around_strategy.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

// Most tests place rope particles or the character directly and then step a few frames for the
// barrels, obstacles and finish to notice; the joystick and bot tests play through input instead.
// Start fills the shared pointers and has to come first, and a second Start replaces them, so
// values read from an earlier level must not be kept.
class RopeAroundTest : public test::MiniGameTest {
 protected:
  RopeAroundTest() : MiniGameTest({"RopeAroundGame"}) {}

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The null checks
  // let a failed load be reported here without following a null pointer.
  RopeAroundGame* Start(int level) {
    game = Load<RopeAroundGame>(level);
    EXPECT_NE(game, nullptr);
    yard = game ? game->currentLevel.Get() : nullptr;
    EXPECT_NE(yard, nullptr);
    layout = yard ? yard->layouts[size_t(game->layoutIndex)].Get() : nullptr;
    stick = game ? game->joystickController.Get() : nullptr;
    return game;
  }
  // Lays the rope's middle particle against a piece (or far from it) and lets the pieces see it.
  void RopeAt(vec3 p) {
    Rope* rope = game->rope.Get();
    int mid = rope->count() / 2;
    rope->SetMassMultiplier(mid, 0);  // pinned there
    rope->SetParticlePosition(mid, p);
    engine.StepFrames(3);
  }
  void RopeAway() { RopeAt({0, 0.35f, -20}); }
  // The character stepped straight into the finish (or out of it).
  void EnterFinish() {
    // The character is put there without walking, so the rope and the joystick play no part in
    // whether the finish accepts the entry.
    game->player->transform()->SetPosition(yard->finish->transform()->position());
    engine.StepFrames(3);
  }
  void LeaveFinish() {
    game->player->transform()->SetPosition(yard->finish->transform()->position() - vec3(0, 0, 3));
    engine.StepFrames(3);
  }
  // A running total over the whole log, so a test that plays several levels has to compare it with
  // the count taken before.
  int Wins() const { return log.Count("[RopeAroundGame]</color> ---> Win"); }
  bool IndicatorShown() const { return yard->finishIndicator->activeSelf(); }

  RopeAroundGame* game = nullptr;
  RopeAroundLevel* yard = nullptr;
  RopeAroundLevelLayout* layout = nullptr;
  JoystickController* stick = nullptr;
};

TEST_F(RopeAroundTest, LayoutFollowsTheSubGamesOwnLevel) {
  struct Case { int level, rotation; bool standAlone; int layout; };
  // With a rotation, the expected layout is (level - 1) / rotation, modulo the 3 layouts: level 4
  // of 3 gives 1, level 10 of 3 gives 3 and wraps to 0. Standing alone it is the level modulo 3,
  // so level 1 gives 1 and level 3 gives 0.
  for (Case c : {Case{1, 3, false, 0}, Case{3, 3, false, 0}, Case{4, 3, false, 1}, Case{10, 3, false, 0},
                 Case{4, 1, false, 0}, Case{1, 1, true, 1}, Case{3, 1, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.rotation);
    EXPECT_EQ(RopeAroundGame::LayoutIndexFor(c.level, c.rotation, c.standAlone, 3), c.layout);
  }
  // The loaded game fits the same rule with a rotation of 1: levels 1, 2 and 4 give 0, 1 and 3,
  // and the 3 wraps to 0.
  for (auto [level, expected] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{4, 0}}) {
    SCOPED_TRACE(level);
    Start(level);
    EXPECT_EQ(game->layoutIndex, expected);
    for (size_t i = 0; i < yard->layouts.size(); ++i)
      EXPECT_EQ(yard->layouts[i]->gameObject()->activeSelf(), int(i) == expected);
    // The goal is the number of barrels in the chosen layout, so it changes with the layout and
    // not with the level number.
    EXPECT_EQ(game->finalGoalAmount, int(layout->barrels.size()));
    EXPECT_EQ(game->rope->materialColor(), game->runtimeLevel.colors.player);
  }
}

TEST_F(RopeAroundTest, BarrelsCountWhileTheRopeLiesAgainstThemAndTheFinishOpens) {
  Start(1);
  ASSERT_EQ(layout->barrels.size(), 2u);
  RopeAroundBarrel* first = layout->barrels[0].Get();
  Rope* rope = game->rope.Get();
  int mid = rope->count() / 2;
  // Impacts may have been counted before this point, so the test compares with this value and
  // expects exactly one more.
  int heavy = Haptic(HapticTypes::HeavyImpact);
  // Beside the barrel and not at its centre: 0.8 to the side is close enough to count as touching.
  RopeAt(first->transform()->position() + vec3(0.8f, 0.35f, 0));
  EXPECT_TRUE(first->isTouching);
  EXPECT_EQ(game->currentGoalAmount, 1);
  EXPECT_EQ(first->meshRenderer->material()->color, Color(0, 1, 0, 1));
  EXPECT_EQ(Haptic(HapticTypes::HeavyImpact), heavy + 1);
  EXPECT_FALSE(IndicatorShown());
  // The second barrel too: with the rope pinned at both, the finish opens.
  rope->SetMassMultiplier(mid + 5, 0);
  // A second particle, five further along, is pinned for this barrel, so the one at the first
  // barrel stays where it is.
  rope->SetParticlePosition(mid + 5, layout->barrels[1]->transform()->position() + vec3(0.8f, 0.35f, 0));
  engine.StepFrames(3);
  EXPECT_EQ(game->currentGoalAmount, 2);
  EXPECT_TRUE(IndicatorShown());
  // The rope leaves the first barrel: the count drops and the finish closes, so entering it does nothing.
  int light = Haptic(HapticTypes::LightImpact);
  // The particle is still pinned, so it stays far away and the rope cannot swing back against the
  // barrel.
  rope->SetParticlePosition(mid, {0, 0.35f, -20});
  engine.StepFrames(3);
  EXPECT_FALSE(first->isTouching);
  EXPECT_EQ(game->currentGoalAmount, 1);
  EXPECT_EQ(first->meshRenderer->material()->color, first->originalColor);
  EXPECT_EQ(Haptic(HapticTypes::LightImpact), light + 1);
  EXPECT_FALSE(IndicatorShown());
  EnterFinish();
  // One barrel of two is touched, so the entry must be ignored although the character stands in
  // the finish.
  EXPECT_FALSE(game->hasWon);
}

TEST_F(RopeAroundTest, AnObstacleTouchedKeepsTheFinishShutUntilABarrelChangesAfterItIsLeft) {
  Start(1);
  Rope* rope = game->rope.Get();
  int mid = rope->count() / 2;
  RopeAroundObstacle* cone = layout->obstacles[0].Get();
  // The obstacle first, then both barrels.
  rope->SetMassMultiplier(mid + 12, 0);
  // Three different particles are used, mid + 12 for the obstacle and mid and mid + 5 for the
  // barrels, so all three contacts hold at once.
  rope->SetParticlePosition(mid + 12, cone->transform()->position() + vec3(0.8f, 0.35f, 0));
  engine.StepFrames(3);
  for (int i = 0; i < 2; ++i) {
    rope->SetMassMultiplier(mid + 5 * i, 0);
    rope->SetParticlePosition(mid + 5 * i, layout->barrels[size_t(i)]->transform()->position() + vec3(0.8f, 0.35f, 0));
  }
  engine.StepFrames(3);
  // Both barrels count, which leaves the obstacle as the only reason for the finish to stay shut
  // below.
  ASSERT_EQ(game->currentGoalAmount, 2);
  EXPECT_TRUE(game->isOnObstacle);
  EXPECT_EQ(cone->meshRenderer->material()->color, Color(1, 0, 0, 1));
  EXPECT_FALSE(IndicatorShown());
  EnterFinish();
  EXPECT_FALSE(game->hasWon);
  EXPECT_EQ(Wins(), 0);
  LeaveFinish();
  // Off the obstacle (the rope dragged clear of it, all but the two barrels' particles): the marker waits for
  // the next barrel change.
  for (int i = mid + 6; i < rope->count() - 1; ++i) rope->SetParticlePosition(i, {-6, 0.35f, 3 - 0.1f * float(i)});
  engine.StepFrames(3);
  EXPECT_FALSE(game->isOnObstacle);
  EXPECT_FALSE(IndicatorShown());
  // Taking the second barrel's particle away and bringing it back makes the barrel change that the
  // marker waits for; the return brings the count to 2 with no obstacle touched.
  rope->SetParticlePosition(mid + 5, {0, 0.35f, -25});
  engine.StepFrames(3);
  rope->SetParticlePosition(mid + 5, layout->barrels[1]->transform()->position() + vec3(0.8f, 0.35f, 0));
  engine.StepFrames(3);
  EXPECT_TRUE(IndicatorShown());
}

TEST_F(RopeAroundTest, EnteringTheOpenFinishTwiceSchedulesOneWin) {
  Start(1);
  Rope* rope = game->rope.Get();
  int mid = rope->count() / 2;
  for (int i = 0; i < 2; ++i) {
    rope->SetMassMultiplier(mid + 5 * i, 0);
    // i = 0 pins particle mid at the first barrel and i = 1 pins mid + 5 at the second.
    rope->SetParticlePosition(mid + 5 * i, layout->barrels[size_t(i)]->transform()->position() + vec3(0.8f, 0.35f, 0));
  }
  engine.StepFrames(3);
  ASSERT_TRUE(IndicatorShown());
  game->OnStart();
  EnterFinish();
  EXPECT_TRUE(game->hasWon);
  EXPECT_EQ(rope->connection.body.Get(), yard->finish->transform()) << "the rope is tied to the finish";
  EXPECT_FALSE(game->player->activeSelf());
  EXPECT_TRUE(yard->winPlayer->activeSelf());
  EXPECT_TRUE(yard->winFx->activeSelf());
  EXPECT_FALSE(IndicatorShown());
  game->player->SetActive(true);  // and in again
  // The character has to be outside before it can enter a second time; standing in the finish
  // would not make a new entry.
  LeaveFinish();
  EnterFinish();
  // The three moves since the first entry took 9 frames, 0.15 s at 60 frames a second, so this
  // ends near 2.45 s, just short of the win. The next 0.4 s goes past it.
  engine.StepSeconds(2.3f);
  EXPECT_EQ(Wins(), 0) << "the win comes 2.5 s after the entry";
  engine.StepSeconds(0.4f);
  EXPECT_EQ(Wins(), 1);
  // Leaves time for a second win, had the second entry scheduled one, to show up in the log.
  engine.StepSeconds(3);
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(stick->stopController);
  EXPECT_FALSE(game->joystickObject->activeSelf());
}

TEST_F(RopeAroundTest, JoystickKnobStaysOnItsRingAndTheSpeedSaturates) {
  Start(1);
  game->OnStart();
  engine.StepFrames(2);
  vec3 home = stick->initialPosition;
  ASSERT_GT(stick->joystickAreaMaxRadius, 0);
  EXPECT_FLOAT_EQ(stick->joystickAreaMaxRadius, 1.5f * stick->controllerMaxRadius);
  vec3 before = game->player->transform()->position();
  InputInjector::Press(vec2(home));
  engine.StepFrames(2);
  // Far to the right of the ring.
  vec2 far = vec2(home) + vec2(4 * stick->joystickAreaMaxRadius, 0);
  InputInjector::Move(far);
  // Gives the speed time to reach its maximum and the character time to cover a measurable
  // distance.
  engine.StepFrames(30);
  // The finger is four radii away but the knob may go only one. The y check below shows that it is
  // pulled back along the finger's direction.
  EXPECT_NEAR(glm::distance(stick->KnobPosition(), home), stick->joystickAreaMaxRadius, 0.5f);
  EXPECT_NEAR(stick->KnobPosition().y, home.y, 0.5f);
  EXPECT_FLOAT_EQ(stick->currentSpeed, stick->maxSpeed);
  vec3 moved = game->player->transform()->position() - before;
  EXPECT_GT(moved.x, 0.5f) << "screen right walks the character towards +x";
  EXPECT_NEAR(moved.z, 0, 0.05f);
  // Inside the ring the knob sits under the finger.
  vec2 near = vec2(home) + vec2(0, 0.5f * stick->joystickAreaMaxRadius);
  InputInjector::Move(near);
  engine.StepFrames(2);
  // At half the radius no limit applies, so the knob has to match the finger itself.
  EXPECT_NEAR(glm::distance(vec2(stick->KnobPosition()), near), 0, 0.5f);
  InputInjector::Release(near);
  // The knob and its area are checked only after half a second, which leaves them time to return.
  engine.StepSeconds(0.5f);
  EXPECT_NEAR(glm::distance(stick->KnobPosition(), home), 0, 0.5f) << "back home after the release";
  EXPECT_NEAR(glm::distance(stick->AreaPosition(), home), 0, 0.5f);
}

TEST_F(RopeAroundTest, TheCharacterWalksRoundBarrelsNotThroughThem) {
  Start(1);
  game->OnStart();
  vec3 barrel = layout->barrels[0]->transform()->position();
  // Starts two units short of the barrel on the -z side, so that pushing the stick up leads
  // straight into it.
  game->player->transform()->SetPosition(barrel + vec3(0, 0, -2));
  engine.StepFrames(2);
  vec3 home = stick->initialPosition;
  InputInjector::Press(vec2(home));
  engine.StepFrames(2);
  InputInjector::Move(vec2(home) + vec2(0, 2 * stick->joystickAreaMaxRadius));  // straight at it
  engine.StepSeconds(2);
  vec3 p = game->player->transform()->position();
  // Measured on the ground plane only, because a difference in height would make the character
  // seem further away than it is.
  EXPECT_GE(glm::distance(vec2(p.x, p.z), vec2(barrel.x, barrel.z)), 0.85f);
  InputInjector::Release(vec2(home));
  engine.StepFrames(2);
}

TEST_F(RopeAroundTest, ABodyRestingOnARopeColliderWeighsItsParticleDown) {
  Start(1);
  auto floats = game->gameObject()->GetComponentsInChildren<RopeCollider>();
  ASSERT_FALSE(floats.empty());
  RopeCollider* f = floats[0];
  engine.StepFrames(3);
  // A negative index would mean that the collider has no particle yet, and the lookups below need
  // a valid one; hence the frames stepped before.
  ASSERT_GE(f->particle, 0);
  EXPECT_TRUE(f->rb->isKinematic);
  EXPECT_FLOAT_EQ(game->rope->GetMassMultiplier(f->particle), 1);
  EXPECT_NEAR(glm::distance(f->transform()->position(), game->rope->GetParticlePosition(f->particle)), 0, 1e-3f);
  GameObject* sack = GameObject::Create("Sack");
  // The sack's centre is 0.1 above the collider and its radius is 0.2, so the two overlap from the
  // start.
  sack->transform()->SetPosition(f->transform()->position() + vec3(0, 0.1f, 0));
  sack->AddComponent<SphereCollider>()->radius = 0.2f;
  auto* body = sack->AddComponent<Rigidbody>();
  body->mass = 2;
  // Without gravity the sack stays where it was put, and the contact does not depend on how it
  // would fall.
  body->useGravity = false;
  engine.StepFrames(6);
  // The body's mass of 2 times the collider's factor, plus the particle's own 1: a factor of 3
  // would give 7.
  EXPECT_FLOAT_EQ(game->rope->GetMassMultiplier(f->particle), 2 * f->restingBodyMassMultiplier + 1);
  GameObject::Destroy(sack);
  // Once the sack is gone the multiplier has to fall back to 1; a leftover weight would keep the
  // rope heavy.
  engine.StepFrames(6);
  EXPECT_FLOAT_EQ(game->rope->GetMassMultiplier(f->particle), 1);
}

TEST_F(RopeAroundTest, TheBotWalksTheRopeRoundEveryLayoutAlsoWithADetour) {
  for (float mistakes : {0.f, 1.f})
    for (int level : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "mistakes " << mistakes << " level " << level);
      // The log is shared by all six runs, so a run is won when the count passes this value.
      int wins = Wins();
      Start(level);
      game->OnStart();
      bool touchedObstacle = false;
      test::StrategyRun run(mistakes);
      EXPECT_TRUE(run.Play(engine, MakeRopeAroundStrategy(), *game,
                           [&] {
                             // Noted while the run goes on, because by the time of the win the
                             // rope has left the obstacle and the flag no longer shows it.
                             touchedObstacle = touchedObstacle || game->isOnObstacle;
                             return Wins() > wins;
                           },
                           60 * 60));
      EXPECT_EQ(touchedObstacle, mistakes > 0) << "only the wasted walk touches an obstacle";
      // The strategy has to leave the finger up, or the next run would begin with a press already
      // held.
      EXPECT_FALSE(Input::GetMouseButton(0));
      engine.StepFrames(3);
    }
}

}  // namespace
