#pragma once
// Collider: a collision shape on a GameObject. Without a dynamic Rigidbody on the same object it is static
// or kinematic and follows its transform; with one, its shape becomes part of that body. The object's layer
// (0..31) is its collision group. Disabling or destroying a collider ends its contacts silently: no exit
// callbacks are sent to either side.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class Rigidbody;

// Shape description in local units, before the transform's scale is applied.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  vec3 center{0};
  vec3 size{1};        // box
  float radius = 0.5f; // sphere, capsule
  float height = 2;    // capsule, end to end
  int direction = 1;   // capsule axis: 0 = X, 1 = Y, 2 = Z
  uint64_t meshVersion = 0;
  bool convex = false;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;

  // The enabled Rigidbody on this object, or null.
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;  // index into the world's collider records while registered
};

}  // namespace airside
