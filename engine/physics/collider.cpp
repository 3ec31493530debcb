/*
 * Registers a collider with the physics world while it is enabled, takes it out when it is
 * disabled, and finds the enabled body on the same object.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace airside {

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  return rb && rb->enabled() ? rb : nullptr;
}

void Collider::OnEnable() { Engine::Current().System<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  if (auto* w = Engine::Current().FindSystem<PhysicsWorld>()) w->Unregister(this);
}

}  // namespace airside
