#pragma once
// Internal to the physics module: Bullet shapes built from collider descriptions, and glm <-> Bullet
// conversions. Bullet stays out of the public headers.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace airside::physics_detail {

inline btVector3 ToBt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 ToGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat ToGlm(const btQuaternion& q) { return quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // triangle data a mesh shape points into
  vec3 offset{0};                        // scaled centre, in the object's rotated frame
};

// Builds the shape of c at the given world scale. forceConvex turns a triangle mesh into its hull
// (dynamic bodies cannot use concave meshes). Returns nothing, with a log line, for an unusable mesh.
std::optional<BuiltShape> BuildShape(const Collider& c, const ColliderShape& desc, vec3 scale, bool forceConvex);

// Gives a built box, sphere or capsule the size it has at a new world scale, in place, as BuildShape would
// have built it. False for a mesh (its triangles are scaled when built) or a shape that was never built.
bool ResizeShape(BuiltShape& built, const ColliderShape& desc, vec3 scale);

}  // namespace airside::physics_detail
