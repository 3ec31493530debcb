/*
 * Holds what game code asks of a body until the physics step can act on it. Forces, torques, moves
 * and sleep requests only change fields here, so their effect is not visible right after the call.
 * Velocities are different: they go to the world at once and are read back from it whenever it has
 * a body to answer for.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace airside {

namespace {
PhysicsWorld* World() { return Engine::Current().FindSystem<PhysicsWorld>(); }
}  // namespace

vec3 Rigidbody::velocity() const {
  vec3 v;
  if (PhysicsWorld* w = World(); w && w->BodyVelocity(this, &v, nullptr)) return v;
  return velocity_;
}

void Rigidbody::SetVelocity(vec3 v) {
  // Kept here even when the world takes it too, because velocity() falls back to this copy when
  // BodyVelocity returns false.
  velocity_ = v;
  if (PhysicsWorld* w = World()) w->SetBodyVelocity(this, &v, nullptr);
}

vec3 Rigidbody::angularVelocity() const {
  vec3 v;
  if (PhysicsWorld* w = World(); w && w->BodyVelocity(this, nullptr, &v)) return v;
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(vec3 v) {
  angularVelocity_ = v;
  if (PhysicsWorld* w = World()) w->SetBodyVelocity(this, nullptr, &v);
}

vec3 Rigidbody::position() const { return transform()->position(); }
quat Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::AddForce(vec3 f, ForceMode mode) {
  // Each mode has its own sum because mass and step length enter differently. Calls add up: two
  // forces of 5 along one axis act as 10.
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

// The direction is turned into world space now, so a rotation between this call and the step does
// not turn the force with it.
void Rigidbody::AddRelativeForce(vec3 f, ForceMode mode) { AddForce(transform()->TransformDirection(f), mode); }

void Rigidbody::AddTorque(vec3 t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Rigidbody::AddRelativeTorque(vec3 t, ForceMode mode) { AddTorque(transform()->TransformDirection(t), mode); }

void Rigidbody::AddExplosionForce(float explosionForce, vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  vec3 p = position();
  float distance = glm::length(p - explosionPosition);
  if (explosionRadius > 0 && distance > explosionRadius) return;
  float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
  // Distance and fall-off use the true position; only the direction uses the lowered centre. For a
  // body 3 to the side, radius 10, force 100 and modifier 4, the fall-off is 0.7 and the direction
  // (0.6, 0.8, 0), giving (42, 56, 0).
  vec3 centre = explosionPosition - math::Up * upwardsModifier;
  vec3 away = p - centre;
  float len = glm::length(away);
  // A body right on the centre has no direction to normalise, so it is pushed straight up.
  vec3 dir = len > 1e-6f ? away / len : math::Up;
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(vec3 p) {
  movePosition_ = p;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(quat r) {
  moveRotation_ = r;
  hasMoveRotation_ = true;
}

void Rigidbody::Sleep() { sleepRequest_ = 1; }
void Rigidbody::WakeUp() { sleepRequest_ = 2; }

bool Rigidbody::IsSleeping() const {
  PhysicsWorld* w = World();
  // A pending sleep request already counts as asleep, before the step has handled it.
  return (w && w->BodySleeping(this)) || sleepRequest_ == 1;
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = World()) w->Unregister(this);
}

}  // namespace airside
