#pragma once
// The triangles a navigation surface is built from: the solid colliders below a root, in world space.
// Boxes and meshes give their faces; spheres and capsules give their bounding boxes.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace airside {

class Transform;

// The footprint of an obstacle collider: a convex polygon in XZ (x, y, z triples) with its height range.
struct NavObstacleVolume {
  std::vector<float> polygon;
  float minY = 0, maxY = 0;
  bool operator==(const NavObstacleVolume&) const = default;
};

struct NavGeometry {
  std::vector<float> verts;             // x, y, z per vertex
  std::vector<int> tris;                // three vertex indices per triangle
  std::vector<unsigned char> obstacle;  // per triangle: 1 = never walkable (carves a hole)
  std::vector<NavObstacleVolume> obstacleVolumes;  // marked unwalkable even where they lie flat
  vec3 boundsMin{0}, boundsMax{0};
  int triangleCount() const { return int(tris.size() / 3); }
  bool operator==(const NavGeometry&) const = default;
};

// Appends the enabled, solid colliders on active objects at and below root whose layer is in walkableMask or
// obstacleMask (those in obstacleMask as obstacles). Objects carrying a NavMeshAgent are left out.
void CollectNavGeometry(const Transform* root, uint32_t walkableMask, uint32_t obstacleMask, NavGeometry& out);

}  // namespace airside
