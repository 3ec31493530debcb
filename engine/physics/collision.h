#pragma once
// What a collision callback receives: the other side of a touch between two solid colliders.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace airside {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  vec3 point{0};
  vec3 normal{0, 1, 0};  // points from the other collider towards this one
  float separation = 0;  // negative while penetrating
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  Ref<Collider> collider;  // the other collider
  Ref<GameObject> gameObject;
  Ref<Rigidbody> rigidbody;  // null when the other side has no dynamic body
  Ref<Transform> transform;
  std::vector<ContactPoint> contacts;
  vec3 relativeVelocity{0};  // other's velocity minus ours, taken before the step solved the contact
  int contactCount() const { return int(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(size_t(i)); }
};

}  // namespace airside
