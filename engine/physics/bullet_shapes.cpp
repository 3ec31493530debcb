/*
 * Turns a collider's description and world scale into a Bullet shape, or gives an existing
 * primitive a new size. Building and resizing take their numbers from the same size helpers, so
 * both end with equal shapes. Each entry point makes the scale non-negative before calling those
 * helpers, which depend on it. Meshes take the build path only, since the scale goes into their
 * vertices.
 */
#include "engine/physics/bullet_shapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"

namespace airside::physics_detail {

namespace {
// Floor for half extents and radii, so that a flat or zero-scaled shape keeps some thickness.
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

std::optional<BuiltShape> BuildMesh(const Collider& c, vec3 scale, bool convex) {
  const auto* mc = dynamic_cast<const MeshCollider*>(&c);
  // A collider that is not a MeshCollider yields empty lists and so ends in one of the warnings
  // below.
  const auto& verts = mc ? mc->vertices() : std::vector<vec3>{};
  const auto& idx = mc ? mc->indices() : std::vector<uint32_t>{};
  BuiltShape out;
  if (convex) {
    if (verts.empty()) {
      Log::Warning("MeshCollider on '" + c.gameObject()->name + "' has no vertices; it collides with nothing");
      return std::nullopt;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which is then done once after the last point.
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
  // Stops at the last full triple: 7 indices give 2 triangles.
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    out.mesh->addTriangle(ToBt(verts[idx[i]] * scale), ToBt(verts[idx[i + 1]] * scale),
                          ToBt(verts[idx[i + 2]] * scale), false);
  // The shape points at the triangle data instead of copying it. The data is on the heap, so
  // moving the BuiltShape leaves that pointer valid, but the mesh must live as long as the shape
  // is used.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true, true);
  return out;
}
}  // namespace

namespace {
// The sizes of the primitive shapes at a world scale, one rule for building a shape and for resizing it.
struct BoxSize {
  vec3 half;
  float margin;
};
BoxSize BoxSizeOf(const ColliderShape& d, vec3 scale) {
  // Bullet takes the margin out of the half extents, so it is held to half the smallest one. A
  // size of (2, 0, 4) at scale 1 gives half extents (1, 0.001, 2) and a margin of 0.0005.
  vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, vec3(kMinExtent));
  return {half, std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f)};
}

float SphereRadiusOf(const ColliderShape& d, vec3 scale) {
  // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5.
  return std::max(std::abs(d.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
}

struct CapsuleSize {
  int axis;
  float radius, cylinder;
};
CapsuleSize CapsuleSizeOf(const ColliderShape& d, vec3 scale) {
  int axis = std::clamp(d.direction, 0, 2);
  float axisScale = scale[axis];
  float sideScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float r = std::max(std::abs(d.radius) * sideScale, kMinExtent);
  float h = std::abs(d.height) * axisScale;
  // Bullet's capsule height leaves out the two caps. Radius 0.5 and height 2 along Y at scale (2,
  // 3, 1) give a radius of 1, a full height of 6 and a cylinder of 4.
  return {axis, r, std::max(h - 2 * r, 0.0f)};  // a capsule shorter than its width is a sphere
}

btBoxShape MakeBox(const BoxSize& s) {
  btBoxShape box(ToBt(s.half));
  box.setMargin(s.margin);
  return box;
}

// Overwrites a shape with a freshly made one of the same type: the same state a new shape would have,
// without a new allocation or a new Bullet object.
template <class Shape>
void Overwrite(btCollisionShape* shape, const Shape& fresh) {
  static_assert(std::is_copy_assignable_v<Shape>, "shapes resized in place are plain values");
  // The static_cast below checks nothing itself, so a description whose kind differs from the
  // built shape must be stopped here.
  AIRSIDE_ASSERT(shape->getShapeType() == fresh.getShapeType(), "resize a shape with one of its own type");
  *static_cast<Shape*>(shape) = fresh;
}
}  // namespace

std::optional<BuiltShape> BuildShape(const Collider& c, const ColliderShape& d, vec3 scale, bool forceConvex) {
  // The helpers pick the largest axis with a plain max, which would choose 1 from (-3, 1, 1).
  scale = glm::abs(scale);
  BuiltShape out;
  // Bullet's primitives are centred on their own origin, so the scaled centre travels beside the
  // shape.
  out.offset = d.center * scale;
  switch (d.kind) {
    case ColliderShape::Kind::Box:
      out.shape = std::make_unique<btBoxShape>(MakeBox(BoxSizeOf(d, scale)));
      return out;
    case ColliderShape::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(SphereRadiusOf(d, scale));
      return out;
    case ColliderShape::Kind::Capsule: {
      CapsuleSize s = CapsuleSizeOf(d, scale);
      if (s.axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(s.radius, s.cylinder);
      else if (s.axis == 1) out.shape = std::make_unique<btCapsuleShape>(s.radius, s.cylinder);
      else out.shape = std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinder);
      return out;
    }
    case ColliderShape::Kind::Mesh:
      // BuildMesh returns its own BuiltShape with a zero offset: the vertices alone place a mesh.
      return BuildMesh(c, scale, d.convex || forceConvex);
  }
  return std::nullopt;
}

bool ResizeShape(BuiltShape& built, const ColliderShape& d, vec3 scale) {
  if (!built.shape) return false;
  scale = glm::abs(scale);
  btCollisionShape* shape = built.shape.get();
  switch (d.kind) {
    case ColliderShape::Kind::Box: Overwrite(shape, MakeBox(BoxSizeOf(d, scale))); break;
    case ColliderShape::Kind::Sphere: Overwrite(shape, btSphereShape(SphereRadiusOf(d, scale))); break;
    case ColliderShape::Kind::Capsule: {
      CapsuleSize s = CapsuleSizeOf(d, scale);
      if (s.axis == 0) Overwrite(shape, btCapsuleShapeX(s.radius, s.cylinder));
      else if (s.axis == 1) Overwrite(shape, btCapsuleShape(s.radius, s.cylinder));
      else Overwrite(shape, btCapsuleShapeZ(s.radius, s.cylinder));
      break;
    }
    case ColliderShape::Kind::Mesh: return false;  // its triangles hold the scale: built anew
  }
  // Reached only after a resize, so a false result leaves built unchanged.
  built.offset = d.center * scale;
  return true;
}

}  // namespace airside::physics_detail
