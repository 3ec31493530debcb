// Controlling tweens by id and by target.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

using namespace airside;

namespace {

class TweenIdTest : public ::testing::Test {
 protected:
  Engine engine;
  // Both objects are created by member initialisers, which run after the engine declared above
  // them.
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
};

TEST_F(TweenIdTest, KillByIdLeavesTheValueOrCompletesIt) {
  int completes = 0;
  Tweens::MoveX(a, 1, 1).SetId("2").OnComplete([&] { ++completes; });
  Tweens::MoveX(b, 1, 1).SetId(2).SetEase(Ease::Linear);  // int ids are their text
  Tweens::MoveY(b, 1, 2).SetId("onAir");
  engine.StepFrames(30);
  float ax = a->position().x;
  // The text id and the int id name the same group, so one call kills both. Without the complete
  // flag, values stay where they are and OnComplete is not called.
  EXPECT_EQ(Tweens::Kill("2"), 2);
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(a->position().x, ax);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Tweens::IsTweening("onAir"));
  // Passing true finishes the tween instead: y jumps to 1 although half of its two seconds is
  // still left.
  EXPECT_EQ(Tweens::Kill("onAir", true), 1);
  EXPECT_FLOAT_EQ(b->position().y, 1);
  EXPECT_FALSE(Tweens::IsTweening("onAir"));
  EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

TEST_F(TweenIdTest, PausePlayRewindRestartById) {
  // Auto-kill must be off, or the restart after completion would find nothing under this id.
  Tween tw = Tweens::MoveX(a, 1, 1).SetId("progress").SetEase(Ease::Linear).SetAutoKill(false);
  engine.StepFrames(30);
  Tweens::Pause("progress");
  engine.StepFrames(30);
  EXPECT_NEAR(a->position().x, 0.5f, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening("progress"));
  // With the second argument true, a paused tween does not count, although it still exists under
  // its id.
  EXPECT_FALSE(Tweens::IsTweening("progress", true));
  Tweens::Play("progress");
  engine.StepFrames(15);
  EXPECT_NEAR(a->position().x, 0.75f, 1e-4f);

  Tweens::Rewind("progress");
  EXPECT_FLOAT_EQ(a->position().x, 0);
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(a->position().x, 0);  // rewound tweens wait
  EXPECT_FALSE(tw.IsPlaying());

  Tweens::Restart("progress");
  // 70 frames are about 1.17 s, enough to finish the one-second tween.
  engine.StepFrames(70);
  EXPECT_FLOAT_EQ(a->position().x, 1);
  EXPECT_TRUE(tw.IsComplete());  // auto-kill off: it stays and can play again
  Tweens::Restart("progress");
  engine.StepFrames(30);
  EXPECT_NEAR(a->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenIdTest, RestartIncludesTheDelayUnlessToldNot) {
  Tweens::MoveX(a, 1, 1).SetId("trayscale").SetDelay(0.5f).SetEase(Ease::Linear).SetAutoKill(false);
  // Half a second of delay and half a second of movement leave x half-way.
  engine.StepSeconds(1);
  EXPECT_NEAR(a->position().x, 0.5f, 1e-3f);
  Tweens::Restart("trayscale");
  EXPECT_FLOAT_EQ(a->position().x, 0);
  // 20 frames are about 0.33 s, still inside the repeated 0.5 s delay.
  engine.StepFrames(20);
  EXPECT_FLOAT_EQ(a->position().x, 0);
  // Passing false skips the delay, so 30 frames are spent moving and x reaches 0.5.
  Tweens::Restart("trayscale", false);
  engine.StepFrames(30);
  EXPECT_NEAR(a->position().x, 0.5f, 1e-3f);
}

TEST_F(TweenIdTest, ByTargetAndItsGameObject) {
  Tweens::MoveX(a, 1, 1);
  Tweens::MoveY(a, 1, 1);
  Tweens::MoveX(b, 1, 1);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // The tweens were started on the Transform, yet its game object finds them too; the tween on b
  // is not touched.
  EXPECT_EQ(Tweens::Pause(a->gameObject()), 2);
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(a->position().x, 0);
  EXPECT_GT(b->position().x, 0);
  EXPECT_EQ(Tweens::Play(a), 2);
  EXPECT_EQ(Tweens::Kill(a, true), 2);
  EXPECT_EQ(a->position(), vec3(1, 1, 0));
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST_F(TweenIdTest, KillByIdInsideTheUpdatePassSkipsTheRest) {
  // Created first, so its update runs before the others in the same pass. It kills five tweens
  // that are still waiting for their turn, and none of them may write y.
  Tweens::MoveX(a, 1, 1).OnUpdate([] { Tweens::Kill("move"); });
  for (int i = 0; i < 5; ++i) Tweens::MoveY(b, 1, 1).SetId("move");
  engine.StepFrames(2);
  EXPECT_FLOAT_EQ(b->position().y, 0);
  EXPECT_FALSE(Tweens::IsTweening("move"));
}

}  // namespace
