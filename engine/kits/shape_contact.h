#pragma once
// Point-versus-collider push-out used by the rope: moves a sphere of radius r at p to the surface of the
// collider's shape when it has sunk in. Mesh colliders use their bounds as a box.
#include "engine/core/math.h"

namespace airside {

class Collider;

bool PushOutOfCollider(const Collider& collider, vec3 p, float radius, vec3& out);

}  // namespace airside
