// Anchors, pivots and the reference scaling on the screens the game runs on.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected screen pixels per canvas unit
};

class RectTransformScreens : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectTransformScreens, AnchorsAndPivotsLandWhereTheReferenceLayoutSays) {
  const ScreenCase c = GetParam();
  SetScreen(c.width, c.height);
  canvas->matchWidthOrHeight = c.match;
  const float s = c.scale, W = float(c.width), H = float(c.height);
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
  EXPECT_NEAR(canvas->size().x, W / s, 0.01f);

  // Coin counter: top-right corner inside the 48 px safe margin.
  RectTransform* coins = Element("Coins", nullptr, {1, 1}, {-48, -48}, {200, 100});
  coins->pivot = {1, 1};
  // Main button: bottom centre.
  RectTransform* play = Element("Play", nullptr, {0.5f, 0}, {0, 48}, {300, 140});
  play->pivot = {0.5f, 0};
  // Full-screen dim with margins.
  RectTransform* dim = Element("Dim", nullptr, {0, 0}, {0, 0}, {0, 0});
  dim->SetAnchors({0, 0}, {1, 1});
  dim->SetOffsetMin({48, 48});
  dim->SetOffsetMax({-48, -48});
  // A child centred in the coin counter, nudged right.
  RectTransform* icon = Element("Icon", coins, {0.5f, 0.5f}, {10, 0}, {50, 50});

  ExpectRect(coins->screenRect(), W - 48 * s - 200 * s, H - 48 * s - 100 * s, 200 * s, 100 * s);
  ExpectRect(play->screenRect(), W / 2 - 150 * s, 48 * s, 300 * s, 140 * s);
  ExpectRect(dim->screenRect(), 48 * s, 48 * s, W - 96 * s, H - 96 * s);
  Rect cr = coins->screenRect();
  vec2 iconCentre = icon->screenRect().center();
  EXPECT_NEAR(iconCentre.x, cr.center().x + 10 * s, 0.01f);
  EXPECT_NEAR(iconCentre.y, cr.center().y, 0.01f);

  // The canvas pass agrees with the on-demand query.
  engine.Step(1 / 60.f);
  ExpectRect(coins->screenRect(), W - 48 * s - 200 * s, H - 48 * s - 100 * s, 200 * s, 100 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectTransformScreens,
                         ::testing::Values(ScreenCase{1080, 1920, 0, 1}, ScreenCase{1080, 2340, 0, 1},
                                           ScreenCase{540, 960, 0, 0.5f}, ScreenCase{540, 960, 1, 0.5f},
                                           ScreenCase{1080, 2340, 1, 2340.f / 1920.f},
                                           ScreenCase{1080, 2340, 0.5f, 1.1039701f}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           const ScreenCase& c = info.param;
                           return std::to_string(c.width) + "x" + std::to_string(c.height) + "_match" +
                                  std::to_string(int(c.match * 100));
                         });

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  RectTransform* rt = Element("Bar", nullptr, {0, 0}, {100, 100}, {200, 50});
  rt->pivot = {0, 0};
  rt->SetOffsetMax({400, 160});
  EXPECT_EQ(rt->offsetMin(), vec2(100, 100));
  EXPECT_EQ(rt->sizeDelta, vec2(300, 60));
  // Same box, pivot moved to the centre.
  const vec2 lowerLeft = rt->offsetMin();
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = lowerLeft + rt->sizeDelta * 0.5f;
  rt->SetOffsetMin({0, 100});
  EXPECT_EQ(rt->offsetMax(), vec2(400, 160));
  EXPECT_EQ(rt->sizeDelta, vec2(400, 60));
}

TEST_F(RectTransformTest, TransformScaleRotationAndMovesApplyToTheElement) {
  RectTransform* rt = Element("Box", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
  // A pop animation scales the Transform: corners grow about the pivot.
  rt->transform()->SetLocalScale(vec3(2));
  ExpectRect(rt->screenRect(), 540 - 200, 960 - 100, 400, 200);
  rt->transform()->SetLocalScale(vec3(1));
  // A quarter turn about the view axis swaps the extents.
  rt->transform()->SetLocalEulerAngles({0, 0, 90});
  ExpectRect(rt->screenRect(), 540 - 50, 960 - 100, 100, 200);
  rt->transform()->SetLocalEulerAngles({0, 0, 0});
  // Moving the Transform (a tween of the position) becomes the anchored position.
  rt->transform()->SetPosition({700, 900, 0});
  engine.Step(1 / 60.f);
  EXPECT_NEAR(rt->anchoredPosition.x, 160, 0.01f);
  EXPECT_NEAR(rt->anchoredPosition.y, -60, 0.01f);
  EXPECT_NEAR(rt->screenRect().center().x, 700, 0.01f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheElement) {
  SetScreen(540, 960);
  RectTransform* rt = Element("Pad", nullptr, {0, 0}, {300, 300}, {200, 200});
  vec2 local = rt->ScreenToLocalPoint({150 + 25, 150});  // 50 canvas units right of the pivot
  EXPECT_NEAR(local.x, 50, 0.01f);
  EXPECT_NEAR(local.y, 0, 0.01f);
  EXPECT_TRUE(rt->ContainsScreenPoint({150 + 49, 150 + 49}));
  EXPECT_FALSE(rt->ContainsScreenPoint({150 + 51, 150}));
}

}  // namespace
}  // namespace airside::ui::testing
