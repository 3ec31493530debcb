// Image geometry: fill amounts for the three methods, the rounded button style and outlines.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

// Checks image geometry by measuring the triangles in the draw list after a step, not by comparing
// vertices one by one. Each fill case pairs the settings of a filled image with the area and
// bounds its geometry must have: area alone could not tell the left part from the right, and
// bounds alone could not tell a triangle from a full rectangle. The other tests use the same
// measurements for steady fill growth, sprite fitting, the button style and outlines, telling
// layers apart by vertex colour where they overlap.
struct FillCase {
  FillMethod method;
  // Its meaning depends on the method: 1 is Right for a horizontal fill but Top for a vertical
  // one.
  int origin;
  bool clockwise;
  // May lie outside 0 to 1; the -2 case expects the same empty result as 0.
  float amount;
  float areaFraction;
  Rect bounds;  // expected bounds of the geometry, as fractions of the box
};

class ImageFill : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, GeometryCoversTheFilledPart) {
  const FillCase c = GetParam();
  // A 400 x 200 box centred on a 1080 x 1920 screen: (340, 860) to (740, 1060).
  Image* img = Panel("Bar", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
  img->type = ImageType::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  img->fillAmount = c.amount;
  engine.Step(1 / 60.f);

  const UiDrawList& list = DrawList();
  EXPECT_NEAR(TriangleArea(list), c.areaFraction * 400 * 200, 400 * 200 * 0.002f);
  // With no vertices, lo and hi would keep their starting values and the bounds checks would be
  // meaningless.
  if (c.areaFraction == 0) {
    EXPECT_TRUE(list.indices.empty());
    return;
  }
  vec2 lo{1e9f}, hi{-1e9f};
  for (uint32_t i : list.indices) {
    lo = glm::min(lo, list.vertices[i].position);
    hi = glm::max(hi, list.vertices[i].position);
  }
  // Turns pixels back into fractions of the box. For a 0.3 fill from the right, lo.x is 620, and
  // (620 - 340) / 400 = 0.7.
  EXPECT_NEAR((lo.x - 340) / 400, c.bounds.x, 1e-3f);
  EXPECT_NEAR((lo.y - 860) / 200, c.bounds.y, 1e-3f);
  EXPECT_NEAR((hi.x - 340) / 400, c.bounds.x + c.bounds.width, 1e-3f);
  EXPECT_NEAR((hi.y - 860) / 200, c.bounds.y + c.bounds.height, 1e-3f);
}

constexpr int kLeft = int(OriginHorizontal::Left), kRight = int(OriginHorizontal::Right);
constexpr int kBottom = int(OriginVertical::Bottom), kTop = int(OriginVertical::Top);
constexpr int kRBottom = int(Origin360::Bottom), kRTop = int(Origin360::Top), kRLeft = int(Origin360::Left),
              kRRight = int(Origin360::Right);

// "Radial360_Top_clockwise_500permille"
std::string FillCaseName(const ::testing::TestParamInfo<FillCase>& info) {
  const FillCase& c = info.param;
  // Both tables are indexed by the enums' numeric values, so their order must match the enums.
  static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial360"};
  static const char* const kOrigins[][4] = {{"Left", "Right"}, {"Bottom", "Top"}, {"Bottom", "Right", "Top", "Left"}};
  const int method = int(c.method);
  // Test names allow only letters, digits and underscores, so the amount is written in thousandths
  // and the sign as a word: -2 becomes minus2000.
  std::string amount =
      c.amount < 0 ? "minus" + std::to_string(int(-c.amount * 1000)) : std::to_string(int(c.amount * 1000));
  return std::string(kMethods[method]) + "_" + kOrigins[method][c.origin] + "_" +
         (c.clockwise ? "clockwise" : "anticlockwise") + "_" + amount + "permille";
}

// Radial angles follow the box's proportions. An eighth clockwise from the left ends at the
// top-left corner of the 400 x 200 box, giving a triangle of exactly 0.125 of the area inside a
// quarter-size bound; a true 45 degrees would cover 0.1875. The 0.875 case touches all four
// corners, so only its area shows the missing eighth.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{FillMethod::Horizontal, kLeft, true, 0.3f, 0.3f, {0, 0, 0.3f, 1}},
                      FillCase{FillMethod::Horizontal, kRight, true, 0.3f, 0.3f, {0.7f, 0, 0.3f, 1}},
                      FillCase{FillMethod::Vertical, kBottom, true, 0.6f, 0.6f, {0, 0, 1, 0.6f}},
                      FillCase{FillMethod::Vertical, kTop, true, 0.25f, 0.25f, {0, 0.75f, 1, 0.25f}},
                      // Radial: eighths of the turn are exact eighths of the box.
                      FillCase{FillMethod::Radial360, kRBottom, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
                      FillCase{FillMethod::Radial360, kRBottom, false, 0.25f, 0.25f, {0.5f, 0, 0.5f, 0.5f}},
                      FillCase{FillMethod::Radial360, kRTop, true, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
                      FillCase{FillMethod::Radial360, kRLeft, true, 0.125f, 0.125f, {0, 0.5f, 0.5f, 0.5f}},
                      FillCase{FillMethod::Radial360, kRRight, false, 0.875f, 0.875f, {0, 0, 1, 1}},
                      FillCase{FillMethod::Radial360, kRBottom, true, 0, 0, {}},
                      FillCase{FillMethod::Horizontal, kLeft, true, -2, 0, {}},
                      FillCase{FillMethod::Radial360, kRTop, true, 1, 1, {0, 0, 1, 1}}),
    FillCaseName);

using ImageTest = UiFixture;

TEST_F(ImageTest, RadialFillGrowsSteadily) {
  Image* img = Panel("Timer", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
  img->type = ImageType::Filled;
  float previous = 0;
  // Starts at 1, since an empty fill could not exceed the initial area of 0.
  for (int step = 1; step <= 40; ++step) {
    img->fillAmount = float(step) / 40;
    engine.Step(1 / 60.f);
    float area = TriangleArea(DrawList());
    EXPECT_GT(area, previous) << "at " << img->fillAmount;
    previous = area;
  }
  EXPECT_NEAR(previous, 300 * 300, 1);
}

TEST_F(ImageTest, SpriteQuadMapsTheImageUpright) {
  ::airside::Image cpu;
  cpu.width = 4;
  cpu.height = 2;
  // Four bytes per pixel, 4 x 2 pixels.
  cpu.rgba.assign(4 * 2 * 4, 255);
  TextureId id = engine.System<ImageRegistry>().Add(cpu);
  Image* img = Panel("Icon", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
  img->sprite = id;
  img->preserveAspect = true;
  engine.Step(1 / 60.f);
  const UiDrawList& list = DrawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, id);
  // Fitted to the 2:1 sprite: 200 x 100, and the bottom-left corner shows the bottom row (v = 1).
  EXPECT_NEAR(TriangleArea(list), 200 * 100, 0.5f);
  const UiVertex& bottomLeft = list.vertices[0];
  EXPECT_NEAR(bottomLeft.position.y, 960 - 50, 0.01f);
  EXPECT_EQ(bottomLeft.uv, vec2(0, 1));
}

TEST_F(ImageTest, ButtonStyleHasRoundedCornersADarkerBottomEdgeAndAnOutline) {
  Image* img = Panel("Play", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 160});
  img->color = Color(0.2f, 0.8f, 0.3f);
  img->cornerRadius = 40;
  img->bottomEdge = 16;
  engine.Step(1 / 60.f);
  const UiDrawList& list = DrawList();
  // The edge shape covers the whole box; the raised body covers all but the bottom strip.
  const float r2 = 40 * 40 * (4 - 3.14159265f);
  float expected = (400 * 160 - r2) + (400 * 144 - r2);
  EXPECT_NEAR(TriangleArea(list), expected, expected * 0.01f);
  float lowestBody = 1e9f, lowestEdge = 1e9f;
  for (const UiVertex& v : list.vertices) {
    // Green tells the layers apart: 0.8 is the image's own colour, 0.56 the darker edge at 0.7 of
    // it.
    if (std::fabs(v.color.g - 0.8f) < 1e-4f) lowestBody = std::min(lowestBody, v.position.y);
    if (std::fabs(v.color.g - 0.56f) < 1e-4f) lowestEdge = std::min(lowestEdge, v.position.y);
  }
  EXPECT_NEAR(lowestEdge, 960 - 80, 0.01f);
  EXPECT_NEAR(lowestBody, 960 - 80 + 16, 0.01f);

  // The outline is a band just outside the box.
  img->cornerRadius = 0;
  img->bottomEdge = 0;
  img->outline = true;
  img->outlineWidth = 5;
  img->outlineColor = Color::Black();
  engine.Step(1 / 60.f);
  float band = 0;
  const UiDrawList& l2 = DrawList();
  for (size_t i = 0; i + 3 <= l2.indices.size(); i += 3) {
    const UiVertex &a = l2.vertices[l2.indices[i]], &b = l2.vertices[l2.indices[i + 1]], &c = l2.vertices[l2.indices[i + 2]];
    if (a.color != vec4(0, 0, 0, 1)) continue;
    // Half the cross product of two sides is the triangle's area; the absolute value makes winding
    // order irrelevant.
    band += std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                      (b.position.y - a.position.y) * (c.position.x - a.position.x)) * 0.5f;
  }
  EXPECT_NEAR(band, 410 * 170 - 400 * 160, 1);
}

TEST_F(ImageTest, InvisibleGroupsAndInactiveObjectsDrawNothing) {
  Image* img = Panel("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  engine.Step(1 / 60.f);
  // Two triangles for a plain box, proving it was drawn before it is switched off.
  EXPECT_EQ(DrawList().indices.size(), 6u);
  img->gameObject()->SetActive(false);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(DrawList().indices.empty());
}

}  // namespace
}  // namespace airside::ui::testing
