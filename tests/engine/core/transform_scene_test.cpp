// Transforms, re-parenting and scenes.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace airside;

namespace {

// Checks transform maths, scene loading, random ranges and engine time, each on an engine made for
// that test. This helper compares two vectors axis by axis with a small tolerance, because
// rotations through quaternions do not give back exact numbers. The transform tests compare poses
// before and after turning or changing parents. The later tests need no fixture: they register
// scenes, seed the generator or step frames themselves.
void ExpectNear(vec3 a, vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
  Engine engine;
  Transform* t = GameObject::Create("t")->transform();
  struct Case { vec3 set, expect; };
  // Angles are brought into the range from 0 up to 360 when read: -90 comes back as 270, -45 as
  // 315 and 370 as 10.
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{-90, 0, 0}, {270, 0, 0}}, Case{{10, 200, 30}, {10, 200, 30}},
                        Case{{0, -45, 0}, {0, 315, 0}}, Case{{0, 0, 370}, {0, 0, 10}}}) {
    t->SetEulerAngles(c.set);
    ExpectNear(t->eulerAngles(), c.expect);
  }
}

TEST(TransformTest, DirectionsFollowRotation) {
  Engine engine;
  Transform* t = GameObject::Create("t")->transform();
  t->SetEulerAngles({0, 90, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  // A yaw of 90 degrees turns +z into +x and, with the same turn, +x into -z.
  ExpectNear(t->right(), {0, 0, -1});
  t->SetEulerAngles({90, 0, 0});  // pitch down
  ExpectNear(t->forward(), {0, -1, 0});
  t->SetPosition({0, 0, 0});
  t->LookAt(vec3(0, 0, 10));
  ExpectNear(t->forward(), {0, 0, 1});
  t->LookAt(vec3(-5, 0, 0));
  ExpectNear(t->forward(), {-1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsWorldOrLocalPose) {
  Engine engine;
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale(vec3(2));

  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({1, 2, 3});
  a->SetParent(parent, true);
  ExpectNear(a->position(), {1, 2, 3});
  // Keeping the world pose under a parent scaled by 2 means the local scale has to become 0.5, so
  // the overall scale still reads 1.
  ExpectNear(a->lossyScale(), {1, 1, 1});

  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({1, 0, 0});
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {1, 0, 0});
  // Worked through: {1, 0, 0} scaled by 2 is {2, 0, 0}, the yaw of 90 degrees makes it {0, 0, -2},
  // and the parent's position adds {10, 0, 0}.
  ExpectNear(b->position(), {10, 0, -2});  // rotated by the parent's yaw and scaled by 2

  parent->SetPosition({0, 0, 0});
  // The child's local pose is unchanged, so its world position follows the parent's move.
  ExpectNear(b->position(), {0, 0, -2});
  EXPECT_EQ(parent->Find("b"), b);
  b->SetParent(nullptr, true);
  ExpectNear(b->position(), {0, 0, -2});
  // Only a is left, since b has gone back to the top level and kept its world position.
  EXPECT_EQ(parent->childCount(), 1);
}

TEST(SceneTest, LoadByIndexReplacesTheSceneButKeepsPersistentObjects) {
  Engine engine;
  int builtA = 0, builtB = 0;
  SceneManager::Register(0, "A", [&](Scene&) {
    ++builtA;
    GameObject::Create("fromA");
  });
  SceneManager::Register(1, "B", [&](Scene&) {
    ++builtB;
    GameObject::Create("fromB");
  });
  // Outside a frame the scene is built at once, which is why its object can be looked up a few
  // lines below.
  SceneManager::LoadScene(0);
  Ref<GameObject> keep = GameObject::Create("keeper");
  keep->DontDestroyOnLoad();
  Ref<GameObject> fromA = GameObject::Find("fromA");
  ASSERT_TRUE(fromA);

  struct LoadOnUpdate : Component {
    // The load is asked for by an object of the scene that is about to go. Waiting until the end
    // of the frame keeps that object alive while its Update is still running.
    void Update() override { SceneManager::LoadScene("B"); }
  };
  GameObject::Create("loader")->AddComponent<LoadOnUpdate>();
  engine.Step(1 / 60.f);  // the load happens at the end of the frame
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(builtB, 1);
  // Held as a handle and not a raw pointer, so it can be checked after the scene and its objects
  // are gone.
  EXPECT_FALSE(fromA);
  EXPECT_TRUE(keep);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
  EXPECT_EQ(SceneManager::BuildIndexOf("nope"), -1);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundFloatsIncludeIt) {
  Engine engine;
  Random::InitState(7);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    // 2 is the highest whole number Range(0, 3) may give; seeing it shows that the range does not
    // stop one short.
    sawTop |= v == 2;
    float f = Random::Range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawTop);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  int a = Random::Range(0, 1000);
  // Seeding again restarts the sequence, so the first number drawn must be the same.
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(TimeTest, TimeScaleZeroStopsScaledTimeOnly) {
  Engine engine;
  engine.StepFrames(60);
  float scaled = Time::time();
  EXPECT_NEAR(scaled, 1.0f, 1e-3f);
  Time::SetTimeScale(0);
  engine.StepFrames(60);
  // Sixty more frames ran, but at scale zero they add nothing to scaled time, while the unscaled
  // clocks go on to 2 s.
  EXPECT_FLOAT_EQ(Time::time(), scaled);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-3f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-3f);
  // Frames are counted whatever the scale: 60 before and 60 after the change.
  EXPECT_EQ(Time::frameCount(), 120);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
}

}  // namespace
