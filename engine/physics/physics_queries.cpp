// Ray casts, overlap tests and pointer picking against the physics world.
#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/rigidbody.h"

namespace airside {

using namespace physics_detail;

namespace {
constexpr float kLongestRay = 1e5f;  // keeps Bullet's hit fractions precise for "infinite" rays

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  bool hitTriggers = true;
  const PhysicsWorld::Impl* world = nullptr;
  std::vector<Collider*>* found = nullptr;  // each collider once
  // The index picks the part when the object is a body with several colliders. One collider can
  // report several contact points, so the list is searched before adding.
  void Add(const btCollisionObject* object, int index) {
    Collider* c = world->ColliderAt(object, index);
    if (c && std::find(found->begin(), found->end(), c) == found->end()) found->push_back(c);
  }
  // Tests one direction only: the object's layer bit against the query mask. The probe itself is
  // excluded, and triggers are dropped here, before any contact is computed for them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != query && (hitTriggers || !IsTrigger(o));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart, with a positive distance; those
    // are not overlaps.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either side, so the index has to be taken from the same side as
    // the object found.
    if (w0->getCollisionObject() == query) Add(w1->getCollisionObject(), index1);
    else Add(w0->getCollisionObject(), index0);
    return 0;
  }
};

// Collide includes triggers whatever the world setting is, UseGlobal follows the setting, and any
// other value leaves them out.
bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

using RawHit = RayHitRecord;
}  // namespace

// Turns a raw Bullet hit into engine terms. It fails when the object has no record or its collider
// is gone, and with a null out it only makes that check.
static bool FillHit(const PhysicsWorld::Impl& m, const RawHit& raw, const Ray& ray, float length, RaycastHit* out) {
  auto* p = static_cast<const ProxyRec*>(raw.object->getUserPointer());
  if (!p) return false;
  Collider* c = nullptr;
  if (p->kind == kColliderProxy) {
    c = static_cast<const ColliderRec*>(p)->collider.Get();
  } else {
    c = static_cast<const BodyRec*>(p)->ChildAt(raw.index);  // the compound part hit
  }
  if (!c) return false;
  if (out) {
    out->collider = c;
    out->gameObject = c->gameObject();
    out->transform = c->transform();
    Rigidbody* rb = c->attachedRigidbody();
    out->rigidbody = rb;
    // The fraction is relative to the length actually cast: 0.25 of a 200 unit ray is a distance
    // of 50.
    out->distance = raw.fraction * length;
    out->point = ray.GetPoint(out->distance);
    out->normal = glm::normalize(ToGlm(raw.normal));
    // For a dynamic body the index names a compound part, not a triangle, so it is reported as -1.
    out->triangleIndex = p->kind == kColliderProxy && c->shape().kind == ColliderShape::Kind::Mesh ? raw.index : -1;
  }
  return true;
}

static bool PrepareRay(const Ray& in, float maxDistance, Ray* ray, float* length) {
  float len2 = glm::dot(in.direction, in.direction);
  // Written as negated comparisons so that NaN is refused along with a zero direction and a
  // distance of zero or less.
  if (!(len2 > 0) || !(maxDistance > 0)) return false;
  ray->origin = in.origin;
  // With unit length, distances along the ray are world units: direction (0, 0, 5) with a maximum
  // of 10 ends 10 units away, not 50.
  ray->direction = in.direction / std::sqrt(len2);
  *length = std::min(maxDistance, kLongestRay);
  return true;
}

bool PhysicsWorld::Raycast(const Ray& in, RaycastHit* hit, float maxDistance, uint32_t mask,
                           QueryTriggerInteraction q) {
  Ray ray;
  float length;
  if (!PrepareRay(in, maxDistance, &ray, &length)) return false;
  impl_->SyncForQuery();
  bool triggers = HitTriggers(*this, q);
  RawHit nearest;
  CastRay(
      impl_->world, ToBt(ray.origin), ToBt(ray.GetPoint(length)), int(mask),
      [triggers](const btCollisionObject* o) { return triggers || !IsTrigger(o); },
      [&](const RawHit& h) {
        // The smallest fraction is kept and handed back as the limit for the rest of the cast;
        // RaycastAll hands back 1 so that the whole ray stays open.
        if (!nearest.object || h.fraction < nearest.fraction) nearest = h;
        return nearest.fraction;
      });
  return nearest.object && FillHit(*impl_, nearest, ray, length, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& in, float maxDistance, uint32_t mask,
                                                 QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  Ray ray;
  float length;
  if (!PrepareRay(in, maxDistance, &ray, &length)) return out;
  impl_->SyncForQuery();
  bool triggers = HitTriggers(*this, q);
  CastRay(
      impl_->world, ToBt(ray.origin), ToBt(ray.GetPoint(length)), int(mask),
      [triggers](const btCollisionObject* o) { return triggers || !IsTrigger(o); },
      [&](const RawHit& raw) {
        RaycastHit h;
        if (FillHit(*impl_, raw, ray, length, &h)) out.push_back(h);
        return 1.0f;
      });
  // Hits arrive in the order the world is traversed, which need not follow distance.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

void PhysicsWorld::OverlapSphere(vec3 center, float radius, uint32_t mask, QueryTriggerInteraction q,
                                 std::vector<Collider*>& out) {
  // Cleared before the radius test, so a refused query leaves an empty list and not the previous
  // result.
  out.clear();
  if (!(radius > 0)) return;
  impl_->SyncForQuery();
  btSphereShape sphere(radius);
  // A temporary object on the stack that is never added to the world, so the query leaves no trace
  // in the simulation.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector cb;
  cb.query = &probe;
  cb.m_collisionFilterGroup = -1;
  cb.m_collisionFilterMask = int(mask);
  cb.hitTriggers = HitTriggers(*this, q);
  cb.world = impl_.get();
  cb.found = &out;
  impl_->world.contactTest(&probe, cb);
}

GameObject* PhysicsWorld::PickObject(vec2 screenPoint) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  RaycastHit hit;
  // Clearing one bit leaves the other layers pickable: if the ignored layer were 2, the mask would
  // lose the value 4. Nothing beyond the far clip plane can be picked.
  if (!Raycast(cam->ScreenPointToRay(screenPoint), &hit, cam->farClipPlane, kAllLayers & ~(1u << kIgnorePointerLayer),
               QueryTriggerInteraction::UseGlobal))
    return nullptr;
  return hit.gameObject.Get();
}

}  // namespace airside
