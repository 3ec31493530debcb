// Trigger and collision callbacks: enter / stay / exit on both sides, and silence on disable or destroy.
#include <gtest/gtest.h>

#include "engine/flow/routine.h"
#include "engine/physics/physics_world.h"
#include "physics_test_scene.h"

using namespace airside;
using namespace airside::test;

namespace {

// Slides its object along x at a fixed speed each frame, the way game code and tweens move things.
struct Slider : Component {
  // In units per second: Update scales it by the frame time, so a frame of 1/60 s moves the object
  // by 0.1.
  float speed = 6;
  void Update() override { transform()->Translate({speed * Time::deltaTime(), 0, 0}, true); }
};

struct TriggerTest : ::testing::Test {
  Engine engine;
  ContactLog* zoneLog = nullptr;
  ContactLog* moverLog = nullptr;
  BoxCollider* zone = nullptr;
  SphereCollider* mover = nullptr;
  void SetUp() override {
    // The zone is a trigger spanning -1 to 1 on each axis, and the solid mover starts at its
    // centre, so they overlap from the first step unless a test moves one of them first. Neither
    // has a Rigidbody.
    zone = MakeBox("zone", {0, 0, 0}, vec3(2), true);
    zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    mover = MakeSphere("mover", {0, 0, 0}, 0.5f);
    moverLog = mover->gameObject()->AddComponent<ContactLog>();
  }
  // Adds a half before truncating, because the float quotient can land just under a whole number.
  // With a fixed step of 0.02 s, 0.2 s would give 10 and not 9.
  int PhysicsSteps(float seconds) { return int(seconds / Time::fixedDeltaTime() + 0.5f); }
};

TEST_F(TriggerTest, EnterThenStayEachStepOnBothSides) {
  engine.Step(0.02f);
  // The whole list is compared, so the step that reports the enter must not report a stay as well;
  // stays begin with the next step.
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:mover"}));
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter:zone"}));
  engine.StepSeconds(0.2f, 0.02f);
  EXPECT_EQ(zoneLog->Count("stay:mover"), PhysicsSteps(0.2f));
  EXPECT_EQ(moverLog->Count("stay:zone"), PhysicsSteps(0.2f));
  EXPECT_EQ(zoneLog->Count("exit:mover"), 0);
}

TEST_F(TriggerTest, ObjectMovedByCodeEntersAndLeavesStaticTrigger) {
  mover->transform()->SetPosition({-4, 0, 0});
  mover->gameObject()->AddComponent<Slider>();
  // The mover's edge starts at -3.5 and the zone's face is at -1. Those 2.5 units take about 0.42
  // s at speed 6, so nothing may be heard yet.
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(zoneLog->events.empty());
  engine.StepSeconds(1.3f);  // passes through the zone and out the other side
  EXPECT_EQ(zoneLog->Count("enter:mover"), 1);
  EXPECT_EQ(zoneLog->Count("exit:mover"), 1);
  EXPECT_EQ(moverLog->Count("enter:zone"), 1);
  EXPECT_EQ(moverLog->Count("exit:zone"), 1);
  // The two overlap while the mover's centre goes from -1.5 to 1.5, about half a second.
  EXPECT_GT(zoneLog->Count("stay:mover"), 5);
  EXPECT_EQ(zoneLog->events.front(), "enter:mover");
  EXPECT_EQ(zoneLog->events.back(), "exit:mover");
}

TEST_F(TriggerTest, TriggerMovedByARoutineFindsAStaticSolid) {
  struct Mover : Component {
    Routine Slide() {
      for (int i = 0; i < 40; ++i) {
        transform()->Translate({0.25f, 0, 0}, true);
        // Suspends until the next frame, so the loop makes one move of 0.25 per frame.
        co_await NextFrame{};
      }
    }
  };
  zone->transform()->SetPosition({-6, 0, 0});
  auto* m = zone->gameObject()->AddComponent<Mover>();
  m->StartCoroutine(m->Slide());
  // After 12 moves the zone is at x = -3. It touches the mover from -1.5, 18 moves in, and is
  // clear of it past 1.5, after 30, so the next run covers both enter and exit.
  engine.StepFrames(12);
  EXPECT_TRUE(zoneLog->events.empty());
  engine.StepFrames(30);
  EXPECT_EQ(zoneLog->Count("enter:mover"), 1);
  EXPECT_EQ(moverLog->Count("enter:zone"), 1);
  EXPECT_EQ(zoneLog->Count("exit:mover"), 1);
}

TEST_F(TriggerTest, TwoTriggersSeeEachOther) {
  // Now both sides are triggers, and each must still hear the other.
  mover->isTrigger = true;
  engine.Step(0.02f);
  EXPECT_EQ(zoneLog->Count("enter:mover"), 1);
  EXPECT_EQ(moverLog->Count("enter:zone"), 1);
}

TEST_F(TriggerTest, DisablingEitherSideSendsNoExitAndReenablingEntersAfresh) {
  engine.StepSeconds(0.1f, 0.02f);
  // Ends the touch without a word to either side. The engine must also forget the pair, or
  // enabling the mover again would not count as a new enter.
  mover->SetEnabled(false);
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_EQ(zoneLog->Count("exit:mover"), 0);
  EXPECT_EQ(moverLog->Count("exit:zone"), 0);
  mover->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(zoneLog->Count("enter:mover"), 2);
  mover->SetEnabled(false);  // off and on again between two steps still counts as a new touch
  mover->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(zoneLog->Count("enter:mover"), 3);

  zone->gameObject()->SetActive(false);
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_EQ(zoneLog->Count("exit:mover"), 0);
  EXPECT_EQ(moverLog->Count("exit:zone"), 0);
  // Still the three enters from before: switching the zone off adds neither an enter nor an exit.
  EXPECT_EQ(moverLog->Count("enter:zone"), 3);
}

TEST_F(TriggerTest, DestroyingAnObjectSendsNoExitToTheOtherSide) {
  // Lets the touch begin first, so that there is a pair to drop when the mover is destroyed.
  engine.Step(0.02f);
  GameObject::Destroy(mover->gameObject());
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_EQ(zoneLog->Count("exit:mover"), 0);
  // The pair itself has to be gone, not merely silent.
  EXPECT_EQ(engine.System<PhysicsWorld>().contactPairCount(), 0);
}

TEST_F(TriggerTest, CallbackThatDisablesTheOtherSideStopsFurtherEvents) {
  struct Closer : Component {
    // Runs while the step's events are still being handed out, so whether a side is enabled has to
    // be looked at when its own turn comes.
    void OnTriggerEnter(Collider* other) override { other->SetEnabled(false); }
  };
  zone->gameObject()->AddComponent<Closer>();
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_EQ(zoneLog->Count("enter:mover"), 1);
  EXPECT_EQ(moverLog->Count("enter:zone"), 0);  // switched off before its turn came
  EXPECT_EQ(zoneLog->Count("stay:mover"), 0);
}

TEST_F(TriggerTest, SolidsWithoutRigidBodiesDoNotCollide) {
  // Takes the mover out of the zone, leaving the two boxes below as the pair under test.
  mover->transform()->SetPosition({0, 5, 0});
  auto* a = MakeBox("a", {10, 0, 0}, vec3(2));
  auto* la = a->gameObject()->AddComponent<ContactLog>();
  // Spans x 9.5 to 11.5 against 9 to 11 for the other box: a deep overlap, yet two solids without
  // a body report nothing.
  MakeBox("b", {10.5f, 0, 0}, vec3(2));
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_TRUE(la->events.empty());
}

// A sphere and a turned box, either of them the trigger, overlap exactly where their shapes do: the sphere's
// centre deep inside, near a face, near an edge (the box has sharp edges), or just clear of them.
TEST(TriggerShapeTest, SphereAndTurnedBoxOverlapWhereTheirShapesDo) {
  // The position is the sphere's centre in the box's own axes, where the box reaches 2, 1 and 1
  // from its centre. At (2.4, 1.4, 0) the sphere is 0.4 outside on two axes, and sqrt(0.4 * 0.4 +
  // 0.4 * 0.4) = 0.57 exceeds its radius of 0.5; a test of each axis by itself would wrongly find
  // an overlap.
  struct Case { const char* where; vec3 local; bool overlaps; };
  const Case cases[] = {
      {"deep inside", {0.3f, 0.2f, 0}, true},
      {"inside a face", {2.4f, 0, 0}, true},
      {"clear of a face", {2.6f, 0, 0}, false},
      {"inside an edge", {2.3f, 1.3f, 0}, true},   // 0.42 from the edge
      {"clear of an edge", {2.4f, 1.4f, 0}, false},  // 0.57 from the edge
      {"under the bottom", {0, -1.45f, 0.5f}, true},
  };
  // The tilted axis turns all of the box's axes away from the world's, so a check against
  // world-aligned bounds would not do.
  const quat turn = glm::angleAxis(glm::radians(30.0f), glm::normalize(vec3(0, 1, 0.3f)));
  for (bool sphereIsTrigger : {false, true})
    for (const Case& c : cases) {
      Engine engine;
      BoxCollider* box = MakeBox("box", {1, 2, 3}, {4, 2, 2}, !sphereIsTrigger);
      box->transform()->SetRotation(turn);
      auto* log = box->gameObject()->AddComponent<ContactLog>();
      // Rotating the local offset and adding the box's centre keeps the sphere at the same place
      // relative to the turned box.
      MakeSphere("ball", vec3(1, 2, 3) + turn * c.local, 0.5f, sphereIsTrigger);
      engine.Step(0.02f);
      EXPECT_EQ(log->Count("enter:ball"), c.overlaps ? 1 : 0)
          << c.where << (sphereIsTrigger ? ", the sphere the trigger" : ", the box the trigger");
    }
}

TEST(CollisionTest, FallingBodyHitsGroundThenRestsThenLeaves) {
  Engine engine;
  auto* ground = MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  auto* ball = MakeSphere("ball", {0, 2, 0}, 0.5f);
  auto* rb = ball->gameObject()->AddComponent<Rigidbody>();
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  engine.StepSeconds(1.5f, 0.02f);
  // Must hold before going on, since the code below takes the first recorded collision of each
  // log.
  ASSERT_EQ(ballLog->Count("hit:ground"), 1);
  EXPECT_EQ(groundLog->Count("hit:ball"), 1);
  const Collision& c = ballLog->collisions.front();
  EXPECT_EQ(c.collider.Get(), ground);
  EXPECT_FALSE(c.rigidbody);
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-2f);  // from the ground towards the ball
  // Falling 1.5 units to the ground gives about sqrt(2 * 9.81 * 1.5) = 5.4 m/s at impact, well
  // above the bound.
  EXPECT_GT(c.relativeVelocity.y, 3.0f);                // the ground comes up at the ball
  EXPECT_EQ(groundLog->collisions.front().rigidbody.Get(), rb);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  EXPECT_GT(ballLog->Count("touch:ground"), 10);
  EXPECT_EQ(ballLog->Count("part:ground"), 0);

