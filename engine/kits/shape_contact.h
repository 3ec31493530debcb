#pragma once
// Sphere-versus-collider push-out used by the rope. A collider's world shape is captured once per step in a
// ShapeProxy; pushing a particle out of it is then a few multiplications. Mesh colliders use their box.
#include "engine/core/math.h"

namespace airside {

class Collider;

struct ShapeProxy {
  enum class Kind { Sphere, Capsule, Box } kind = Kind::Sphere;
  vec3 center{0};
  quat rotation{1, 0, 0, 0};
  quat inverseRotation{1, 0, 0, 0};
  vec3 axis{0, 1, 0};     // capsule
  float radius = 0;       // sphere, capsule
  float halfLength = 0;   // capsule: half the segment between the cap centres
  vec3 halfExtents{0};    // box
};

ShapeProxy CaptureShape(const Collider& collider);
// Moves a sphere of radius r at p to the proxy's surface when it has sunk in; false when it is clear.
bool PushOut(const ShapeProxy& shape, vec3 p, float r, vec3& out);

}  // namespace airside
