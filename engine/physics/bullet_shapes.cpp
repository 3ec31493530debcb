#include "engine/physics/bullet_shapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"

namespace airside::physics_detail {

namespace {
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

std::optional<BuiltShape> BuildMesh(const Collider& c, vec3 scale, bool convex) {
  const auto* mc = dynamic_cast<const MeshCollider*>(&c);
  const auto& verts = mc ? mc->vertices() : std::vector<vec3>{};
  const auto& idx = mc ? mc->indices() : std::vector<uint32_t>{};
  BuiltShape out;
  if (convex) {
    if (verts.empty()) {
      Log::Warning("MeshCollider on '" + c.gameObject()->name + "' has no vertices; it collides with nothing");
      return std::nullopt;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (vec3 v : verts) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    out.shape = std::move(hull);
    return out;
  }
  if (idx.size() < 3) {
    Log::Warning("MeshCollider on '" + c.gameObject()->name + "' has no triangles; it collides with nothing");
    return std::nullopt;
  }
  out.mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    out.mesh->addTriangle(ToBt(verts[idx[i]] * scale), ToBt(verts[idx[i + 1]] * scale),
                          ToBt(verts[idx[i + 2]] * scale), false);
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true, true);
  return out;
}
}  // namespace

std::optional<BuiltShape> BuildShape(const Collider& c, const ColliderShape& d, vec3 scale, bool forceConvex) {
  scale = glm::abs(scale);
  BuiltShape out;
  out.offset = d.center * scale;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
      out.shape = std::move(box);
      return out;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::max(std::abs(d.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      out.shape = std::make_unique<btSphereShape>(r);
      return out;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float axisScale = scale[axis];
      float sideScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(std::abs(d.radius) * sideScale, kMinExtent);
      float h = std::abs(d.height) * axisScale;
      float cylinder = std::max(h - 2 * r, 0.0f);  // a capsule shorter than its width is a sphere
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return out;
    }
    case ColliderShape::Kind::Mesh:
      return BuildMesh(c, scale, d.convex || forceConvex);
  }
  return std::nullopt;
}

}  // namespace airside::physics_detail
