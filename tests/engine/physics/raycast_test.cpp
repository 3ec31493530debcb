// Ray casts and overlap queries against static, trigger and dynamic colliders.
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "physics_test_scene.h"

using namespace airside;
using namespace airside::test;

namespace {

// Casts rays and overlap spheres into small scenes and checks which collider answers, where it was
// met and how filters change the answer. Many tests send this one ray from z = -10 towards +z
// through the fixture's two boxes, which span z -1 to 1 and 4 to 6. HitName reduces such a query
// to the name of the object hit. Tests that move or switch the fixture's boxes step the engine
// before they query again, while newly made objects are queried with no step between.
const Ray kAlongZ{{0, 0, -10}, {0, 0, 1}};

// Turns a query into a name, so one comparison tells both whether something was hit and what. The
// hit is read only after Raycast has returned true.
std::string HitName(const Ray& ray, float maxDistance = kInfinity, uint32_t mask = Physics::AllLayers,
                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, maxDistance, mask, q)) return "";
  return hit.gameObject->name;
}

struct RaycastTest : ::testing::Test {
  Engine engine;
  BoxCollider* nearBox = nullptr;
  BoxCollider* farBox = nullptr;
  void SetUp() override {
    // The two boxes lie on different layers, 3 and 5, so that a mask can see past the near one to
    // the far one.
    nearBox = MakeBox("near", {0, 0, 0}, vec3(2), false, 3);
    farBox = MakeBox("far", {0, 0, 5}, vec3(2), false, 5);
  }
};

TEST_F(RaycastTest, NearestHitCarriesPointNormalDistanceAndObject) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider.Get(), nearBox);
  EXPECT_EQ(hit.transform.Get(), nearBox->transform());
  // The face towards the ray is at z = -1, and -1 - (-10) = 9. The normal points back against the
  // ray.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // The box has no Rigidbody, so the hit carries none.
  EXPECT_FALSE(hit.rigidbody);
}

TEST_F(RaycastTest, LayerMasksAndMaxDistanceChooseWhatIsHit) {
  struct Case { uint32_t mask; float maxDistance; const char* expected; };
  // The ray meets the near box at distance 9 and the far one at 14. The limits 8.5, 13.5 and 14.5
  // lie just either side of these, so a distance measured to a box's centre (10 or 15) would fail
  // the 14.5 case.
  const Case cases[] = {
      {Physics::AllLayers, kInfinity, "near"},
      {1u << 3, kInfinity, "near"},
      {1u << 5, kInfinity, "far"},       // the near box is on a layer outside the mask
      {1u << 0, kInfinity, ""},
      {Physics::AllLayers, 8.5f, ""},    // stops short of the near box
      {1u << 5, 14.5f, "far"},
      {1u << 5, 13.5f, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitName(kAlongZ, c.maxDistance, c.mask), c.expected) << "mask " << c.mask << " max " << c.maxDistance;
    // The overload without a RaycastHit must agree with the one that fills it.
    EXPECT_EQ(Physics::Raycast(kAlongZ, c.maxDistance, c.mask), std::string(c.expected) != "");
  }
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
  nearBox->SetEnabled(false);
  engine.Step(1 / 60.f);
  EXPECT_EQ(HitName(kAlongZ), "far");
  farBox->gameObject()->SetActive(false);
  engine.Step(1 / 60.f);
  EXPECT_EQ(HitName(kAlongZ), "");
  // Switching both back on must restore them to queries, with the near box hiding the far one
  // again.
  nearBox->SetEnabled(true);
  farBox->gameObject()->SetActive(true);
  engine.Step(1 / 60.f);
  EXPECT_EQ(HitName(kAlongZ), "near");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
  // Spans z -5.5 to -4.5, so it stands in front of the near box and is the first hit whenever
  // triggers count.
  MakeBox("trigger", {0, 0, -5}, vec3(1), true);
  EXPECT_EQ(HitName(kAlongZ), "trigger");
  EXPECT_EQ(HitName(kAlongZ, kInfinity, Physics::AllLayers, QueryTriggerInteraction::Ignore), "near");
  // Changes what UseGlobal means, which is HitName's default. The explicit Collide in the last
  // query still overrides it.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(HitName(kAlongZ), "near");
  EXPECT_EQ(HitName(kAlongZ, kInfinity, Physics::AllLayers, QueryTriggerInteraction::Collide), "trigger");
}

