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
// Colliders on this layer never catch the pointer (OnMouseDown and the rest); queries given a mask still see
// them. For pieces that stay solid but are out of play: a part that has fallen off, debris.
constexpr int kIgnorePointerLayer = 2;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace airside
