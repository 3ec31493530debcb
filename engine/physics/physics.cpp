/*
 * Forwards static calls to the PhysicsWorld of the current engine, which is looked up anew on each
 * call, so no world pointer is kept here. The three Raycast overloads meet in one world method,
 * which accepts a null hit pointer when the caller only wants a yes or no.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace airside {

namespace {
PhysicsWorld& World() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  return World().Raycast(ray, &hit, maxDistance, mask, q);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  return World().Raycast(ray, nullptr, maxDistance, mask, q);
}
bool Physics::Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                      QueryTriggerInteraction q) {
  return World().Raycast(Ray{origin, direction}, &hit, maxDistance, mask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                            QueryTriggerInteraction q) {
  return World().RaycastAll(ray, maxDistance, mask, q);
}
std::vector<Collider*> Physics::OverlapSphere(vec3 center, float radius, uint32_t mask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  World().OverlapSphere(center, radius, mask, q, out);
  return out;
}
// The world clears the vector before it looks at the radius, so a radius of zero returns 0 and old
// entries are not counted.
int Physics::OverlapSphereNonAlloc(vec3 center, float radius, std::vector<Collider*>& results, uint32_t mask,
                                   QueryTriggerInteraction q) {
  World().OverlapSphere(center, radius, mask, q, results);
  return int(results.size());
}
vec3 Physics::gravity() { return World().gravity; }
// Changes the field alone; the next fixed step compares it with Bullet's own gravity and passes it
// on.
void Physics::SetGravity(vec3 g) { World().gravity = g; }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace airside
