/*
 * Flattens the colliders of a transform tree into one world-space triangle list with bounds.
 * Collect walks the tree and filters, AddCollider turns each shape into a box or copies its mesh,
 * and AddVertex and AddTriangle do the appending. An obstacle is recorded twice, as flagged
 * triangles and as a convex footprint with a height range. Triangle indices start from the current
 * vertex count, so several roots can be gathered into the same output.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace airside {

namespace {

int AddVertex(NavGeometry& g, vec3 p) {
  // The first vertex seeds both bounds; starting from their default of zero would stretch them to
  // the origin.
  if (g.verts.empty()) g.boundsMin = g.boundsMax = p;
  g.boundsMin = glm::min(g.boundsMin, p);
  g.boundsMax = glm::max(g.boundsMax, p);
  g.verts.insert(g.verts.end(), {p.x, p.y, p.z});
  return int(g.verts.size() / 3) - 1;
}

void AddTriangle(NavGeometry& g, int a, int b, int c, bool obstacle) {
  g.tris.insert(g.tris.end(), {a, b, c});
  // One entry per triangle, in step with tris, because readers index it by triangle number.
  g.obstacle.push_back(obstacle ? 1 : 0);
}

// Twice the signed area of the triangle o, a, b in XZ, and zero when they lie on a line. For o
// (0,0), a (1,0), b (0,1) it is 1.
float Cross2(vec3 o, vec3 a, vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// Convex hull of the corners seen from above (monotone chain).
void AddVolume(NavGeometry& g, std::vector<vec3> pts) {
  std::sort(pts.begin(), pts.end(), [](vec3 a, vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  std::vector<vec3> hull(pts.size() * 2);
  size_t k = 0;
  // Popping on zero also drops duplicates and points along an edge, so an upright box's eight
  // corners leave four.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Walks back for the other side of the hull; t stops it from popping the first side. Callers
  // pass at least three points, so size() - 1 cannot wrap.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross2(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // k counts the start point twice, so a triangle gives 4, while points on one line give at most
  // 3.
  if (k < 4) return;  // degenerate footprint
  NavObstacleVolume v;
  v.minY = pts[0].y;
  v.maxY = pts[0].y;
  // Heights come from all the points, since the hull has dropped those above or below its corners.
  for (vec3 p : pts) {
    v.minY = std::min(v.minY, p.y);
    v.maxY = std::max(v.maxY, p.y);
  }
  for (size_t i = 0; i + 1 < k; ++i) v.polygon.insert(v.polygon.end(), {hull[i].x, hull[i].y, hull[i].z});
  g.obstacleVolumes.push_back(std::move(v));
}

// A box in the collider's local space (centre, full size), as 12 triangles in world space.
void AddBox(NavGeometry& g, const mat4& toWorld, vec3 center, vec3 size, bool obstacle) {
  vec3 h = size * 0.5f;
  int base = -1;
  std::vector<vec3> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the sides: 5 sets bits 0 and 2, giving +x, -y, +z. Each corner is
    // transformed by itself, so rotation and scale carry over.
    vec3 corner = vec3(toWorld * vec4(center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1));
    corners.push_back(corner);
    int v = AddVertex(g, corner);
    if (i == 0) base = v;
  }
  if (obstacle) AddVolume(g, corners);
  // Entries are the corner numbers from the loop above. Face {0, 2, 3, 1} becomes triangles 0, 2,
  // 3 and 0, 3, 1.
  static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    AddTriangle(g, base + f[0], base + f[1], base + f[2], obstacle);
    AddTriangle(g, base + f[0], base + f[2], base + f[3], obstacle);
  }
}

void AddCollider(NavGeometry& g, const Collider& c, bool obstacle) {
  const mat4& toWorld = c.transform()->localToWorldMatrix();
  ColliderShape s = c.shape();
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      AddBox(g, toWorld, s.center, s.size, obstacle);
      break;
    case ColliderShape::Kind::Sphere:
      AddBox(g, toWorld, s.center, vec3(2 * s.radius), obstacle);
      break;
    case ColliderShape::Kind::Capsule: {
      vec3 size(2 * s.radius);
      // The height runs along the capsule's axis and is at least the diameter: radius 0.5, height
      // 2 and direction 1 give 1 x 2 x 1.
      size[std::clamp(s.direction, 0, 2)] = std::max(s.height, 2 * s.radius);
      AddBox(g, toWorld, s.center, size, obstacle);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const auto& mc = static_cast<const MeshCollider&>(c);
      int base = int(g.verts.size() / 3);
      std::vector<vec3> world;
      for (vec3 v : mc.vertices()) world.push_back(vec3(toWorld * vec4(v, 1)));
      for (vec3 v : world) AddVertex(g, v);
      // The footprint is the convex hull of the whole mesh, so the hollow of an L-shaped obstacle
      // is blocked too.
      if (obstacle && world.size() >= 3) AddVolume(g, world);
      const auto& idx = mc.indices();
      for (size_t i = 0; i + 2 < idx.size(); i += 3)
        AddTriangle(g, base + int(idx[i]), base + int(idx[i + 1]), base + int(idx[i + 2]), obstacle);
      break;
    }
  }
}

void Collect(const Transform* t, uint32_t walkableMask, uint32_t obstacleMask, NavGeometry& out) {
  GameObject* go = t->gameObject();
  // An inactive object ends the walk for its whole branch. An agent's object, by contrast, only
  // has its own colliders skipped, and its children are still visited.
  if (!go->activeInHierarchy()) return;
  uint32_t bit = 1u << unsigned(go->layer());
  // Agents' own bodies are not ground to walk on.
  if ((bit & (walkableMask | obstacleMask)) && !go->GetComponent<NavMeshAgent>())
    for (auto& comp : go->components()) {
      auto* c = ComponentAs<const Collider>(comp.get());
      if (!c || !c->enabled() || c->isTrigger || c->destroyPending()) continue;
      // A layer in both masks counts as an obstacle.
      AddCollider(out, *c, (bit & obstacleMask) != 0);
    }
  for (const Transform* child : t->children()) Collect(child, walkableMask, obstacleMask, out);
}

}  // namespace

void CollectNavGeometry(const Transform* root, uint32_t walkableMask, uint32_t obstacleMask, NavGeometry& out) {
  Collect(root, walkableMask, obstacleMask, out);
}

}  // namespace airside
