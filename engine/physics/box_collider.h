#pragma once
// BoxCollider: an axis-aligned box in the object's local space.
#include "engine/physics/collider.h"

namespace airside {

class BoxCollider : public Collider {
 public:
  vec3 center{0};
  vec3 size{1};
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
  }
};

}  // namespace airside
