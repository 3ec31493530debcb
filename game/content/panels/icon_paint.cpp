/*
 * Paints small pictures from signed distances. The shape functions return a value below zero
 * inside, and Paint turns that into edge coverage and blends the layers pixel by pixel.
 */
#include "game/content/panels/icon_paint.h"

#include <algorithm>
#include <cmath>

namespace airside::game::paint {

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
float Box(vec2 p, vec2 c, vec2 half) {
  vec2 d = glm::abs(p - c) - half;
  // Outside, the first term is the distance to the nearest edge or corner. Inside, it is 0 and the
  // second gives the negative depth.
  return glm::length(glm::max(d, vec2(0))) + std::min(std::max(d.x, d.y), 0.0f);
}
// The radius comes out of the half size first, so half 0.4 with r 0.1 still reaches 0.4.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) { return Box(p, c, half - vec2(r)) - r; }
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  // The ends a and b must differ, as their squared distance is the divisor.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  // Distance sign from the three edges; good enough for flat icons.
  auto edge = [&](vec2 u, vec2 v) {
    vec2 e = v - u, n = glm::normalize(vec2(e.y, -e.x));
    return glm::dot(p - u, n);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

Image Paint(const std::vector<Layer>& layers, int size) {
  Image img;
  img.width = img.height = size;
  img.rgba.assign(size_t(size * size * 4), 0);
  // The soft edge is 1.5 pixels wide: coverage is 0.5 on the outline, 1 at 0.75 pixels inside and
  // 0 at 0.75 outside.
  float aa = 1.5f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      vec2 p{(float(x) + 0.5f) / float(size), 1.0f - (float(y) + 0.5f) / float(size)};
      vec4 out(0);
      for (const Layer& l : layers) {
        float cover = std::clamp(0.5f - l.shape(p) / aa, 0.0f, 1.0f) * l.color.a;
        vec3 c(l.color.r, l.color.g, l.color.b);
        // Colours are kept unmultiplied, hence the division by a; a of 0 would divide by zero.
        float a = cover + out.a * (1 - cover);
        vec3 rgb = a > 0 ? (c * cover + vec3(out) * out.a * (1 - cover)) / a : vec3(0);
        out = vec4(rgb, a);
      }
      uint8_t* px = &img.rgba[size_t((y * size + x) * 4)];
      for (int k = 0; k < 4; ++k) px[k] = uint8_t(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255));
    }
  return img;
}

}  // namespace airside::game::paint
