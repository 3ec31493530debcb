#include "engine/kits/shape_contact.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace airside {

namespace {

bool PushOutOfSphere(vec3 c, float R, vec3 p, float r, vec3& out) {
  vec3 d = p - c;
  float len = glm::length(d);
  float need = R + r;
  if (len >= need) return false;
  vec3 n = len > 1e-6f ? d / len : vec3(0, 1, 0);
  out = c + n * need;
  return true;
}

// Box in its own local frame (centre 0, half extents h).
bool PushOutOfBoxLocal(vec3 h, vec3 p, float r, vec3& out) {
  vec3 q = glm::clamp(p, -h, h);
  vec3 d = p - q;
  float len = glm::length(d);
  if (len > 1e-6f) {  // outside the box
    if (len >= r) return false;
    out = q + d / len * r;
    return true;
  }
  // Inside: leave through the nearest face.
  vec3 gap = h - glm::abs(p);
  int axis = gap.x < gap.y ? (gap.x < gap.z ? 0 : 2) : (gap.y < gap.z ? 1 : 2);
  out = p;
  out[axis] = (p[axis] >= 0 ? 1.0f : -1.0f) * (h[axis] + r);
  return true;
}

}  // namespace

bool PushOutOfCollider(const Collider& col, vec3 p, float r, vec3& out) {
  const Transform* t = col.transform();
  ColliderShape s = col.shape();
  vec3 scale = glm::abs(t->lossyScale());
  quat rot = t->rotation();
  vec3 center = t->TransformPoint(s.center);
  switch (s.kind) {
    case ColliderShape::Kind::Sphere:
      return PushOutOfSphere(center, s.radius * std::max({scale.x, scale.y, scale.z}), p, r, out);
    case ColliderShape::Kind::Capsule: {
      vec3 axis(0);
      axis[s.direction] = 1;
      float radial = s.radius * std::max(scale[(s.direction + 1) % 3], scale[(s.direction + 2) % 3]);
      float half = std::max(0.0f, s.height * 0.5f * scale[s.direction] - radial);
      vec3 a = rot * axis;
      float along = std::clamp(glm::dot(p - center, a), -half, half);
      return PushOutOfSphere(center + a * along, radial, p, r, out);
    }
    case ColliderShape::Kind::Box:
    case ColliderShape::Kind::Mesh: {
      vec3 h = s.size * 0.5f * scale;
      vec3 local = glm::inverse(rot) * (p - center);
      vec3 pushedLocal;
      if (!PushOutOfBoxLocal(h, local, r, pushedLocal)) return false;
      out = center + rot * pushedLocal;
      return true;
    }
  }
  return false;
}

}  // namespace airside