TEST_F(RaycastTest, MovedAndScaledCollidersAreHitWhereTheyAreNow) {
  // The box now spans x 9 to 11, well clear of the ray at x = 0.
  nearBox->transform()->SetPosition({10, 0, 0});
  engine.Step(1 / 60.f);
  EXPECT_EQ(HitName(kAlongZ), "far");
  nearBox->transform()->SetPosition({0, 3, 0});
  nearBox->transform()->SetLocalScale(vec3(4));  // 8 units tall now: reaches down to y = -1
  engine.Step(1 / 60.f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider.Get(), nearBox);
  // Scale 4 makes the box 8 deep as well, which brings its face from z = -1 to z = -4.
  EXPECT_NEAR(hit.point.z, -4.0f, 1e-3f);
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  MakeSphere("ball", {0, 0, 10}, 1.0f);
  auto hits = Physics::RaycastAll(kAlongZ);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name, "near");
  EXPECT_EQ(hits[1].gameObject->name, "far");
  EXPECT_EQ(hits[2].gameObject->name, "ball");
  // The ball's surface is at z = 10 - 1 = 9, which is 19 from the ray's start.
  EXPECT_NEAR(hits[2].distance, 19.0f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll(kAlongZ, kInfinity, 1u << 5).size(), 1u);
}

TEST_F(RaycastTest, OtherShapesAndDynamicBodiesAreHit) {
  GameObject* cap = GameObject::Create("capsule");
  cap->transform()->SetPosition({3, 0, 0});
  auto* c = cap->AddComponent<CapsuleCollider>();
  c->height = 4;
  c->radius = 0.5f;
  cap->AddComponent<Rigidbody>()->useGravity = false;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{3, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.collider.Get(), c);
  EXPECT_EQ(hit.rigidbody.Get(), cap->GetComponent<Rigidbody>());
  // The height of 4 includes the round ends: the top is at 4 / 2 = 2, not at 2 + 0.5.
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-2f);

  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -5, 0});
  auto* mesh = ground->AddComponent<MeshCollider>();
  // The first two triangles form a 20 by 20 square. The third names vertex 9 where only four
  // exist, and the mesh must still be hit through the other two.
  mesh->SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3, 0, 9, 1});
  ASSERT_TRUE(Physics::Raycast(Ray{{-6, 0, 6}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject->name, "ground");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_GE(hit.triangleIndex, 0);
}

TEST_F(RaycastTest, RotatedAndOffsetShapesAreHitWhereTheyLie) {
  auto* bar = MakeBox("bar", {0, 0, 20}, {4, 1, 1});
  bar->transform()->SetEulerAngles({0, 0, 90});  // now 4 tall, 1 wide
  RaycastHit hit;
  // At y = 1.5 the ray would pass over the unturned bar, whose top is at 0.5; turned, the bar
  // reaches up to 2.
  ASSERT_TRUE(Physics::Raycast(Ray{{-10, 1.5f, 20}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.collider.Get(), bar);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 0, 30});
  auto* lower = body->AddComponent<BoxCollider>();
  auto* upper = body->AddComponent<SphereCollider>();
  upper->center = {0, 3, 0};
  body->AddComponent<Rigidbody>()->useGravity = false;
  // Both shapes belong to one body, so the hit must name the shape that was met: the sphere at y =
  // 3, the box at y = 0.
  ASSERT_TRUE(Physics::Raycast(Ray{{-10, 3, 30}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.collider.Get(), upper);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Ray{{-10, 0, 30}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.collider.Get(), lower);
}

TEST_F(RaycastTest, OverlapSphereFindsCollidersWithinItsRadiusAndMask) {
  MakeSphere("ball", {0, 3, 0}, 0.5f, true);
  auto names = [](const std::vector<Collider*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->gameObject()->name);
    // Sorted so that the comparison does not depend on the order in which the query lists its
    // finds.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The query sphere spans y 0.5 to 2.5. It dips into the near box, whose top is at 1, and just
  // touches the ball, whose underside is at 3 - 0.5 = 2.5.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 0}, 1.0f)), (std::vector<std::string>{"ball", "near"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 0}, 1.0f, 1u << 3)), (std::vector<std::string>{"near"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 0}, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"near"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 20, 0}, 1.0f).empty());
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
  // A ray without a direction and a maximum distance of zero or less are plain misses, even with
  // boxes ahead.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 0}}));
  EXPECT_FALSE(Physics::Raycast(kAlongZ, 0.0f));
  EXPECT_FALSE(Physics::Raycast(kAlongZ, -1.0f));
}

}  // namespace
