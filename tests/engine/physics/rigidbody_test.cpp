// Rigid bodies: gravity, kinematic bodies, forces, explosions, constraints, drag, sleep, offset shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "physics_test_scene.h"

using namespace airside;
using namespace airside::test;

namespace {

// Steps small scenes and compares positions, velocities and sleep with values worked out by hand.
// Most bodies come from MakeBody, a ball of radius 0.5 with its angular drag cleared so that spin
// is not damped; gravity can be left out so that the effect under test is the one thing moving it.
// The tests set properties and pushes on the component, step the engine, usually by 0.02 s, and
// then read the pose and velocity back. Each scene creates its Engine before its first object.
Rigidbody* MakeBody(const std::string& name, vec3 pos, float mass = 1, bool gravity = true) {
  auto* s = MakeSphere(name, pos, 0.5f);
  auto* rb = s->gameObject()->AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->useGravity = gravity;
  rb->angularDrag = 0;
  return rb;
}

TEST(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBack) {
  Engine engine;
  Rigidbody* rb = MakeBody("ball", {0, 0, 0});
  engine.StepSeconds(1.0f, 0.02f);
  // The exact fall is 4.905, but stepping lands slightly off it. Updating velocity before position
  // over 50 steps, for example, gives 9.81 * 0.02 * 0.02 * 1275 = 5.00, which the tolerance takes
  // in.
  EXPECT_NEAR(rb->transform()->position().y, -0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.1f);
}

TEST(RigidbodyTest, KinematicAndGravityFreeBodiesStayPut) {
  Engine engine;
  Rigidbody* kinematic = MakeBody("k", {0, 0, 0});
  // Gravity stays on for this body, so being kinematic is what holds it up.
  kinematic->isKinematic = true;
  Rigidbody* floating = MakeBody("f", {5, 0, 0}, 1, false);
  engine.StepSeconds(1.0f, 0.02f);
  EXPECT_EQ(kinematic->transform()->position(), vec3(0));
  EXPECT_NEAR(glm::length(floating->transform()->position() - vec3(5, 0, 0)), 0.0f, 1e-4f);

  kinematic->MovePosition({0, 3, 0});
  engine.Step(0.02f);
  EXPECT_EQ(kinematic->transform()->position(), vec3(0, 3, 0));
  kinematic->isKinematic = false;  // now it falls
  engine.StepSeconds(0.5f, 0.02f);
  // Half a second of fall is about 1.2 units, from 3 down to about 1.8.
  EXPECT_LT(kinematic->transform()->position().y, 2.0f);
}

TEST(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  // The pushes are picked so that each case ends at 1 m/s: 2 / 2 for the impulse, 1 taken as it
  // is, 100 / 2 * 0.02 for the force and 50 * 0.02 for the acceleration, whatever its mass.
  struct Case { ForceMode mode; vec3 push; float mass; float expectedVx; };
  const Case cases[] = {
      {ForceMode::Impulse, {2, 0, 0}, 2, 1},         // N*s / kg
      {ForceMode::VelocityChange, {1, 0, 0}, 5, 1},  // mass does not matter
      {ForceMode::Force, {100, 0, 0}, 2, 1},         // over one 0.02 s step
      {ForceMode::Acceleration, {50, 0, 0}, 7, 1},
  };
  for (const Case& c : cases) {
    Engine engine;
    Rigidbody* rb = MakeBody("b", {0, 0, 0}, c.mass, false);
    rb->AddForce(c.push, c.mode);
    engine.Step(0.02f);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-3f) << int(c.mode);
    engine.Step(0.02f);  // forces do not carry over to the next step
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-3f) << int(c.mode);
  }
}

TEST(RigidbodyTest, RelativeForceAndTorqueUseTheBodysAxes) {
  Engine engine;
  Rigidbody* rb = MakeBody("b", {0, 0, 0}, 1, false);
  // Turned before the first step, so the relative calls must use the rotation set here and not the
  // one the body was created with.
  rb->transform()->SetEulerAngles({0, 90, 0});  // local forward is world +X
  rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  rb->AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
  engine.Step(0.02f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().x, 2.0f, 1e-3f);
}

