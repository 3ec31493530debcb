// Press / drag / release reach the collider under the pointer, seen through the main camera.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "physics_test_scene.h"

using namespace airside;
using namespace airside::test;

namespace {

// Presses, moves and releases a simulated pointer over places given in world space, and reads the
// counters on Clickable to see which object heard it. The fixture's camera stands at (0, 5, -10)
// and looks at the origin; ScreenOf turns a world point into the screen position that
// InputInjector takes. The tests inject input first, then step the engine, then read the counters.
struct PointerPickTest : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject* go = GameObject::Create("camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 5, -10});
    go->transform()->LookAt(vec3(0));
    cam = go->AddComponent<Camera>();
  }
  vec2 ScreenOf(vec3 world) const { return vec2(cam->WorldToScreenPoint(world)); }
  Clickable* MakeClickable(const std::string& name, vec3 pos) {
    return MakeBox(name, pos, vec3(1))->gameObject()->AddComponent<Clickable>();
  }
};

TEST_F(PointerPickTest, PressDragReleaseReachTheNearestColliderUnderThePointer) {
  Clickable* front = MakeClickable("front", {2, 0, 0});
  Clickable* behind = MakeClickable("behind", {4, -1, 10});  // on the same line of sight, farther away
  Clickable* other = MakeClickable("other", {-3, 0, 0});
  InputInjector::Press(ScreenOf({2, 0, 0}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(front->downs, 1);
  EXPECT_EQ(behind->downs + other->downs, 0);

  // One move followed by three frames gives three drags, so a held pointer keeps sending drags
  // while it stays still. The step that handled the press adds none.
  InputInjector::Move(ScreenOf({-3, 0, 0}));
  engine.StepFrames(3);
  EXPECT_EQ(front->drags, 3);
  InputInjector::Release(ScreenOf({-3, 0, 0}));  // released over another object: the pressed one hears it
  engine.Step(1 / 60.f);
  EXPECT_EQ(front->ups, 1);
  EXPECT_EQ(other->ups + other->downs, 0);
}

TEST_F(PointerPickTest, PressOnEmptySpaceOrADisabledColliderReachesNothing) {
  Clickable* box = MakeClickable("box", {0, 0, 0});
  InputInjector::Press(ScreenOf({6, 0, 0}));
  InputInjector::Release(ScreenOf({6, 0, 0}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(box->downs + box->ups, 0);
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  // Aimed at the box's centre, so the disabled collider is what keeps the count at zero.
  InputInjector::Press(ScreenOf({0, 0, 0}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(box->downs, 0);
}

TEST_F(PointerPickTest, ObjectCreatedThisFrameIsPickable) {
  Clickable* late = MakeClickable("late", {1, 1, 1});
  InputInjector::Press(ScreenOf({1, 1, 1}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(late->downs, 1);
}

}  // namespace
