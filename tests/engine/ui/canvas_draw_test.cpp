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

// Plain pieces read no texture, so they ride along in the batch of the text or picture next to them; only two
// different textures split a batch.
TEST_F(CanvasDrawTest, GroupAlphaMultipliesDownAndBatchesSplitOnlyBetweenTwoTextures) {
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
  ::airside::Image cpu;
  cpu.width = cpu.height = 2;
  cpu.rgba.assign(2 * 2 * 4, 255);
  TextureId picture = engine.System<ImageRegistry>().Add(cpu);
  Panel("Picture", inner, {0, 0}, {0, 0}, {50, 50})->sprite = picture;
  Panel("Frame", inner, {0, 0}, {0, 0}, {60, 60});
  engine.Step(1 / 60.f);
  const UiDrawList& list = DrawList();
  ASSERT_EQ(list.batches.size(), 2u);  // two plain images, the text, one more plain image | the picture, a plain frame
  EXPECT_TRUE(list.batches[0].alphaTexture);
  EXPECT_EQ(list.batches[0].indexCount + list.batches[1].indexCount, list.indices.size());
  EXPECT_EQ(list.batches[1].texture, picture);
  EXPECT_FALSE(list.batches[1].alphaTexture);
  EXPECT_EQ(list.batches[1].indexCount, 12u);
  EXPECT_NEAR(list.vertices[0].color.a, 0.8f * 0.25f, 1e-5f);
  // The plain pieces are marked as such; the text and the picture keep their texture coordinates.
  EXPECT_EQ(list.vertices[0].uv, kUiPlainUv);
  EXPECT_GE(list.vertices[8].uv.x, 0);
  EXPECT_EQ(list.vertices[list.vertices.size() - 8].uv, vec2(0, 1));
  EXPECT_EQ(list.vertices.back().uv, kUiPlainUv);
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
