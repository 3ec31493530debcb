// Colliders whose object is scaled frame by frame, as a tween scales it: they are hit, touch and hold up
// bodies at the size they have now, growing and shrinking back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "physics_test_scene.h"

using namespace airside;
using namespace airside::test;

namespace {

constexpr int kProbeLayer = 4;
constexpr float kProbeX = -1.5f, kProbeRadius = 0.2f;

struct ScaledShape {
  const char* name;
  std::function<Collider*(GameObject*)> add;
  float reach;  // how far the shape reaches towards -x per unit of uniform scale
};

std::ostream& operator<<(std::ostream& os, const ScaledShape& s) { return os << s.name; }

Collider* AddCapsule(GameObject* go, int direction) {
  auto* c = go->AddComponent<CapsuleCollider>();
  c->direction = direction;
  return c;
}

const ScaledShape kShapes[] = {
    {"OffCentreBox",
     [](GameObject* go) -> Collider* {
       auto* b = go->AddComponent<BoxCollider>();
       b->center = {0.25f, 0, 0};  // the centre scales too: the near face is at -0.25 per unit of scale
       return b;
     },
     0.25f},
    {"Sphere", [](GameObject* go) -> Collider* { return go->AddComponent<SphereCollider>(); }, 0.5f},
    {"CapsuleAcross", [](GameObject* go) { return AddCapsule(go, 1); }, 0.5f},
    {"CapsuleAlong", [](GameObject* go) { return AddCapsule(go, 0); }, 1.0f},
};

struct ScaledColliderTest : ::testing::TestWithParam<ScaledShape> {
  Engine engine;
};

// Grows a trigger towards a static probe and shrinks it back a little each step: the ray finds its surface
// where the scale puts it every step, and the probe enters once the surface reaches it and leaves once it
// has drawn back.
TEST_P(ScaledColliderTest, TriggerTouchesAndIsHitAtItsSizeOfTheStep) {
  const ScaledShape& shape = GetParam();
  GameObject* go = GameObject::Create("grower");
  Collider* c = shape.add(go);
  c->isTrigger = true;
  auto* log = go->AddComponent<ContactLog>();
  MakeSphere("probe", {kProbeX, 0, 0}, kProbeRadius)->gameObject()->SetLayer(kProbeLayer);

  const float step = 0.1f, top = 6.0f;
  const float touching = (-kProbeX - kProbeRadius) / shape.reach;  // the scale at which the surface meets it
  float enteredAt = -1, leftAt = -1;
  auto at = [&](float s) {
    go->transform()->SetLocalScale(vec3(s));
    size_t before = log->events.size();
    engine.Step(Time::fixedDeltaTime());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{-10, 0, 0}, {1, 0, 0}}, hit, kInfinity, 1u, QueryTriggerInteraction::Collide))
        << "scale " << s;
    EXPECT_NEAR(hit.point.x, -shape.reach * s, 0.01f * s) << "scale " << s;  // rays meet curves to 0.3 %
    for (size_t i = before; i < log->events.size(); ++i) {
      if (log->events[i] == "enter:probe") enteredAt = s;
      if (log->events[i] == "exit:probe") leftAt = s;
    }
  };
  for (float s = 1; s <= top; s += step) at(s);
  for (float s = top; s >= 1; s -= step) at(s);

  EXPECT_EQ(log->Count("enter:probe"), 1);
  EXPECT_EQ(log->Count("exit:probe"), 1);
  EXPECT_NEAR(enteredAt, touching, step + 0.05f);
  EXPECT_NEAR(leftAt, touching, step + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledColliderTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball dropped on a box that was grown, then one dropped on it shrunk back, each rests on the top it has.
TEST(ScaledSolidTest, BodiesRestOnTheBoxAtItsCurrentSize) {
  Engine engine;
  BoxCollider* box = MakeBox("floor", {0, 0, 0});
  auto scaleTo = [&](int i) {
    box->transform()->SetLocalScale(vec3(1 + 0.15f * float(i), 1 + 0.05f * float(i), 1 + 0.15f * float(i)));
    engine.Step(Time::fixedDeltaTime());
  };
  auto drop = [&] {
    GameObject* ball = MakeSphere("ball", {0, 6, 0}, 0.5f)->gameObject();
    ball->AddComponent<Rigidbody>();
    engine.StepSeconds(2.5f, Time::fixedDeltaTime());
    float y = ball->transform()->position().y;
    GameObject::Destroy(ball);
    engine.Step(Time::fixedDeltaTime());
    return y;
  };
  for (int i = 1; i <= 20; ++i) scaleTo(i);
  EXPECT_NEAR(drop(), 1.0f + 0.5f, 0.05f) << "the grown box is 2 tall";
  for (int i = 19; i >= 0; --i) scaleTo(i);
  EXPECT_NEAR(drop(), 0.5f + 0.5f, 0.05f) << "shrunk back, it is 1 tall";
}

}  // namespace
