#pragma once
// MeshCollider: a static triangle mesh, or the convex hull of its vertices when convex is set (dynamic
// bodies always use the hull). Triangles are index triples into the vertex list.
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace airside {

class MeshCollider : public Collider {
 public:
  bool convex = false;

  // Replaces the mesh. Triangles with an index out of range are dropped with a log line.
  void SetMesh(std::vector<vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.meshVersion = version_;
    s.convex = convex;
    return s;
  }

 private:
  std::vector<vec3> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t version_ = 0;
};

}  // namespace airside
