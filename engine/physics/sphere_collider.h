#pragma once
// SphereCollider: a sphere; a non-uniform scale uses the largest axis.
#include "engine/physics/collider.h"

namespace airside {

class SphereCollider : public Collider {
 public:
  vec3 center{0};
  float radius = 0.5f;
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
  }
};

}  // namespace airside
