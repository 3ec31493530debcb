// Spline clip ranges and off-screen arrows.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/kits/offscreen_indicator.h"
#include "engine/kits/spline.h"
#include "engine/render/line_renderer.h"

using namespace airside;

namespace {

// Checks that a spline is drawn only within its clip range and that targets outside the view get
// an arrow at the screen's edge. The drawn points are read back from the line renderer on the same
// object. Arrows are tested twice, first as a plain calculation and then through the component
// that tracks objects. A changed range or target shows only after the engine has stepped.
TEST(SplineTest, ClipRangeDrawsOnlyThatPartOfTheLength) {
  Engine engine;
  GameObject* go = GameObject::Create("path");
  Spline* s = go->AddComponent<Spline>();
  // Puts points at x = 0, 2.5, 5, 7.5 and 10, so a fraction f of the length lies at x = 10 f and a
  // range of 0.25 to 0.75 runs from 2.5 to 7.5.
  for (int i = 0; i <= 4; ++i) s->SetPoint(i, {vec3(float(i) * 2.5f, 0, 0)});
  EXPECT_EQ(s->pointCount(), 5);
  EXPECT_NEAR(s->length(), 10.0f, 1e-3f);
  EXPECT_NEAR(s->Evaluate(0.5f).x, 5.0f, 1e-3f);

  auto* r = go->AddComponent<SplineRenderer>();
  r->SetClipRange(0.25f, 0.75f);
  engine.Step(1 / 60.f);
  auto* line = go->GetComponent<LineRenderer>();
  ASSERT_GE(line->positionCount(), 2);
  EXPECT_NEAR(line->GetPosition(0).x, 2.5f, 1e-3f);
  EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).x, 7.5f, 1e-3f);
  for (int i = 0; i < line->positionCount(); ++i) {
    EXPECT_GE(line->GetPosition(i).x, 2.5f - 1e-3f);
    EXPECT_LE(line->GetPosition(i).x, 7.5f + 1e-3f);
  }

  r->SetClipRange(0.6f, 0.6f);
  engine.Step(1 / 60.f);
  // An empty range leaves no points at all, not a single one at 0.6.
  EXPECT_EQ(line->positionCount(), 0);
  s->Clear();
  EXPECT_EQ(s->pointCount(), 0);
  EXPECT_EQ(s->length(), 0.0f);
}

TEST(OffScreenArrowTest, ArrowsSitOnTheEdgeTowardsTheTarget) {
  const vec2 screen(1080, 1920);
  // Viewport x and y run from 0 to 1 across the screen and z is the distance in front of the
  // camera. The edge is ignored for a target in view.
  struct Case { vec3 viewport; bool off; char edge; };
  const Case cases[] = {
      {{0.5f, 0.5f, 10}, false, '-'},
      {{1.8f, 0.5f, 10}, true, 'R'},
      {{-0.5f, 0.5f, 10}, true, 'L'},
      {{0.5f, 1.6f, 10}, true, 'T'},
      {{0.5f, -2.0f, 10}, true, 'B'},
      {{0.5f, 0.9f, -10}, true, 'B'},  // behind the camera and above centre: mirrored below
  };
  for (const Case& c : cases) {
    // With a margin of 60 the arrow sits at 1080 - 60 = 1020 on the right and 1920 - 60 = 1860 at
    // the top.
    EdgeArrow a = PlaceEdgeArrow(c.viewport, screen, 60);
    EXPECT_EQ(a.offScreen, c.off);
    if (!c.off) continue;
    switch (c.edge) {
      case 'R': EXPECT_NEAR(a.position.x, 1020, 1); EXPECT_NEAR(a.angle, 0, 1); break;
      // 180 and -180 degrees both point left, so the sign is dropped.
      case 'L': EXPECT_NEAR(a.position.x, 60, 1); EXPECT_NEAR(std::abs(a.angle), 180, 1); break;
      case 'T': EXPECT_NEAR(a.position.y, 1860, 1); EXPECT_NEAR(a.angle, 90, 1); break;
      case 'B': EXPECT_NEAR(a.position.y, 60, 1); EXPECT_NEAR(a.angle, -90, 1); break;
    }
  }
}

TEST(OffScreenArrowTest, TrackedObjectsGetArrowsOnlyWhileOffScreen) {
  Engine engine;
  GameObject* camGo = GameObject::Create("cam");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>();
  auto* ind = GameObject::Create("indicator")->AddComponent<OffScreenIndicator>();
  Transform* plane = GameObject::Create("plane")->transform();
  plane->SetPosition({0, 0, 10});
  ind->AddIndicator(plane, 1);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(ind->ArrowOf(plane).offScreen);
  plane->SetPosition({100, 0, 10});
  engine.Step(1 / 60.f);
  EdgeArrow a = ind->ArrowOf(plane);
  EXPECT_TRUE(a.offScreen);
  EXPECT_NEAR(a.position.x, float(Screen::width()) - ind->margin, 1);
  ind->RemoveIndicator(plane);
  EXPECT_FALSE(ind->IsTracking(plane));
  // Tracked again so that the next lines can destroy a target nobody removed; the indicator has to
  // drop it by itself.
  ind->AddIndicator(plane, 0);
  GameObject::Destroy(plane->gameObject());
  engine.Step(1 / 60.f);
  EXPECT_EQ(ind->trackedCount(), 0);
}

}  // namespace
