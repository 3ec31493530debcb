#pragma once
// Interface pictures painted from signed-distance shapes (picture units 0..1 across, y up, negative
// inside), layered back to front with smooth edges.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace airside::game::paint {

inline constexpr int kSize = 128;

using Shape = std::function<float(vec2)>;

float Circle(vec2 p, vec2 c, float r);
float Box(vec2 p, vec2 c, vec2 half);
float RoundBox(vec2 p, vec2 c, vec2 half, float r);
float Segment(vec2 p, vec2 a, vec2 b, float r);
// Corners counter-clockwise.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }

struct Layer {
  Shape shape;
  Color color;
};

Image Paint(const std::vector<Layer>& layers, int size = kSize);

}  // namespace airside::game::paint
