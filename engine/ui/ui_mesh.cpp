/*
 * Appends triangles to a shared draw list and computes the outlines they are built from. Each
 * drawing method picks a batch with UseBatch, adds vertices already converted to screen space,
 * then indices, and finally raises the last batch's indexCount; that order keeps batches matched
 * to their index ranges. The free functions work on plain point lists: a rounded outline can be
 * clipped or cut to a radial sector, and the result fits Fan.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace airside::ui {

void UiMeshBuilder::UseBatch(TextureId texture, bool alphaTexture) {
  auto& b = list_->batches;
  // Plain pieces (the white image) read no texture (kUiPlainUv), so they join whatever batch is open, and a
  // batch of plain pieces only takes the texture of the next piece: text over buttons is one draw, not two.
  if (!b.empty()) {
    UiBatch& last = b.back();
    if (texture == 0 && !alphaTexture) return;
    if (last.texture == texture && last.alphaTexture == alphaTexture) return;
    if (last.texture == 0 && !last.alphaTexture) {
      last.texture = texture;
      last.alphaTexture = alphaTexture;
      return;
    }
  }
  // Starts at the current end of the index list with a count of 0, so it must be opened before the
  // piece's indices are added.
  b.push_back({texture, uint32_t(list_->indices.size()), 0, alphaTexture});
}

uint32_t UiMeshBuilder::Vertex(vec2 local, vec2 uv, vec4 color) {
  list_->vertices.push_back({ToScreen(local), uv, color});
  return uint32_t(list_->vertices.size() - 1);
}

vec2 UiMeshBuilder::MapUv(vec2 p) const {
  float nx = uvArea_.width != 0 ? (p.x - uvArea_.x) / uvArea_.width : 0;
  float ny = uvArea_.height != 0 ? (p.y - uvArea_.y) / uvArea_.height : 0;
  // (1 - ny) flips the axis: a point on the area's bottom edge has ny = 0 and gets the largest v.
  // An area without width or height maps to ny or nx 0 instead of dividing by zero.
  return {uvRect_.x + nx * uvRect_.width, uvRect_.y + (1 - ny) * uvRect_.height};
}

void UiMeshBuilder::Quad(const vec2 corners[4], const vec2 uvs[4], vec4 color, TextureId texture, bool alphaTexture) {
  UseBatch(texture, alphaTexture);
  const bool plain = texture == 0 && !alphaTexture;
  uint32_t base = uint32_t(list_->vertices.size());
  for (int i = 0; i < 4; ++i) list_->vertices.push_back({ToScreen(corners[i]), plain ? kUiPlainUv : uvs[i], color});
  const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  list_->indices.insert(list_->indices.end(), idx, idx + 6);
  list_->batches.back().indexCount += 6;
}

void UiMeshBuilder::Fan(const std::vector<vec2>& pts, vec2 centre, vec4 color, TextureId texture, bool closed) {
  // Leaves before UseBatch, so a degenerate outline does not open an empty batch.
  if (pts.size() < 2) return;
  UseBatch(texture, false);
  auto uv = [&](vec2 p) { return texture == 0 ? kUiPlainUv : MapUv(p); };
  uint32_t c = Vertex(centre, uv(centre), color);
  uint32_t first = uint32_t(list_->vertices.size());
  for (vec2 p : pts) Vertex(p, uv(p), color);
  // A closed fan of 10 points makes 10 triangles, the last one wrapping to the first point; an
  // open one makes 9.
  size_t n = pts.size(), tris = closed ? n : n - 1;
  for (size_t i = 0; i < tris; ++i) {
    uint32_t a = first + uint32_t(i), b = first + uint32_t((i + 1) % n);
    // Counter-clockwise on the screen whatever the sweep or a mirrored matrix.
    vec2 sc = list_->vertices[c].position, sa = list_->vertices[a].position, sb = list_->vertices[b].position;
    float cross = (sa.x - sc.x) * (sb.y - sc.y) - (sa.y - sc.y) * (sb.x - sc.x);
    if (cross < 0) std::swap(a, b);
    const uint32_t idx[3] = {c, a, b};
    list_->indices.insert(list_->indices.end(), idx, idx + 3);
  }
  list_->batches.back().indexCount += uint32_t(tris * 3);
}

void UiMeshBuilder::Ring(const std::vector<vec2>& outer, const std::vector<vec2>& inner, vec4 color) {
  // Points are paired by index, so both outlines need the same order and starting corner; surplus
  // points of the longer one are ignored.
  size_t n = std::min(outer.size(), inner.size());
  if (n < 2) return;
  UseBatch(0, false);
  uint32_t first = uint32_t(list_->vertices.size());
  for (size_t i = 0; i < n; ++i) {
    Vertex(outer[i], kUiPlainUv, color);
    Vertex(inner[i], kUiPlainUv, color);
  }
  for (size_t i = 0; i < n; ++i) {
    // Outer and inner vertices alternate: pair i sits at first + 2i and first + 2i + 1. The modulo
    // joins the last pair to the first.
    uint32_t o0 = first + uint32_t(2 * i), i0 = o0 + 1;
    uint32_t o1 = first + uint32_t(2 * ((i + 1) % n)), i1 = o1 + 1;
    const uint32_t idx[6] = {o0, o1, i1, o0, i1, i0};
    list_->indices.insert(list_->indices.end(), idx, idx + 6);
  }
  list_->batches.back().indexCount += uint32_t(n * 6);
}

void RoundedRectOutline(const Rect& r, float radius, int segments, std::vector<vec2>& out) {
  out.clear();
  // A corner cannot exceed half the shorter side: radius 30 on a 100 x 40 box becomes 20.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0) {
    out.push_back({r.x, r.y});
    out.push_back({r.x + r.width, r.y});
    out.push_back({r.x + r.width, r.y + r.height});
    out.push_back({r.x, r.y + r.height});
    return;
  }
  const vec2 centres[4] = {{r.x + radius, r.y + radius},
                           {r.x + r.width - radius, r.y + radius},
                           {r.x + r.width - radius, r.y + r.height - radius},
                           {r.x + radius, r.y + r.height - radius}};
  // One quarter arc, turned for each corner: (x, y) -> (-y, x) is a quarter turn.
  constexpr float kPi = 3.14159265358979f;
  // Room for 32 segments, which have 33 end points; the clamp below keeps to that.
  vec2 arc[33];
  segments = std::clamp(segments, 1, 32);
  for (int s = 0; s <= segments; ++s) {
    float a = kPi + float(s) / float(segments) * kPi * 0.5f;  // bottom-left arc starts pointing left
    arc[s] = {std::cos(a), std::sin(a)};
  }
  // Corners run counter-clockwise from the bottom-left, giving 4 * (segments + 1) points: 36 for 8
  // segments.
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= segments; ++s) {
      vec2 d = arc[s];
      for (int k = 0; k < corner; ++k) d = {-d.y, d.x};
      out.push_back(centres[corner] + radius * d);
    }
  }
}

// Keeps the part where dot(p, normal) <= limit. The result is built in scratch and swapped in, so
// scratch must be a different vector from poly.
void ClipConvex(std::vector<vec2>& poly, vec2 normal, float limit, std::vector<vec2>& scratch) {
  scratch.clear();
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    vec2 a = poly[i], b = poly[(i + 1) % n];
    float da = glm::dot(a, normal) - limit, db = glm::dot(b, normal) - limit;
    if (da <= 0) scratch.push_back(a);
    // Strict signs keep a vertex lying on the line from being added twice. With da = -2 and db = 6
    // the cut is at -2 / -8 = 0.25 of the edge.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) scratch.push_back(a + (b - a) * (da / (da - db)));
  }
  poly.swap(scratch);
}

namespace {

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign, so -90 needs the added turn to become 270.
  return a < 0 ? a + 360.0f : a;
}

// Where a ray from inside a convex polygon leaves it.
vec2 RayExit(const std::vector<vec2>& poly, vec2 origin, vec2 dir) {
  float best = 1e30f;
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    vec2 a = poly[i], e = poly[(i + 1) % n] - a;
    float denom = dir.x * e.y - dir.y * e.x;
    if (std::fabs(denom) < 1e-12f) continue;
    vec2 w = a - origin;
    float t = (w.x * e.y - w.y * e.x) / denom;
    float u = (w.x * dir.y - w.y * dir.x) / denom;
    // t is the distance along the ray and u the position on the edge. The slack on u stops a ray
    // aimed at a corner from slipping between two edges.
    if (t >= 0 && u >= -1e-5f && u <= 1 + 1e-5f) best = std::min(best, t);
  }
  return best < 1e30f ? origin + dir * best : origin;
}

}  // namespace

void RadialSector(const std::vector<vec2>& poly, vec2 centre, vec2 half, float startDegrees, float amount,
                  bool clockwise, std::vector<vec2>& out) {
  out.clear();
  if (poly.size() < 3 || amount <= 0) return;
  amount = std::min(amount, 1.0f);
  const float sweep = amount * 360.0f;
  // Keeps angleOf from dividing by zero on a flat box.
  half = glm::max(half, vec2(1e-6f));
  auto angleOf = [&](vec2 p) {
    vec2 q = (p - centre) / half;
    return std::atan2(q.y, q.x) * 57.2957795f;
  };
  auto rel = [&](vec2 p) { return clockwise ? Wrap360(startDegrees - angleOf(p)) : Wrap360(angleOf(p) - startDegrees); };
  auto dirAt = [&](float deg) {
    float a = deg / 57.2957795f;
    return vec2(std::cos(a), std::sin(a)) * half;
  };
  const size_t n = poly.size();
  // Reads the polygon backwards for a clockwise sweep, which relies on poly being
  // counter-clockwise.
  auto at = [&](size_t k) -> vec2 { return clockwise ? poly[(n - k % n) % n] : poly[k % n]; };
  // The first vertex past the start ray, in the sweep direction.
  size_t first = 0;
  float bestRel = 1e9f;
  for (size_t k = 0; k < n; ++k) {
    float r = rel(at(k));
    // A vertex on the start ray is skipped, because the ray's own exit point already stands for
    // it.
    if (r > 1e-4f && r < bestRel) {
      bestRel = r;
      first = k;
    }
  }
  out.push_back(RayExit(poly, centre, dirAt(startDegrees)));
  for (size_t j = 0; j < n; ++j) {
    vec2 v = at(first + j);
    float r = rel(v);
    if (r <= 1e-4f || r >= sweep) break;
    out.push_back(v);
  }
  // A full sweep would end on the starting point, so the second exit is left out.
  if (amount < 1) out.push_back(RayExit(poly, centre, dirAt(clockwise ? startDegrees - sweep : startDegrees + sweep)));
}

}  // namespace airside::ui
