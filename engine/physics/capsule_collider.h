#pragma once
// CapsuleCollider: a capsule along one local axis; height is end to end, radius included.
#include "engine/physics/collider.h"

namespace airside {

class CapsuleCollider : public Collider {
 public:
  vec3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 = X, 1 = Y, 2 = Z
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
};

}  // namespace airside
