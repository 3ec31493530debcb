/*
 * Gives each interface test a fresh engine with one canvas, and helpers that place elements on it
 * and read back what was drawn. Elements are created first, then the test steps the engine, and
 * only then does the draw list show them. TriangleArea turns such a list into a covered area, so a
 * test can check sizes without knowing the vertex order.
 */
#pragma once
// Shared set-up of the interface tests: an engine with a screen size and one canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace airside::ui::testing {

struct UiFixture : ::testing::Test {
  Engine engine;
  Canvas* canvas = nullptr;

  void SetUp() override {
    RenderSystem::Current().SetBuildHeadlessFrames(true);  // the tests read the interface's draw list
    canvas = Canvas::Create("Canvas");
  }

  void SetScreen(int w, int h) {
    engine.screen.width = w;
    engine.screen.height = h;
  }
  RectTransform* Element(const char* name, RectTransform* parent, vec2 anchor, vec2 pos, vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas->rectTransform());
    // With both anchors on one point the element does not stretch with its parent, so sizeDelta is
    // its actual size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  Image* Panel(const char* name, RectTransform* parent, vec2 anchor, vec2 pos, vec2 size) {
    return Element(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
  }
  const UiDrawList& DrawList() { return engine.System<UiDrawQueue>().list; }
};

// Total area of the triangles of batches [first, last) on the screen.
inline float TriangleArea(const UiDrawList& list, size_t firstBatch = 0, size_t lastBatch = SIZE_MAX) {
  float area = 0;
  for (size_t b = firstBatch; b < list.batches.size() && b < lastBatch; ++b) {
    const UiBatch& batch = list.batches[b];
    for (uint32_t i = batch.firstIndex; i + 3 <= batch.firstIndex + batch.indexCount; i += 3) {
      vec2 a = list.vertices[list.indices[i]].position, c = list.vertices[list.indices[i + 1]].position,
           d = list.vertices[list.indices[i + 2]].position;
      // Half the cross product of two edges; the absolute value makes the winding irrelevant.
      // Corners (0,0), (4,0) and (0,3) give 12 * 0.5 = 6. Overlapping triangles are each counted
      // in full.
      area += std::fabs((c.x - a.x) * (d.y - a.y) - (c.y - a.y) * (d.x - a.x)) * 0.5f;
    }
  }
  return area;
}

}  // namespace airside::ui::testing
