#pragma once
// PhysicsWorld: the engine's 3D physics (one per Engine), stepped at the fixed step. It owns the Bullet
// world; colliders and rigid bodies register themselves while enabled. Trigger and collision contacts are
// gathered after each step and dispatched to the components of both objects, never from inside Bullet.
// Creating it installs the pointer picker, so presses reach the collider under the pointer.
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace airside {

class Collider;
class Rigidbody;
class GameObject;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  int order() const override { return -100; }  // first in the fixed step, so later systems see new poses
  void OnFixedStep(float dt) override;

  vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

  // Queries (see Physics).
  bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, uint32_t layerMask, QueryTriggerInteraction q);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                     QueryTriggerInteraction q);
  // Fills `out` (cleared first) with each collider touching the sphere once.
  void OverlapSphere(vec3 center, float radius, uint32_t layerMask, QueryTriggerInteraction q,
                     std::vector<Collider*>& out);
  void SyncTransforms();
  // The object whose collider is nearest under a screen point, seen from the main camera.
  GameObject* PickObject(vec2 screenPoint);

  // Registration by the components themselves (OnEnable / OnDisable).
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  // Read by Rigidbody while it has a simulated body.
  bool BodyVelocity(const Rigidbody* rb, vec3* linear, vec3* angular) const;
  bool BodySleeping(const Rigidbody* rb) const;
  void SetBodyVelocity(const Rigidbody* rb, const vec3* linear, const vec3* angular);

  // Counts, for tests and benchmarks.
  int colliderCount() const;
  int dynamicBodyCount() const;
  int contactPairCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace airside
