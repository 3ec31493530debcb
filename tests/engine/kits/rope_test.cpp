// The rope wraps around what it is pulled against and follows the body it is tied to.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/kits/rope.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/line_renderer.h"

using namespace airside;

namespace {

// Pulls ropes against colliders and moves single particles, then reads the particle positions to
// see how the rope reacted. MakeRope lays a rope between two points and joins one end to a fixed
// anchor and the other to a body that the tests move. Particle count and slack are set before
// Build, which lays the particles out, while gravity may still change afterwards. The body moves a
// little in each step, so the rope meets a collider gradually. A second group of tests builds its
// own small ropes with numbers that are easy to check by hand.
class RopeTest : public ::testing::Test {
 protected:
  Rope* MakeRope(vec3 a, vec3 b) {
    GameObject* anchor = GameObject::Create("anchor");
    anchor->transform()->SetPosition(a);
    body = GameObject::Create("body")->transform();
    body->SetPosition(b);
    Rope* rope = GameObject::Create("rope")->AddComponent<Rope>();
    rope->particleCount = 40;
    // Without gravity only the moving body and the colliders shape the rope, so it stays in the y
    // = 0 plane.
    rope->gravity = vec3(0);
    rope->slack = 1.1f;
    rope->Build(a, b);
    // Both ends are attached after Build to objects that already stand at a and b, so nothing
    // jerks in the first step.
    rope->fixedEnd = anchor->transform();
    rope->Tie(body, vec3(0));
    return rope;
  }
  Engine engine;
  // Null until MakeRope has run; tests may move it only after that.
  Transform* body = nullptr;
};

TEST_F(RopeTest, PulledAroundAPostItLiesAgainstItWithoutSinkingIn) {
  GameObject* post = GameObject::Create("post");
  auto* cap = post->AddComponent<CapsuleCollider>();
  cap->radius = 0.5f;
  cap->height = 4;
  Rope* rope = MakeRope({-4, 0, -2}, {4, 0, -2});
  // The rope starts as a straight line at z = -2, so the post's axis is 2 away.
  EXPECT_NEAR(rope->ClosestParticle(vec3(0)).distance, 2.0f, 0.05f);

  // Drag the free end across so the rope's straight path would cut through the post.
  for (int i = 0; i < 120; ++i) {
    // Moves z from -2 to 2 in 120 steps of 1/30, small against the post's radius of 0.5. At the
    // end the straight line from (-4, -2) to (4, 2) in x and z runs right through the post's axis.
    body->SetPosition({4, 0, -2 + 4.0f * float(i + 1) / 120.0f});
    engine.Step(1 / 60.f);
  }
  // Half a second with the body at rest lets the rope settle before it is measured.
  engine.StepSeconds(0.5f);
  RopeParticleQuery q = rope->ClosestParticle(vec3(0));
  // The rope started 2 away, so this shows that it was really drawn in and the next check is not
  // met by a rope that never arrived.
  EXPECT_LT(q.distance, 1.0f);
  EXPECT_GE(q.distance, 0.5f);  // on the surface, not inside
  vec3 p = rope->GetParticlePosition(q.index);
  EXPECT_LT(p.z, 0.2f);  // it stayed on the side it came from: wrapped, not passed through
}

TEST_F(RopeTest, BoxesPushParticlesOutToo) {
  GameObject* crate = GameObject::Create("crate");
  crate->AddComponent<BoxCollider>()->size = vec3(1);
  crate->transform()->SetPosition({0, 0, -1});
  Rope* rope = MakeRope({-3, 0, -3}, {3, 0, -3});
  for (int i = 0; i < 90; ++i) {
    // The crate covers z from -1.5 to -0.5. Once the body has reached z = 1, the straight line
    // from (-3, -3) to (3, 1) passes x = 0 at z = -1, the centre of the crate.
    body->SetPosition({3, 0, -3 + 4.0f * float(i + 1) / 90.0f});
    engine.Step(1 / 60.f);
  }
  for (int i = 0; i < rope->count(); ++i) {
    vec3 p = rope->GetParticlePosition(i) - vec3(0, 0, -1);
    // Taken relative to the crate's centre, a particle is inside only if all three axes are under
    // half the size. The strict comparison lets particles lie on a face. This simple test holds
    // because the crate is not rotated.
    bool inside = std::abs(p.x) < 0.5f && std::abs(p.y) < 0.5f && std::abs(p.z) < 0.5f;
    EXPECT_FALSE(inside) << "particle " << i;
  }
}

TEST_F(RopeTest, TiedEndFollowsItsBodyAndCanBeRetied) {
  Rope* rope = MakeRope({0, 0, 0}, {2, 0, 0});
  body->SetPosition({2, 1, 0});
  engine.StepFrames(3);
  // The tied end is the last particle, the fixed one the first.
  vec3 end = rope->GetParticlePosition(rope->count() - 1);
  EXPECT_NEAR(glm::length(end - vec3(2, 1, 0)), 0.0f, 1e-4f);

  Transform* other = GameObject::Create("finish")->transform();
  other->SetPosition({-1, 0, 1});
  // A second Tie replaces the first. The offset is added to the new body's position: (-1, 0, 1)
  // plus (0, 0.5, 0) gives the (-1, 0.5, 1) expected below.
  rope->Tie(other, vec3(0, 0.5f, 0));
  engine.StepFrames(2);
  end = rope->GetParticlePosition(rope->count() - 1);
  EXPECT_NEAR(glm::length(end - vec3(-1, 0.5f, 1)), 0.0f, 1e-4f);
}

TEST_F(RopeTest, MassMultiplierZeroPinsAParticle) {
  Rope* rope = MakeRope({0, 0, 0}, {4, 0, 0});
  rope->gravity = vec3(0, -9.81f, 0);
  rope->SetParticlePosition(20, {2, 1, 0});
  rope->SetMassMultiplier(20, 0);
  engine.StepSeconds(1);
  // Compared exactly, because a pinned particle must not move at all, not even by rounding.
  EXPECT_EQ(rope->GetParticlePosition(20), vec3(2, 1, 0));
  EXPECT_LT(rope->GetParticlePosition(10).y, 1.0f);
  EXPECT_FLOAT_EQ(rope->GetMassMultiplier(20), 0);
}

}  // namespace

