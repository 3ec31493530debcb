#pragma once
// Result of a physics query. The object fields are handles, so a hit kept in a field stays safe to test.
#include <cstdint>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace airside {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;
  Ref<Transform> transform;
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
  int triangleIndex = -1;  // mesh colliders only
};

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace airside
