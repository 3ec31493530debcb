/*
 * Walks the broadphase along a segment and reports the shapes it crosses through a callback.
 * CastRay fills a Walker, the broadphase hands it objects whose bounds the ray may cross, and
 * TestShape tests each shape in its own frame. Hits arrive in broadphase order, not sorted by
 * distance. The callback's return value can shrink the Walker's limit, which later tests share, so
 * a nearest-hit caller prunes as it goes while a caller that wants everything returns 1.
 */
#include "engine/physics/ray_query.h"

#include <algorithm>
#include <cmath>

namespace airside::physics_detail {

namespace {

// Slab test against an axis-aligned box centred at the origin, in the box's frame.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float* t, btVector3* n) {
  // The ray is inside the box between its latest entry and earliest exit over the three slabs.
  // With half extents of 1, an origin at z = -5 and direction +z, the z slab gives 4 and 6, so the
  // hit is at 4 with normal (0, 0, -1).
  float tmin = 0, tmax = maxT;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab would divide by almost zero. It misses if it starts outside the
    // slab; otherwise this axis sets no bound.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
    float s = -1;
    if (t0 > t1) std::swap(t0, t1), s = 1;
    if (t0 > tmin) tmin = t0, axis = i, sign = s;
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;  // starts inside: not a hit, as for the other shapes
  *t = tmin;
  *n = btVector3(0, 0, 0);
  (*n)[axis] = sign;
  return true;
}

// Needs a unit d, which is why the quadratic has no leading coefficient. From z = -5 along +z
// towards a radius of 1, b = -5 and c = 24, so disc = 1 and the hit is at 4. A sphere behind the
// origin gives a negative hit and is dropped.
bool RaySphere(const btVector3& o, const btVector3& d, float r, float maxT, float* t, btVector3* n) {
  float b = o.dot(d);
  float c = o.dot(o) - r * r;
  if (c <= 0) return false;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return false;
  float hit = -b - std::sqrt(disc);
  if (hit < 0 || hit > maxT) return false;
  *t = hit;
  *n = (o + d * hit) / r;
  return true;
}

// Local-frame analytic test; returns false in *handled for shapes it does not know.
bool RayLocal(const btCollisionShape* shape, const btVector3& o, const btVector3& d, float maxT, float* t,
              btVector3* n, bool* handled) {
  *handled = true;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxT, t, n);
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), maxT, t, n);
    default:
      *handled = false;
      return false;
  }
}

struct BulletSingle : btCollisionWorld::RayResultCallback {
  RayHitRecord hit;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Lowering the closest fraction makes Bullet pass over farther triangles, so the record left
    // at the end is the nearest in this shape.
    m_closestHitFraction = r.m_hitFraction;
    hit.object = r.m_collisionObject;
    hit.fraction = float(r.m_hitFraction);
    hit.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return r.m_hitFraction;
  }
};

struct Walker : btBroadphaseRayCallback {
  btVector3 from, to, dir;
  float length = 0;
  int mask = -1;
  const std::function<bool(const btCollisionObject*)>* accept = nullptr;
  const std::function<float(const RayHitRecord&)>* onHit = nullptr;
  float limit = 1;  // fraction

  // World-space test of one shape at xf; childIndex tags compound parts.
  void TestShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& xf, int childIndex) {
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        TestShape(obj, compound->getChildShape(i), xf * compound->getChildTransform(i), i);
      return;
    }
    btTransform inv = xf.inverse();
    btVector3 o = inv(from);
    // A direction takes the rotation only. With no scale in xf, d keeps unit length and t stays a
    // world distance, which t / length below relies on.
    btVector3 d = inv.getBasis() * dir;
    float t;
    btVector3 n;
    bool handled;
    if (RayLocal(shape, o, d, length * limit, &t, &n, &handled)) {
      RayHitRecord h{obj, xf.getBasis() * n, t / length, childIndex};
      limit = std::min(limit, (*onHit)(h));
      return;
    }
    if (handled) return;
    BulletSingle cb;
    cb.m_closestHitFraction = limit;
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, xf, cb);
    if (cb.hit.object) {
      if (childIndex >= 0) cb.hit.index = childIndex;
      limit = std::min(limit, (*onHit)(cb.hit));
    }
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!(proxy->m_collisionFilterGroup & mask) || !(*accept)(obj)) return true;
    TestShape(obj, obj->getCollisionShape(), obj->getWorldTransform(), -1);
    return true;
  }
};

}  // namespace

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
             const std::function<bool(const btCollisionObject*)>& accept,
             const std::function<float(const RayHitRecord&)>& onHit) {
  Walker w;
  w.from = from;
  w.to = to;
  w.length = float((to - from).length());
  if (w.length <= 0) return;
  w.dir = (to - from) / w.length;
  w.mask = mask;
  w.accept = &accept;
  w.onHit = &onHit;
  for (int i = 0; i < 3; ++i) {
    // The broadphase reads these fields from the callback for its bounds tests, so they must be
    // set before rayTest. A zero component gets a huge inverse instead of a division by zero.
    w.m_rayDirectionInverse[i] = w.dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / w.dir[i];
    w.m_signs[i] = w.m_rayDirectionInverse[i] < 0;
  }
  w.m_lambda_max = w.dir.dot(to - from);
  world.getBroadphase()->rayTest(from, to, w);
}

}  // namespace airside::physics_detail
