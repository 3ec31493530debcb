/*
 * Builds flat, vertex-coloured meshes by stacking polygon fans and bands in a FlatBuilder, whose
 * arrays then go to Mesh::Create. Outlines run counter-clockwise seen from +Z, and the winding in
 * Fan and Band relies on that to face -Z. Stacked layers differ by small z steps, the smaller z
 * being nearer the camera. Fan puts its centre vertex at the origin, so code that draws a polygon
 * elsewhere must overwrite that vertex right after the call.
 */
#include "engine/kits/match3/match3_tile_meshes.h"

#include <cmath>
#include <vector>

namespace airside::match3 {

namespace {

constexpr float kPi = 3.14159265f;
const vec4 kFace{1, 1, 1, 1};
const vec4 kRim{0.45f, 0.45f, 0.5f, 1};

// Collects fans of flat polygons facing -Z.
struct FlatBuilder {
  std::vector<vec3> vertices, normals;
  std::vector<vec4> colors;
  std::vector<uint32_t> triangles;

  // points run counter-clockwise seen from +Z; the fan is wound the other way, so it faces -Z.
  void Fan(const std::vector<vec2>& points, float z, vec4 color, float scale = 1) {
    // The centre goes in before the outline, so afterwards it sits points.size() + 1 places from
    // the end; code that moves it counts on this order.
    uint32_t centre = Add({0, 0}, z, color);
    uint32_t first = uint32_t(vertices.size());
    for (vec2 p : points) Add(p * scale, z, color);
    for (uint32_t i = 0; i < points.size(); ++i) {
      // The modulo closes the loop: with 4 points, i = 3 gives a = first + 3 and b = first.
      uint32_t a = first + i, b = first + (i + 1) % uint32_t(points.size());
      triangles.insert(triangles.end(), {centre, b, a});
    }
  }
  // A band between two outlines of the same point count (rings).
  void Band(const std::vector<vec2>& outer, const std::vector<vec2>& inner, float z, vec4 color) {
    uint32_t o = uint32_t(vertices.size());
    for (vec2 p : outer) Add(p, z, color);
    uint32_t in = uint32_t(vertices.size());
    for (vec2 p : inner) Add(p, z, color);
    uint32_t n = uint32_t(outer.size());
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t j = (i + 1) % n;
      triangles.insert(triangles.end(), {o + i, in + j, o + j});
      triangles.insert(triangles.end(), {o + i, in + i, in + j});
    }
  }
  void Quad(vec2 centre, vec2 half, float z, vec4 color) {
    Fan({centre + vec2(half.x, -half.y), centre + half, centre + vec2(-half.x, half.y), centre - half}, z, color);
    // Fan() centres on the origin: move the centre vertex onto the quad's centre.
    vertices[vertices.size() - 5] = vec3(centre, z);
  }
  uint32_t Add(vec2 p, float z, vec4 color) {
    vertices.push_back({p.x, p.y, z});
    normals.push_back({0, 0, -1});
    colors.push_back(color);
    return uint32_t(vertices.size() - 1);
  }
  std::shared_ptr<Mesh> Build() { return Mesh::Create(vertices, normals, triangles, colors); }
};

// The last corner stops one step short of the full turn, because Fan and Band join it to the first
// themselves.
std::vector<vec2> Regular(int corners, float radius, float startDegrees) {
  std::vector<vec2> out;
  for (int i = 0; i < corners; ++i) {
    float a = (startDegrees + 360.f * float(i) / float(corners)) * kPi / 180;
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

std::vector<vec2> Outline(TileShape shape) {
  const float r = kTileRadius;
  switch (shape) {
    case TileShape::Circle: return Regular(28, r * 0.95f, 0);
    // Starting at 45 degrees makes the sides run along the axes; a corner radius of 1.2 r gives a
    // half side of about 0.85 r, or 0.36.
    case TileShape::Square: return Regular(4, r * 1.2f, 45);
    case TileShape::Triangle: {
      std::vector<vec2> t = Regular(3, r * 1.15f, 90);
      for (vec2& p : t) p.y -= r * 0.15f;  // sits on its base, centred by area
      return t;
    }
    case TileShape::Diamond: {
      std::vector<vec2> d = Regular(4, r * 1.05f, 90);
      for (vec2& p : d) p.x *= 0.8f;
      return d;
    }
    case TileShape::Hexagon: return Regular(6, r, 0);
    // Tips and notches alternate every 36 degrees, beginning with a tip at the top. The outline is
    // not convex, but a fan from the origin still fills it because every edge can be seen from
    // there.
    case TileShape::Star: {
      std::vector<vec2> s;
      for (int i = 0; i < 10; ++i) {
        float a = (90 + 36.f * float(i)) * kPi / 180;
        float radius = i % 2 == 0 ? r * 1.08f : r * 0.5f;
        s.push_back({radius * std::cos(a), radius * std::sin(a)});
      }
      return s;
    }
  }
  // Reached only by a value that none of the cases names.
  return Regular(28, r, 0);
}

}  // namespace

std::shared_ptr<Mesh> TileShapeMesh(TileShape shape) {
  FlatBuilder b;
  std::vector<vec2> outline = Outline(shape);
  // The rim is the same outline 14% larger and set behind the face, so only its border shows. For
  // a circle it reaches 0.42 * 0.95 * 1.14 = 0.455, inside the half cell of 0.5.
  b.Fan(outline, 0.01f, kRim, 1.14f);
  b.Fan(outline, 0, kFace);
  // A soft highlight towards the top left, in the face colour lifted.
  std::vector<vec2> shine = outline;
  for (vec2& p : shine) p = p * 0.35f + vec2(-0.09f, 0.1f);
  b.Fan(shine, -0.005f, vec4(1.35f, 1.35f, 1.35f, 1));
  b.vertices[b.vertices.size() - shine.size() - 1] = vec3(-0.09f, 0.1f, -0.005f);
  return b.Build();
}

std::shared_ptr<Mesh> BlasterMarkMesh() {
  FlatBuilder b;
  b.Quad({0, 0}, {0.3f, 0.06f}, 0, kFace);
  b.Fan({{0.46f, 0}, {0.3f, 0.15f}, {0.3f, -0.15f}}, 0, kFace);
  // Three points follow the centre, hence 4 from the end. Left at the origin, the centre would
  // stretch the arrowhead back over the bar; x = 0.35 lies inside it, between 0.3 and 0.46.
  b.vertices[b.vertices.size() - 4] = vec3(0.35f, 0, 0);
  b.Fan({{-0.46f, 0}, {-0.3f, -0.15f}, {-0.3f, 0.15f}}, 0, kFace);
  b.vertices[b.vertices.size() - 4] = vec3(-0.35f, 0, 0);
  return b.Build();
}

std::shared_ptr<Mesh> RingMarkMesh() {
  FlatBuilder b;
  b.Band(Regular(24, 0.3f, 0), Regular(24, 0.2f, 0), 0, kFace);
  b.Fan(Regular(12, 0.08f, 0), 0, kFace);
  return b.Build();
}

namespace {
// Corners cut at 45 degrees read as rounded at phone size.
std::vector<vec2> PlateOutline(float half) {
  // A half size of 0.5 cuts 0.09 off each corner along both sides.
  float c = half * 0.18f;
  return {{half, -half + c}, {half, half - c}, {half - c, half}, {-half + c, half}, {-half, half - c},
          {-half, -half + c}, {-half + c, -half}, {half - c, -half}};
}
}  // namespace

std::shared_ptr<Mesh> PlateMesh(float half) {
  FlatBuilder b;
  b.Fan(PlateOutline(half), 0, kFace);
  return b.Build();
}

std::shared_ptr<Mesh> PlatesMesh(const std::vector<PlateAt>& plates, float half) {
  FlatBuilder b;
  std::vector<vec2> outline = PlateOutline(half);
  for (const PlateAt& p : plates) {
    std::vector<vec2> moved = outline;
    for (vec2& v : moved) v += p.centre;
    b.Fan(moved, 0, p.color);
    // Each plate adds 9 vertices, a centre and 8 corners. Without this move every plate would fan
    // out from the mesh's origin.
    b.vertices[b.vertices.size() - moved.size() - 1] = vec3(p.centre, 0);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BarMesh(vec2 half) {
  FlatBuilder b;
  b.Quad({0, 0}, half, 0, kFace);
  return b.Build();
}

}  // namespace airside::match3