namespace {

class RopeQueryTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(RopeQueryTest, ClosestParticleGivesItsIndexAndDistance) {
  Rope* rope = GameObject::Create("rope")->AddComponent<Rope>();
  // Eleven particles leave ten gaps over ten units, so a particle's index equals its x.
  rope->particleCount = 11;
  rope->Build({0, 0, 0}, {10, 0, 0});  // one particle per unit
  struct Case { vec3 point; int index; float distance; };
  // The second point lies between particles: from x = 3 it is 0.2 along and 2 up, so sqrt(0.04 +
  // 4). The third and fourth lie beyond the ends and must give the end particles, 10 and 0.
  for (Case c : {Case{{0, 0, 0}, 0, 0}, Case{{3.2f, 2, 0}, 3, std::sqrt(0.04f + 4)}, Case{{12, 0, 0}, 10, 2},
                 Case{{-1, 0, 1}, 0, std::sqrt(2.f)}}) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    RopeParticleQuery q = rope->ClosestParticle(c.point);
    EXPECT_EQ(q.index, c.index);
    EXPECT_NEAR(q.distance, c.distance, 1e-4f);
  }
  GameObject::Create("unbuilt")->AddComponent<Rope>();
  Rope* empty = GameObject::Find("unbuilt")->GetComponent<Rope>();
  // Callers have to check for -1 before they use the index to read a position.
  EXPECT_EQ(empty->ClosestParticle(vec3(0)).index, -1) << "a rope not built yet has no particle";
}

TEST_F(RopeQueryTest, AHeavierParticleIsMovedLessByTheRopePullingOnIt) {
  // The free end is pulled far out; the middle particle follows it less the heavier it is.
  float moved[2];
  for (float mass : {1.f, 8.f}) {
    Rope* rope = GameObject::Create("rope")->AddComponent<Rope>();
    rope->particleCount = 3;
    rope->gravity = vec3(0);
    rope->damping = 1;  // no carried motion: only the constraints move the particles
    // A single pass keeps the effect of the mass visible; further passes would pull the heavy
    // particle again.
    rope->iterations = 1;
    rope->Build({0, 0, 0}, {2, 0, 0});
    // Pins the first end, so the middle particle is held back on one side while it is pulled from
    // the other.
    rope->SetMassMultiplier(0, 0);
    rope->SetMassMultiplier(1, mass);
    EXPECT_FLOAT_EQ(rope->GetMassMultiplier(1), mass);
    // Stretches the second gap from 1 to 5 units, which gives the constraint something to correct.
    rope->SetParticlePosition(2, {6, 0, 0});
    rope->Simulate(1 / 50.f);
    // The comparison serves as the index: mass 1 writes to slot 0 and mass 8 to slot 1. The middle
    // particle starts at x = 1, so that is taken off.
    moved[mass > 1] = rope->GetParticlePosition(1).x - 1;
    EXPECT_EQ(rope->GetParticlePosition(0), vec3(0)) << "a multiplier of 0 pins";
    GameObject::DestroyImmediate(rope->gameObject());
  }
  EXPECT_GT(moved[0], 0);
  EXPECT_LT(moved[1], moved[0] * 0.5f);
}

TEST_F(RopeQueryTest, MaterialColourRecoloursTheDrawnLine) {
  Rope* rope = GameObject::Create("rope")->AddComponent<Rope>();
  rope->Build({0, 0, 0}, {1, 0, 0});
  auto* line = rope->gameObject()->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  rope->SetMaterialColor(Color::FromHex(0x3DA5F5));
  EXPECT_EQ(rope->materialColor(), Color::FromHex(0x3DA5F5));
  // No frame is stepped in between, so the colour must reach the line at once, and at both ends or
  // it would show a gradient.
  EXPECT_EQ(line->startColor, Color::FromHex(0x3DA5F5));
  EXPECT_EQ(line->endColor, Color::FromHex(0x3DA5F5));
}

}  // namespace
