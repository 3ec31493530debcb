#pragma once
// Internal to the physics module: ray casts that walk Bullet's broadphase and test boxes, spheres and
// compound parts analytically (Bullet's iterative ray test costs microseconds per shape); other shapes fall
// back to Bullet's own test.
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace airside::physics_detail {

struct RayHitRecord {
  const btCollisionObject* object = nullptr;
  btVector3 normal{0, 0, 0};
  float fraction = 1;  // of the ray's length
  int index = -1;      // compound child, or mesh triangle
};

// Calls onHit for every shape the segment from -> to crosses, on objects that accept(object) allows.
// onHit returns the fraction beyond which further hits are not wanted (1 to keep all).
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
             const std::function<bool(const btCollisionObject*)>& accept,
             const std::function<float(const RayHitRecord&)>& onHit);

}  // namespace airside::physics_detail
