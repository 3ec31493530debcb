// Screen, viewport and world conversions for both projections, and rays through the pointer.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

using namespace airside;

namespace {

// Checks a camera's conversions between screen, viewport and world by going there and back, in
// perspective and orthographic projection, and casts rays through the converted points at
// colliders. The fixture's parameter picks the projection, and its camera is moved and turned so
// that mixed-up axes or signs show. A separate test covers how the main camera is chosen.
void ExpectNear(vec3 a, vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::TestWithParam<bool> {
 protected:
  CameraTest() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    cam = go->AddComponent<Camera>();
    cam->orthographic = GetParam();
    cam->orthographicSize = 6;
    cam->fieldOfView = 45;
    go->transform()->SetPosition({2, 8, -10});
    go->transform()->SetEulerAngles({30, 15, 0});
  }
  Engine engine;
  Camera* cam = nullptr;
};

TEST_P(CameraTest, ScreenToWorldToScreenRoundTrips) {
  // The third component is the distance ahead of the camera. The points cover the centre, two
  // opposite corners and a depth of only 0.5.
  for (vec3 s : {vec3(540, 960, 12), vec3(0, 0, 5), vec3(1080, 1920, 30), vec3(100, 1700, 0.5f)}) {
    vec3 world = cam->ScreenToWorldPoint(s);
    ExpectNear(cam->WorldToScreenPoint(world), s, 0.05f);
  }
}

TEST_P(CameraTest, ViewportCornersMapToTheScreenCorners) {
  struct Case { vec2 viewport, screen; };
  // Viewport coordinates run from 0 to 1 with y upwards from the bottom, so (0.5, 0.5) on a 1080
  // by 1920 screen is (540, 960).
  for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{1, 0}, {1080, 0}}, Case{{0, 1}, {0, 1920}},
                        Case{{1, 1}, {1080, 1920}}, Case{{0.5f, 0.5f}, {540, 960}}}) {
    vec3 world = cam->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10});
    vec3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, c.screen.x, 0.05f);
    EXPECT_NEAR(screen.y, c.screen.y, 0.05f);
    EXPECT_NEAR(screen.z, 10, 1e-3f);
    ExpectNear(cam->WorldToViewportPoint(world), {c.viewport.x, c.viewport.y, 10}, 1e-4f);
  }
  // The viewport centre lies straight ahead.
  vec3 ahead = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
  ExpectNear(ahead, cam->transform()->position() + cam->transform()->forward() * 10.0f, 1e-3f);
}

TEST_P(CameraTest, ScreenPointRaysHitWhatIsUnderThePointer) {
  GameObject* box = GameObject::Create("box");
  box->AddComponent<BoxCollider>()->size = vec3(1);
  vec3 at = cam->ViewportToWorldPoint({0.8f, 0.3f, 15});
  box->transform()->SetPosition(at);
  GameObject* other = GameObject::Create("other");
  other->AddComponent<BoxCollider>()->size = vec3(1);
  // Placed at the mirrored viewport point, 1 - 0.8 and 1 - 0.3, so a ray flipped on both axes
  // would hit this box instead.
  other->transform()->SetPosition(cam->ViewportToWorldPoint({0.2f, 0.7f, 15}));

  vec3 s = cam->WorldToScreenPoint(at);
  Ray ray = cam->ScreenPointToRay({s.x, s.y});
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 500));
  EXPECT_EQ(hit.gameObject.Get(), box);
  // The ray starts at the near plane and meets the box about half its size before the centre. The
  // wide tolerance allows for a slanted ray and a box not turned with the camera.
  EXPECT_NEAR(hit.distance, 15 - 0.5f - cam->nearClipPlane, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

// An untagged camera serves as the fallback: it is main while alone, gives way to the tagged one,
// and returns when that is deactivated. With no camera the result is null.
TEST(CameraMainTest, MainPrefersTheTaggedEnabledCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = GameObject::Create("a")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  GameObject* tagged = GameObject::Create("b");
  tagged->tag = "MainCamera";
  Camera* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
}

}  // namespace
