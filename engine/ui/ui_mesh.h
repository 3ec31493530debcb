#pragma once
// Appends interface geometry to the frame's draw list: points come in an element's own space and are
// carried to the screen by the element's matrix; consecutive pieces with the same texture share a batch.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/ui_draw_list.h"

namespace airside::ui {

class UiMeshBuilder {
 public:
  void Begin(UiDrawList* list) { list_ = list; }
  UiDrawList* list() const { return list_; }
  void SetMatrix(const mat4& m) { matrix_ = m; }
  vec2 ToScreen(vec2 local) const { return vec2(matrix_ * vec4(local, 0, 1)); }
  // uv of a local point: `area` maps onto `uvRect` (uv space, v = 0 at the image's top row).
  void SetUvMapping(const Rect& area, const Rect& uvRect) {
    uvArea_ = area;
    uvRect_ = uvRect;
  }

  void Quad(const vec2 corners[4], const vec2 uvs[4], vec4 color, TextureId texture, bool alphaTexture = false);
  // A convex polygon around `centre` (inside it), counter-clockwise; uvs from the mapping.
  // `closed` false leaves out the triangle from the last point back to the first (a sector).
  void Fan(const std::vector<vec2>& points, vec2 centre, vec4 color, TextureId texture, bool closed = true);
  // The band between two outlines with matching points (outer around inner); plain colour.
  void Ring(const std::vector<vec2>& outer, const std::vector<vec2>& inner, vec4 color);

  // Scratch polygons reused frame after frame.
  std::vector<vec2>& scratch(int k) { return scratch_[k]; }

 private:
  uint32_t Vertex(vec2 local, vec2 uv, vec4 color);
  vec2 MapUv(vec2 local) const;
  void UseBatch(TextureId texture, bool alphaTexture);

  UiDrawList* list_ = nullptr;
  mat4 matrix_{1};
  Rect uvArea_{0, 0, 1, 1};
  Rect uvRect_{0, 0, 1, 1};
  std::vector<vec2> scratch_[4];
};

// Outline of a box with rounded corners, counter-clockwise from the bottom-left corner's arc (radius 0:
// the four corners). Each corner gets `segments` + 1 points so outlines of two radii match point for point.
void RoundedRectOutline(const Rect& r, float radius, int segments, std::vector<vec2>& out);
// Keeps the part of a convex polygon on the side where dot(p, normal) <= limit.
void ClipConvex(std::vector<vec2>& poly, vec2 normal, float limit, std::vector<vec2>& scratch);
// The sector of a convex polygon around `centre` swept from `startDegrees` by amount * 360 degrees; angles
// are measured with the box stretched to a square so a quarter of the amount is a quarter of the box.
void RadialSector(const std::vector<vec2>& poly, vec2 centre, vec2 halfSize, float startDegrees, float amount,
                  bool clockwise, std::vector<vec2>& out);

}  // namespace airside::ui