  // Lifts the resting ball well clear. In 0.1 s it falls only about 0.05, so it cannot land again
  // before the parting is counted.
  ball->transform()->SetPosition({0, 5, 0});
  engine.StepSeconds(0.1f, 0.02f);
  EXPECT_EQ(ballLog->Count("part:ground"), 1);
  EXPECT_EQ(groundLog->Count("part:ball"), 1);
}

TEST(CollisionTest, ContactsAreKeptOnlyForObjectsThatListen) {
  Engine engine;
  auto* ground = MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10});
  auto* ball = MakeSphere("ball", {0, 1, 0}, 0.5f);
  ball->gameObject()->AddComponent<Rigidbody>();
  // The ball drops half a unit in about 0.3 s and is in contact for the rest of this second.
  engine.StepSeconds(1.0f, 0.02f);
  EXPECT_EQ(engine.System<PhysicsWorld>().contactPairCount(), 0) << "nobody listens to this touch";
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  engine.StepSeconds(0.1f, 0.02f);
  ASSERT_FALSE(groundLog->events.empty());
  EXPECT_EQ(groundLog->events.front(), "hit:ball") << "a listener added during a touch hears it begin";
  // 0.1 s is five steps of 0.02 s: the first reports the hit and the other four a touch each.
  EXPECT_EQ(groundLog->Count("touch:ball"), 4);
  EXPECT_EQ(engine.System<PhysicsWorld>().contactPairCount(), 1);
}

}  // namespace
