// The shared pick-and-drag mechanics: the touch ray and its layers, riding a surface, the flight home and
// its landing call, and drawing content entries that are not taken yet.
#include "game/games/common/touch_drag.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/games/common/unused_draw.h"

using namespace airside;
using namespace airside::game;

namespace {

// Puts a tagged main camera at z -10, looking along +z, so a box at the origin is in the middle of
// the view and larger z is further away.
class TouchDragTest : public ::testing::Test {
 protected:
  TouchDragTest() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, -10});
  }
  GameObject* Box(const char* name, int layer, vec3 at) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>();
    return o;
  }
  void PointAt(vec3 world) {
    // The press goes in at the screen point of a world position, and one frame is stepped so that
    // the input is current when a test casts its ray.
    InputInjector::Press(vec2(camera->WorldToScreenPoint(world)));
    engine.StepFrames(1);
  }

  Engine engine;
  LogCapture log;
  Camera* camera = nullptr;
};

TEST_F(TouchDragTest, TheTouchRaySeesOnlyItsLayersAndTheOffsetTurnsIt) {
  GameObject* near = Box("Near", 3, {0, 0, 0});
  GameObject* far = Box("Far", 4, {0, 0, 5});
  // Shares the layer of Far but stands 3 to the right, so the straight ray passes it by.
  Box("Aside", 4, {3, 0, 5});
  PointAt({0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(touch::CastTouchRay(hit, touch::LayerBit(3)));
  EXPECT_EQ(hit.gameObject.Get(), near);
  ASSERT_TRUE(touch::CastTouchRay(hit, touch::LayerBit(4)));
  EXPECT_EQ(hit.gameObject.Get(), far) << "the nearer box is on another layer";
  // Nudged to the right, the ray reaches the box aside instead.
  ASSERT_TRUE(touch::CastTouchRay(hit, touch::LayerBit(4), {0.2f, 0, 0}));
  // The camera is 15 away from z 5, so a sideways nudge of 0.2 per unit forward carries the ray
  // 0.2 * 15 = 3 to the right, where this box stands.
  EXPECT_EQ(hit.gameObject->name, "Aside");
  EXPECT_FALSE(touch::CastTouchRay(hit, touch::LayerBit(5)));
  EXPECT_EQ(hit.gameObject.Get(), nullptr) << "a miss leaves no stale hit";
  // The offset is added to the hit point: 3 + 0.1 gives the z of 3.1 expected below.
  touch::FollowHit(near->transform(), RaycastHit{.point = {1, 2, 3}}, {0, 0, 0.1f});
  EXPECT_EQ(near->transform()->position(), vec3(1, 2, 3.1f));
}

TEST_F(TouchDragTest, AFlightCallsItsLandingOnArrivalButNotForAnObjectThatDied) {
  GameObject* dish = GameObject::Create("Dish");
  GameObject* lost = GameObject::Create("Lost");
  int landed = 0, lostLanded = 0;
  touch::FlyTo(dish->transform(), {2, 0, 0}, 0.5f, [&] { ++landed; });
  // This object has no parent, so its local target is also a world position. It differs from the
  // other flight in being destroyed halfway.
  touch::FlyToLocal(lost->transform(), {2, 0, 0}, 0.5f, [&] { ++lostLanded; });
  engine.StepSeconds(0.25f);
  EXPECT_EQ(landed, 0);
  GameObject::Destroy(lost);
  // Brings the total to 0.65 s, past the 0.5 s of both flights, so a landing call for the
  // destroyed object would have come by now.
  engine.StepSeconds(0.4f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(lostLanded, 0);
  EXPECT_LT(glm::distance(dish->transform()->position(), vec3(2, 0, 0)), 1e-4f);
}

TEST(UnusedDrawTest, DrawsOnlyFreeEntriesAndNeverSpinsWhenNoneIsLeft) {
  Engine engine;
  LogCapture log;
  // A fixed seed keeps the draws the same on each run.
  RandomSource random(3);
  std::set<int> seen;
  // Even entries are reported as taken, which leaves 1, 3 and 5. With 200 draws each of the three
  // should turn up, and a taken one would show in the set.
  for (int i = 0; i < 200; ++i) seen.insert(DrawUnused(random, 6, [](int k) { return k % 2 == 0; }, "looks"));
  EXPECT_EQ(seen, (std::set<int>{1, 3, 5}));
  EXPECT_EQ(log.Count("is taken"), 0);
  // Everything taken: one entry is used again, and the log says which list is too short.
  int again = DrawUnused(random, 3, [](int) { return true; }, "the seats");
  EXPECT_TRUE(again >= 0 && again < 3);
  EXPECT_EQ(log.Count("Every entry of the seats (3) is taken"), 1);
  // With no entries there is no valid index to fall back on, so the result is -1 and callers have
  // to check for it.
  EXPECT_EQ(DrawUnused(random, 0, [](int) { return false; }, "the dishes"), -1);
  EXPECT_EQ(log.Count("the dishes is empty"), 1);
}

}  // namespace