TEST(RigidbodyTest, ExplosionPushesAwayFromItsCentreAndFadesWithDistance) {
  Engine engine;
  Rigidbody* left = MakeBody("left", {-2, 0, 0}, 1, false);
  Rigidbody* right = MakeBody("right", {4, 0, 0}, 1, false);
  Rigidbody* outside = MakeBody("outside", {0, 0, 20}, 1, false);
  // The arguments after the force are the centre, the radius and the upward modifier. With radius
  // 10, the body 4 away gets 10 * (1 - 4/10) = 6, and the one 20 away lies outside and gets
  // nothing.
  for (Rigidbody* rb : {left, right, outside}) rb->AddExplosionForce(10, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  engine.Step(0.02f);
  EXPECT_LT(left->velocity().x, 0);
  EXPECT_GT(right->velocity().x, 0);
  EXPECT_GT(-left->velocity().x, right->velocity().x);  // nearer: stronger
  EXPECT_NEAR(left->velocity().x, -8.0f, 1e-2f);        // 10 * (1 - 2/10)
  EXPECT_EQ(outside->velocity(), vec3(0));

  Rigidbody* lifted = MakeBody("lifted", {3, 0, 0}, 1, false);
  // An upward modifier of 3 acts as if the blast came from 3 units lower. From (0, -3, 0) to (3,
  // 0, 0) the push has equal x and y parts, hence the comparison below.
  lifted->AddExplosionForce(10, {0, 0, 0}, 10, 3, ForceMode::Impulse);
  engine.Step(0.02f);
  EXPECT_GT(lifted->velocity().y, 0);  // the upward modifier lifts
  EXPECT_NEAR(lifted->velocity().x, lifted->velocity().y, 1e-2f);
}

TEST(RigidbodyTest, ConstraintsDragAndSleep) {
  Engine engine;
  Rigidbody* frozen = MakeBody("frozen", {0, 0, 0});
  // Gravity is on, so the frozen y must hold against it, and the torque must leave no spin. x
  // stays free and covers 1 m/s * 1 s = 1.
  frozen->constraints = kFreezePositionY | kFreezeRotation;
  frozen->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  frozen->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Rigidbody* dragged = MakeBody("dragged", {0, 10, 0}, 1, false);
  dragged->drag = 2;
  dragged->SetVelocity({4, 0, 0});
  engine.StepSeconds(1.0f, 0.02f);
  EXPECT_NEAR(frozen->transform()->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(frozen->transform()->position().x, 1.0f, 0.05f);
  EXPECT_NEAR(glm::length(frozen->angularVelocity()), 0.0f, 1e-4f);
  EXPECT_LT(dragged->velocity().x, 1.0f);  // 4 / (1 + 2 * 0.02)^50 = 0.56
  EXPECT_GT(dragged->velocity().x, 0.3f);

  Rigidbody* sleeper = MakeBody("sleeper", {0, 20, 0});
  // Put to sleep in mid-air with gravity on: it must hang there until woken, then drop about 1.2
  // in half a second.
  sleeper->Sleep();
  engine.StepSeconds(0.5f, 0.02f);
  EXPECT_TRUE(sleeper->IsSleeping());
  EXPECT_NEAR(sleeper->transform()->position().y, 20.0f, 1e-4f);
  sleeper->WakeUp();
  engine.StepSeconds(0.5f, 0.02f);
  EXPECT_FALSE(sleeper->IsSleeping());
  EXPECT_LT(sleeper->transform()->position().y, 19.5f);
}

TEST(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
  Engine engine;
  Rigidbody* rb = MakeBody("b", {0, 0, 0}, 1, false);
  rb->SetVelocity({1, 0, 0});
  engine.Step(0.02f);
  // The jump must not be read as motion: 50 units in one step would be 2500 m/s, yet the velocity
  // stays at 1.
  rb->transform()->SetPosition({0, 50, 0});
  engine.Step(0.02f);
  EXPECT_NEAR(rb->transform()->position().y, 50.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST(RigidbodyTest, ABodyWithOneOffsetColliderRestsAndIsHitWhereItsShapeIs) {
  // A quarter turn round z takes the offset (0.5, 0, 0) to (0, 0.5, 0), so in both cases the shape
  // ends up half a unit above the object's origin.
  struct Case { const char* name; vec3 center; float angleZ; vec3 shapeAt; };
  // A box whose centre sits half a unit off the object's origin, upright and turned a quarter round z.
  const Case cases[] = {
      {"upright", {0, 0.5f, 0}, 0, {0, 0.5f, 0}},
      {"turned", {0.5f, 0, 0}, 90, {0, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    MakeBox("ground", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider* box = MakeBox("crate", {0, 3, 0});
    box->center = c.center;
    box->transform()->SetRotation(glm::angleAxis(glm::radians(c.angleZ), vec3(0, 0, 1)));
    Rigidbody* rb = box->gameObject()->AddComponent<Rigidbody>();
    engine.StepSeconds(2.0f, 0.02f);
    Transform* t = box->transform();
    // The offset is in the object's own axes and has to be rotated before it is added to the
    // position.
    vec3 shapeCentre = t->position() + t->rotation() * c.center;
    EXPECT_NEAR(shapeCentre.y, 0.5f, 0.05f) << "the box rests on the ground";
    EXPECT_NEAR(t->position().x, c.shapeAt.x - (t->rotation() * c.center).x, 0.05f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{shapeCentre + vec3(0, 5, 0), {0, -1, 0}}, hit, 20));
    EXPECT_EQ(hit.collider.Get(), box);
    EXPECT_EQ(hit.rigidbody.Get(), rb);
    // The unit box rests with its centre at 0.5 and its top at 1. A shape left at the object's
    // origin, near y = 0, would be hit at about 0.5 instead.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
  }
}

TEST(RigidbodyTest, BodiesRestingOnAStaticSolidSleepAndAreCarriedWhenItMoves) {
  Engine engine;
  BoxCollider* lift = MakeBox("lift", {0, -0.5f, 0}, {4, 1, 4});
  Rigidbody* ball = MakeBody("ball", {0, 0.6f, 0});
  // The lift's top is at y = 0, so the ball settles with its centre at 0.5 and has time to fall
  // asleep.
  engine.StepSeconds(4.0f, 0.02f);
  EXPECT_TRUE(ball->IsSleeping()) << "a resting body may sleep on a collider that never moved";
  for (int i = 0; i < 60; ++i) {
    // The lift has no Rigidbody, so moving its transform must itself wake the ball, or the ball
    // would stay behind. 60 moves of 0.02 take it from 0.5 to 1.7.
    lift->transform()->Translate({0, 0.02f, 0}, true);  // as a tween moves it, a frame at a time
    engine.Step(0.02f);
  }
  EXPECT_FALSE(ball->IsSleeping());
  EXPECT_NEAR(ball->transform()->position().y, 1.7f, 0.1f) << "the lift rose 1.2 and carried the ball";
}

TEST(RigidbodyTest, ChangedDragTakesEffectAtTheNextStep) {
  Engine engine;
  Rigidbody* rb = MakeBody("b", {0, 0, 0}, 1, false);
  rb->SetVelocity({4, 0, 0});
  engine.StepSeconds(0.2f, 0.02f);
  EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3f);
  rb->drag = 2;
  engine.StepSeconds(1.0f, 0.02f);
  // Each step divides the speed by 1 + 2 * 0.02 = 1.04, so 50 steps leave about 0.56.
  EXPECT_NEAR(rb->velocity().x, 4.0f / std::pow(1.04f, 50.0f), 0.05f);
  // Going back to zero is a change too: the speed must hold from here on.
  rb->drag = 0;
  float v = rb->velocity().x;
  engine.StepSeconds(0.2f, 0.02f);
  EXPECT_NEAR(rb->velocity().x, v, 1e-3f);
}

TEST(RigidbodyTest, DynamicBodiesCollideAndPush) {
  Engine engine;
  Rigidbody* a = MakeBody("a", {-3, 0, 0}, 1, false);
  Rigidbody* b = MakeBody("b", {0, 0, 0}, 1, false);
  auto* log = b->gameObject()->AddComponent<ContactLog>();
  a->SetVelocity({5, 0, 0});
  // The gap between the surfaces is 3 - 0.5 - 0.5 = 2, which takes 0.4 s at speed 5, so the impact
  // falls well inside this second.
  engine.StepSeconds(1.0f, 0.02f);
  EXPECT_EQ(log->Count("hit:a"), 1);
  EXPECT_GT(b->velocity().x, 1.0f);
  // A listener's record names the other body, here a as seen from b.
  EXPECT_EQ(log->collisions.front().rigidbody.Get(), a);
  EXPECT_EQ(engine.System<PhysicsWorld>().dynamicBodyCount(), 2);
}

}  // namespace
