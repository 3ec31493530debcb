#pragma once
// Rigidbody: makes the solid colliders of its object one simulated body. A dynamic body writes its pose to
// the transform after every physics step; a kinematic one follows its transform. Fields are read at the next
// physics step; forces are accumulated and applied there too.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;            // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  uint32_t constraints = kFreezeNone;

  vec3 velocity() const;
  void SetVelocity(vec3 v);
  vec3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(vec3 w);
  vec3 position() const;
  quat rotation() const;

  void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes the body away from position, fading linearly to nothing at radius (radius 0: no fall-off).
  // upwardsModifier lowers the apparent centre so the push also lifts.
  void AddExplosionForce(float explosionForce, vec3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
  // Moves the body at the next physics step (kinematic bodies carry what they touch along).
  void MovePosition(vec3 position);
  void MoveRotation(quat rotation);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;
  // Velocity kept here while no simulated body exists (before the first step, while kinematic).
  vec3 velocity_{0};
  vec3 angularVelocity_{0};
  // Accumulated until the next step.
  vec3 force_{0}, acceleration_{0}, impulse_{0}, velocityChange_{0};
  vec3 torque_{0}, angularAcceleration_{0}, angularImpulse_{0}, angularVelocityChange_{0};
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  vec3 movePosition_{0};
  quat moveRotation_{1, 0, 0, 0};
  int sleepRequest_ = 0;  // 1 sleep, 2 wake
};

}  // namespace airside
