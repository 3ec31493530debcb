// Geometry of the built-in primitives. Triangles are ordered so that cross(b - a, c - a) points outwards,
// the same rule Mesh::RecalculateNormals uses.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/mesh.h"

namespace airside {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  Mesh& m;
  uint32_t Vertex(vec3 p, vec3 n, vec2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return uint32_t(m.vertices.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { m.triangles.insert(m.triangles.end(), {a, b, c}); }
  // A rectangle around c spanned by half-axes u and v, facing n.
  void Face(vec3 c, vec3 u, vec3 v, vec3 n) {
    // u runs along the texture's u, v along its v; only the triangle order follows the facing.
    bool flip = glm::dot(glm::cross(u, v), n) < 0;
    // Texture v is 0 at the image's top row, so the +v edge gets v = 0.
    uint32_t a = Vertex(c - u - v, n, {0, 1});
    uint32_t b = Vertex(c + u - v, n, {1, 1});
    uint32_t d = Vertex(c + u + v, n, {1, 0});
    uint32_t e = Vertex(c - u + v, n, {0, 0});
    if (flip) {
      Tri(a, d, b);
      Tri(a, e, d);
    } else {
      Tri(a, b, d);
      Tri(a, d, e);
    }
  }
  // A lathe around Y: rings[i] = (radius, y), normals given per ring as (radial, y) directions.
  void Lathe(const std::vector<vec2>& rings, const std::vector<vec2>& ringNormals, int segments) {
    uint32_t base = uint32_t(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r)
      for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        vec3 radial{std::cos(a), 0, std::sin(a)};
        vec3 p = radial * rings[r].x + vec3(0, rings[r].y, 0);
        vec3 n = glm::normalize(radial * ringNormals[r].x + vec3(0, ringNormals[r].y, 0));
        Vertex(p, n, {float(s) / float(segments), 1 - float(r) / float(rings.size() - 1)});
      }
    uint32_t stride = uint32_t(segments + 1);
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
      // A ring of radius 0 is a pole: one triangle of each quad there has no area, so it is left out.
      bool lowPole = rings[r].x < 1e-5f, highPole = rings[r + 1].x < 1e-5f;
      for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
        // Rings go up in y; around the ring the angle runs from +X towards +Z.
        if (!lowPole) Tri(a, c, b);
        if (!highPole) Tri(b, c, d);
      }
    }
  }
  void Disc(float y, float radius, bool up, int segments) {
    vec3 n{0, up ? 1.f : -1.f, 0};
    uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      if (up) Tri(centre, first + s + 1, first + s);
      else Tri(centre, first + s, first + s + 1);
    }
  }
};

void Hemisphere(std::vector<vec2>& rings, std::vector<vec2>& normals, float centreY, float radius, bool top,
                int steps) {
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    float phi = top ? t * kPi * 0.5f : -kPi * 0.5f + t * kPi * 0.5f;  // bottom: -90..0, top: 0..90 degrees
    rings.push_back({std::cos(phi) * radius, centreY + std::sin(phi) * radius});
    normals.push_back({std::cos(phi), std::sin(phi)});
  }
}

}  // namespace

int PrimitiveDetail::LevelFor(float pixelRadius) {
  // The outline of n segments strays r (1 - cos(pi / n)) from the circle of radius r: the largest radius
  // each level draws within the allowed error.
  static const auto kLargest = [] {
    std::array<float, kLevels> r{};
    for (int level = 0; level < kLevels; ++level)
      r[size_t(level)] = kMaxOutlineError / (1 - std::cos(kPi / float(kSegments[level])));
    return r;
  }();
  for (int level = 0; level + 1 < kLevels; ++level)
    if (pixelRadius <= kLargest[size_t(level)]) return level;
  return kLevels - 1;
}

std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type, int segments) {
  auto mesh = std::make_shared<Mesh>();
  Builder b{*mesh};
  segments = std::max(segments, 3);
  switch (type) {
    case PrimitiveType::Cube: {
      const float h = 0.5f;
      for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
          vec3 n(0), u(0), v(0);
          n[axis] = sign;
          u[(axis + 1) % 3] = h;
          v[(axis + 2) % 3] = h;
          b.Face(n * h, u, v, n);
        }
      break;
    }
    case PrimitiveType::Sphere: {
      // Steps from pole to pole as fine as those around, so no outline is coarser than the detail rule
      // allows; an even count keeps the equator, the widest ring.
      const int steps = 2 * ((segments + 3) / 4);
      std::vector<vec2> rings, normals;
      for (int i = 0; i <= steps; ++i) {
        float phi = -kPi * 0.5f + kPi * float(i) / float(steps);
        rings.push_back({std::cos(phi) * 0.5f, std::sin(phi) * 0.5f});
        normals.push_back({std::cos(phi), std::sin(phi)});
      }
      b.Lathe(rings, normals, segments);
      break;
    }
    case PrimitiveType::Cylinder:
      b.Lathe({{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
      b.Disc(1, 0.5f, true, segments);
      b.Disc(-1, 0.5f, false, segments);
      break;
    case PrimitiveType::Capsule: {
      const int steps = (segments + 3) / 4;  // per quarter turn, as fine as those around
      std::vector<vec2> rings, normals;
      Hemisphere(rings, normals, -0.5f, 0.5f, false, steps);
      Hemisphere(rings, normals, 0.5f, 0.5f, true, steps);
      b.Lathe(rings, normals, segments);
      break;
    }
    case PrimitiveType::Plane:
      b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
      break;
    case PrimitiveType::Quad:
      // Faces the default camera, which looks along +Z.
      b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      break;
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace airside
