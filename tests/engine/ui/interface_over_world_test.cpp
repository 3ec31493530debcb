// A press on an interface element stays with the interface: the collider behind it hears nothing, neither
// the press nor that press's drag and release. Elements that do not catch the pointer let it through.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "tests/engine/physics/physics_test_scene.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

using airside::test::Clickable;

struct InterfaceOverWorldTest : UiFixture {
  void SetUp() override {
    SetScreen(1080, 1920);
    UiFixture::SetUp();
    GameObject* cam = GameObject::Create("camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("box");
    box->AddComponent<BoxCollider>()->size = vec3(2);
    target = box->AddComponent<Clickable>();
    // A panel over the middle of the screen, where the box is seen.
    panel = Panel("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 600});
  }
  vec2 Middle() const { return vec2(camera->WorldToScreenPoint(vec3(0))); }
  void PressDragRelease() {
    InputInjector::Press(Middle());
    engine.Step(1 / 60.f);
    InputInjector::Move(Middle() + vec2(400, 0));
    engine.StepFrames(2);
    InputInjector::Release(Middle() + vec2(400, 0));
    engine.Step(1 / 60.f);
  }

  Camera* camera = nullptr;
  Clickable* target = nullptr;
  Image* panel = nullptr;
};

TEST_F(InterfaceOverWorldTest, PressOnAPanelNeverReachesTheColliderBehindIt) {
  PressDragRelease();
  EXPECT_TRUE(EventSystem::currentHoveredObject() == nullptr);  // released off the panel
  EXPECT_EQ(target->downs + target->drags + target->ups, 0);
}

struct PassThrough {
  const char* name;
  void (*change)(Image&);
};
// Test listings name the case, not its bytes.
void PrintTo(const PassThrough& c, std::ostream* os) { *os << c.name; }

class PassThroughTest : public InterfaceOverWorldTest, public ::testing::WithParamInterface<PassThrough> {};

TEST_P(PassThroughTest, WhatDoesNotCatchThePointerLetsItThrough) {
  GetParam().change(*panel);
  PressDragRelease();
  EXPECT_EQ(target->downs, 1);
  EXPECT_EQ(target->drags, 2);
  EXPECT_EQ(target->ups, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassThroughTest,
    ::testing::Values(
        PassThrough{"not_a_raycast_target", [](Image& i) { i.raycastTarget = false; }},
        PassThrough{"panel_hidden", [](Image& i) { i.gameObject()->SetActive(false); }},
        PassThrough{"group_does_not_block",
                    [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        PassThrough{"group_faded_out", [](Image& i) { i.gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceOverWorldTest, PressBesideThePanelReachesTheWorldAndItsDragMayCrossThePanel) {
  camera->transform()->SetPosition({-2.5f, 0, -10});  // the box is now seen right of the panel
  vec2 box = Middle();
  ASSERT_GT(box.x, 540 + 300) << "the box must be clear of the panel";
  InputInjector::Press(box);
  engine.Step(1 / 60.f);
  InputInjector::Move({540, 960});  // over the panel while held
  engine.Step(1 / 60.f);
  InputInjector::Release({540, 960});
  engine.Step(1 / 60.f);
  EXPECT_EQ(target->downs, 1);
  EXPECT_EQ(target->drags, 1);
  EXPECT_EQ(target->ups, 1);
}

}  // namespace
}  // namespace airside::ui::testing
