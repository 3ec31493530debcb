#pragma once
// What the interface hands to the renderer each frame: screen-space triangles in logical pixels
// (origin bottom-left), grouped into batches by texture, drawn in order over the 3D scene.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace airside {

struct UiVertex {
  vec2 position;
  vec2 uv;
  vec4 color;
};

// The uv of plain-coloured interface geometry: the renderer draws it white without reading the batch's
// texture, so plain pieces share a batch with textured ones.
inline constexpr vec2 kUiPlainUv{-8, -8};

struct UiBatch {
  TextureId texture = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool alphaTexture = false;  // font atlas: the texture's red channel is coverage
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  // Appends a quad (corners counter-clockwise from bottom-left), merging with the last batch when it can.
  void AddQuad(const vec2 corners[4], const vec2 uvs[4], vec4 color, TextureId texture, bool alphaTexture = false) {
    if (batches.empty() || batches.back().texture != texture || batches.back().alphaTexture != alphaTexture)
      batches.push_back({texture, uint32_t(indices.size()), 0, alphaTexture});
    uint32_t base = uint32_t(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], texture == 0 && !alphaTexture ? kUiPlainUv : uvs[i], color});
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), idx, idx + 6);
    batches.back().indexCount += 6;
  }
};

}  // namespace airside

namespace airside {
// The interface fills this list once per frame (after LateUpdate); the renderer draws it over the scene.
struct UiDrawQueue : EngineSystem {
  UiDrawList list;
};
}  // namespace airside
