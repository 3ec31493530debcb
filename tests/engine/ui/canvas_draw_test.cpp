// What the canvas hands to the renderer: draw order, batches, and a steady list frame after frame.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

using CanvasDrawTest = UiFixture;

TEST_F(CanvasDrawTest, CanvasesDrawInSortOrderAndSiblingsInOrder) {
  Canvas* popup = Canvas::Create("Popup", 10);
  Image* front = Panel("Front", popup->rectTransform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  front->color = Color(1, 0, 0);
  Image* back = Panel("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  back->color = Color(0, 0, 1);
  Image* second = Panel("Second", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
  second->color = Color(0, 1, 0);
  engine.Step(1 / 60.f);
  const UiDrawList& list = DrawList();
  ASSERT_EQ(list.vertices.size(), 12u);
  EXPECT_EQ(list.vertices[0].color, vec4(0, 0, 1, 1));
  EXPECT_EQ(list.vertices[4].color, vec4(0, 1, 0, 1));
  EXPECT_EQ(list.vertices[8].color, vec4(1, 0, 0, 1));

  // Re-ordering siblings re-orders the drawing; moving a canvas's order moves it below.
  second->transform()->SetAsFirstSibling();
  popup->sortingOrder = -1;
  engine.Step(1 / 60.f);
  EXPECT_EQ(list.vertices[0].color, vec4(1, 0, 0, 1));
  EXPECT_EQ(list.vertices[4].color, vec4(0, 1, 0, 1));
  EXPECT_EQ(list.vertices[8].color, vec4(0, 0, 1, 1));
}

TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownAndBatchesSplitOnlyOnTextureChanges) {
  RectTransform* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 800});
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = Element("Inner", panel, {0.5f, 0.5f}, {0, 0}, {600, 600});
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* bg = inner->gameObject()->AddComponent<Image>();
  bg->color = Color(1, 1, 1, 0.8f);
  Panel("Icon", inner, {0.5f, 0.5f}, {0, 100}, {50, 50});
  RectTransform* label = Element("Label", inner, {0.5f, 0.5f}, {0, 0}, {400, 100});
  label->gameObject()->AddComponent<Text>()->text = "Go";
  Panel("Badge", inner, {1, 1}, {0, 0}, {50, 50});
  engine.Step(1 / 60.f);
  const UiDrawList& list = DrawList();
  ASSERT_EQ(list.batches.size(), 3u);  // two plain images, the text, one more plain image
  EXPECT_EQ(list.batches[0].indexCount, 12u);
  EXPECT_TRUE(list.batches[1].alphaTexture);
  EXPECT_FALSE(list.batches[2].alphaTexture);
  EXPECT_NEAR(list.vertices[0].color.a, 0.8f * 0.25f, 1e-5f);
}

TEST_F(CanvasDrawTest, SteadyInterfaceReusesItsBuffers) {
  for (int i = 0; i < 20; ++i) {
    Image* img = Panel("Cell", nullptr, {0.5f, 0.5f}, {float(i * 10), 0}, {40, 40});
    img->cornerRadius = 8;
    RectTransform* l = Element("Label", img->rectTransform(), {0.5f, 0.5f}, {0, 0}, {200, 60});
    l->gameObject()->AddComponent<Text>()->text = "Level " + std::to_string(i);
  }
  engine.StepFrames(3);
  const UiDrawList& list = DrawList();
  const void* v = list.vertices.data();
  const void* ix = list.indices.data();
  const void* b = list.batches.data();
  size_t count = list.indices.size();
  engine.StepFrames(30);
  EXPECT_EQ(list.vertices.data(), v);
  EXPECT_EQ(list.indices.data(), ix);
  EXPECT_EQ(list.batches.data(), b);
  EXPECT_EQ(list.indices.size(), count);
}

}  // namespace
}  // namespace airside::ui::testing
