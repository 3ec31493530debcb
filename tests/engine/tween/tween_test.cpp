// Tweens: timing, values, loops, callbacks and safety.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

using namespace airside;

namespace {

// One field each of float, int and Color, so the generic tween is exercised on three value types.
struct Gauge : Component {
  float level = 0;
  int count = 0;
  Color tint = Color::White();
};

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* go = GameObject::Create("mover");
  // Depends on go, which depends on the engine: the three members have to stay in this order.
  Transform* t = go->transform();
};

TEST_F(TweenTest, MoveReachesTheEndExactlyAndDies) {
  t->SetPosition({1, 2, 3});
  Tween tw = Tweens::Move(t, {5, 2, -1}, 0.5f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of the tween: x is between 1 and 5 at 3, and z between 3 and -1 at
  // 1.
  engine.StepFrames(15);
  EXPECT_NEAR(t->position().x, 3, 1e-4f);
  EXPECT_NEAR(t->position().z, 1, 1e-4f);
  // One frame more than the 15 that are left, so rounding in the summed time cannot leave the
  // tween unfinished.
  engine.StepFrames(16);
  EXPECT_EQ(t->position(), vec3(5, 2, -1));
  EXPECT_FALSE(tw.IsActive());
  tw.SetDelay(3).Restart();  // calls on a dead handle do nothing
  engine.StepFrames(5);
  EXPECT_EQ(t->position(), vec3(5, 2, -1));
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  Tween tw = Tweens::MoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  engine.StepFrames(15);
  EXPECT_FALSE(tw.IsStarted());
  EXPECT_FLOAT_EQ(t->position().x, 0);
  t->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  engine.StepFrames(15);
  engine.StepFrames(30);
  // From 4 to 10, half-way is 7. One frame moves x by 0.1, so the tolerance allows the delay to
  // end a frame early or late.
  EXPECT_NEAR(t->position().x, 7, 0.15f);
  engine.StepFrames(31);
  EXPECT_FLOAT_EQ(t->position().x, 10);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
  t->SetLocalScale(vec3(1));
  // The end becomes the start plus 0.2, and the start is read on the first frame. The scale set
  // next therefore counts, giving 2.2 and not 1.2.
  Tweens::Scale(t, 0.2f, 0.3f).SetRelative();
  t->SetLocalScale(vec3(2));  // still before its first frame
  engine.StepSeconds(0.4f);
  EXPECT_NEAR(t->localScale().x, 2.2f, 1e-5f);
}

TEST_F(TweenTest, FromJumpsAtOnceAndPlaysBackToTheCurrentValue) {
  t->SetLocalScale(vec3(1));
  // From() swaps the direction: 2 becomes the start and the scale at this moment, 1, becomes the
  // end. Without the immediate jump the object would show its old scale for the 1.5 s of delay.
  Tweens::Scale(t, 2.f, 0.75f).From().SetDelay(1.5f);
  EXPECT_EQ(t->localScale(), vec3(2));  // waits at the from-value during the delay
  engine.StepSeconds(1.5f);
  EXPECT_NEAR(t->localScale().x, 2, 1e-3f);
  engine.StepSeconds(0.8f);
  EXPECT_EQ(t->localScale(), vec3(1));

  t->SetLocalEulerAngles({10, 0, 0});
  // With an argument, From sets the start explicitly and the tween's own value stays the end. Both
  // are needed here because the object already has the end rotation.
  Tweens::LocalRotate(t, {10, 0, 0}, 1).From(vec3(-3, 0, 10));
  vec3 e = t->localEulerAngles();
  // Compared through DeltaAngle, since -3 degrees may read back as 357.
  EXPECT_NEAR(math::DeltaAngle(e.x, -3), 0, 1e-3f);
  EXPECT_NEAR(e.z, 10, 1e-3f);
  engine.StepSeconds(1.1f);
  EXPECT_NEAR(math::Angle(t->localRotation(), math::Euler(10, 0, 0)), 0, 1e-2f);
}

TEST_F(TweenTest, GenericToDrivesComponentFields) {
  Gauge* g = go->AddComponent<Gauge>();
  Ref<Gauge> ref(g);
  Tweens::To(ref, [](Gauge& x) { return x.level; }, [](Gauge& x, float v) { x.level = v; }, 1, 1).SetEase(Ease::Linear);
  // Integers are tweened as well: half-way between 0 and 100 gives 50.
  Tweens::To(ref, [](Gauge& x) { return x.count; }, [](Gauge& x, int v) { x.count = v; }, 100, 1).SetEase(Ease::Linear);
  // Takes the raw pointer where the two calls above take a Ref; both forms work. It keeps the
  // default ease, so the test looks at its end value alone.
  Tweens::To(g, [](Gauge& x) { return x.tint; }, [](Gauge& x, Color c) { x.tint = c; }, Color::Clear(), 1);
  engine.StepFrames(30);
  EXPECT_NEAR(g->level, 0.5f, 1e-4f);
  EXPECT_EQ(g->count, 50);
  engine.StepFrames(31);
  EXPECT_EQ(g->count, 100);
  EXPECT_EQ(g->tint, Color::Clear());
}

TEST_F(TweenTest, ValueTweenHandsEveryValueToItsCallback) {
  std::vector<int> seen;
  Tweens::Value(10, 20, 0.2f, [&](int v) { seen.push_back(v); }).SetDelay(0.2f).SetEase(Ease::OutQuad);
  engine.StepSeconds(0.5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 20);
  // OutQuad does not overshoot, so the values may repeat but must not fall.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 10);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  Tween tw = Tweens::LocalMoveY(t, 1, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  engine.StepFrames(30);
  EXPECT_NEAR(t->localPosition().y, 1, 1e-4f);
  // 45 frames are 0.75 s: the first loop is done and the second is half-way back.
  engine.StepFrames(15);
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-3f);
  engine.StepFrames(16);
  EXPECT_FLOAT_EQ(t->localPosition().y, 0);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, IncrementalLoopsKeepGoing) {
  t->SetLocalPosition({0, 0, 3});
  // Each loop starts where the last one ended and adds the same change. From 3 to 1 is -2 per
  // loop, so three loops end at 3 - 6 = -3.
  Tween tw = Tweens::LocalMoveZ(t, 1, 0.5f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
  engine.StepSeconds(1.5f);  // three cycles of -2 each
  EXPECT_NEAR(t->localPosition().z, -3, 1e-3f);
  EXPECT_TRUE(tw.IsPlaying());
  EXPECT_EQ(tw.CompletedLoops(), 3);
}

TEST_F(TweenTest, RestartLoopsRunTheirCountThenComplete) {
  int steps = 0, completes = 0;
  Tween tw = Tweens::MoveX(t, 1, 0.25f)
                 .SetLoops(3)
                 .SetEase(Ease::Linear)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; });
  // One loop is 15 frames, so frame 25 is 10 frames into the second and x is 10 / 15.
  engine.StepFrames(25);  // inside the second loop
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(t->position().x, 10.f / 15, 1e-3f);
  engine.StepSeconds(1);
  // The last loop reports its step too, so three loops give three step calls and a single
  // completion.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrderAndOnce) {
  std::vector<std::string> log;
  // Successive updates are logged once, which keeps the expected list independent of the frame
  // count. Kill comes last because a completed tween is removed automatically.
  Tweens::MoveX(t, 1, 0.1f)
      .SetDelay(0.1f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { if (log.empty() || log.back() != "update") log.push_back("update"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  engine.StepSeconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete", "kill"}));
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesFinish) {
  GameObject* ui = GameObject::Create("ui");
  Tween scaled = Tweens::MoveX(t, 1, 0.5f);
  Tween unscaled = Tweens::MoveX(ui->transform(), 1, 0.5f).SetIgnoreTimeScale();
  // The time scale is global and stays at 0 until it is set back below; until then the scaled
  // tween waits without ending.
  Time::SetTimeScale(0);
  engine.StepSeconds(1);
  EXPECT_FLOAT_EQ(t->position().x, 0);
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_FLOAT_EQ(ui->transform()->position().x, 1);
  EXPECT_FALSE(unscaled.IsActive());
  Time::SetTimeScale(1);
  engine.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(t->position().x, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
  int calls = 0;
  Gauge* g = go->AddComponent<Gauge>();
  Tween a = Tweens::Move(t, {1, 1, 1}, 1).SetId("a").OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  Tween b = Tweens::To(g, [](Gauge& x) { return x.level; }, [](Gauge& x, float v) { x.level = v; }, 1, 1)
                .OnUpdate([&] { ++calls; });
  engine.StepFrames(10);
  // The ten frames have already called OnUpdate, so the counter is cleared to measure what happens
  // after the destruction.
  calls = 0;
  GameObject::Destroy(go);
  EXPECT_EQ(Tweens::Kill("a", true), 0);  // no kill or completion callbacks for a dead target
  // The handle outlives its target, and completing through it must neither call back nor touch the
  // dead object.
  a.Complete();
  engine.StepFrames(2);
  engine.StepSeconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, KillingAndCreatingFromCallbacksIsSafe) {
  int updates = 0;
  // Declared before it is assigned because the callback captures it by reference. The callback
  // first runs during a step, when the handle is already filled.
  Tween self;
  self = Tweens::MoveX(t, 1, 1).OnUpdate([&] {
    ++updates;
    self.Kill();
    Tweens::Kill("other");
    Tweens::MoveY(t, 5, 0.1f).SetId("chained");
  });
  Tween other = Tweens::MoveZ(t, 1, 1).SetId("other");
  // Tweens update in creation order, so the first one kills the third before its turn. It also
  // kills itself and adds a new tween during the same pass, which the pass must survive.
  engine.StepFrames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_FLOAT_EQ(t->position().z, 0);  // killed in the same pass before it played
  // Three frames are 0.05 s, less than the 0.1 s the chained tween needs, so it is still active.
  EXPECT_TRUE(Tweens::IsTweening("chained"));
  engine.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(t->position().y, 5);
}

TEST_F(TweenTest, CompleteFromInsideOnCompleteOfAnotherTween) {
  int done = 0;
  Tween second = Tweens::MoveY(t, 2, 5).OnComplete([&] { ++done; });
  // The second tween would need 5 s, so it can only end through this callback. Completing it twice
  // must count once, as the first call already ends it.
  Tweens::MoveX(t, 1, 0.1f).OnComplete([&] {
    second.Complete();
    second.Complete();
  });
  engine.StepSeconds(0.2f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(t->position().y, 2);
}

TEST_F(TweenTest, DelayedCallRunsOnceAndCanBeKilledById) {
  int fired = 0;
  Tweens::DelayedCall(0.5f, [&] { ++fired; });
  // Adding 100 makes a wrong result readable: 101 would mean that the killed timer fired as well.
  Tweens::DelayedCall(0.5f, [&] { fired += 100; }).SetId("timer");
  engine.StepSeconds(0.25f);
  Tweens::Kill("timer");
  engine.StepSeconds(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, LookAtFacesThePoint) {
  t->SetPosition({0, 0, 0});
  Tweens::LookAt(t, {5, 0, 0}, 0.5f);
  engine.StepSeconds(0.6f);
  // The forward vectors are unit length, so a dot product of 1 means they point the same way.
  EXPECT_NEAR(glm::dot(t->forward(), vec3(1, 0, 0)), 1, 1e-4f);
}

TEST_F(TweenTest, FastRotationTakesTheShortArcAndBeyond360SpinsTheAngles) {
  t->SetLocalEulerAngles({0, 0, 85});
  // From 85 to -85 the short way is 170 degrees through 0 and the long way 190 degrees through
  // 180. Half-way therefore has to be 0.
  Tweens::LocalRotate(t, {0, 0, -85}, 1).SetEase(Ease::Linear);
  engine.StepFrames(30);
  EXPECT_NEAR(math::DeltaAngle(t->localEulerAngles().z, 0), 0, 0.1f);  // through 0, not through 180

  GameObject* spinner = GameObject::Create("spinner");
  // 720 degrees is the same orientation as 0, so a short-arc rotation would not move at all. This
  // mode turns the angle itself, and a quarter of it points forward along -z.
  Tweens::LocalRotate(spinner->transform(), {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  engine.StepFrames(15);  // a quarter: 180 degrees
  EXPECT_NEAR(glm::dot(spinner->transform()->forward(), vec3(0, 0, -1)), 1, 1e-3f);
}

TEST_F(TweenTest, MissingTargetIsLoggedAndIgnored) {
  // Set up before the call, since the message is logged when the tween is requested.
  LogCapture logs;
  Tween tw = Tweens::Move(nullptr, vec3(1), 1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(logs.Contains("target is missing"));
  // A tween without a target still returns a handle, so chained calls on it must do nothing
  // instead of crashing.
  tw.SetId("x").Kill(true);
  engine.StepFrames(2);
}

}  // namespace
