/*
 * Turns a collider's transform and shape into a plain world-space snapshot, then tests spheres
 * against it without going back to the collider, so a snapshot has to be captured again once the
 * transform changes. PushOut reduces a capsule to a sphere at the nearest point of its segment,
 * and handles a box in the box's own frame. The out parameter is written only when the result is
 * true.
 */
#include "engine/kits/shape_contact.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace airside {

namespace {

bool PushOutOfSphere(vec3 c, float R, vec3 p, float r, vec3& out) {
  vec3 d = p - c;
  float need = R + r;
  float sq = glm::dot(d, d);
  if (sq >= need * need) return false;
  float len = std::sqrt(sq);
  // At the exact centre there is no direction to leave by, so up is chosen and a division by zero
  // avoided.
  vec3 n = len > 1e-6f ? d / len : vec3(0, 1, 0);
  out = c + n * need;
  return true;
}

// Box in its own local frame (centre 0, half extents h).
bool PushOutOfBoxLocal(vec3 h, vec3 p, float r, vec3& out) {
  vec3 q = glm::clamp(p, -h, h);
  vec3 d = p - q;
  float sq = glm::dot(d, d);
  if (sq > 1e-12f) {  // outside the box
    if (sq >= r * r) return false;
    // q is the nearest point of the box. With h = (1, 1, 1), p = (1.2, 0, 0) and r = 0.5, q is (1,
    // 0, 0) and out is (1.5, 0, 0).
    out = q + d / std::sqrt(sq) * r;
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

ShapeProxy CaptureShape(const Collider& col) {
  const Transform* t = col.transform();
  ColliderShape s = col.shape();
  vec3 scale = glm::abs(t->lossyScale());
  ShapeProxy p;
  p.rotation = t->rotation();
  p.inverseRotation = glm::inverse(p.rotation);
  p.center = t->TransformPoint(s.center);
  switch (s.kind) {
    case ColliderShape::Kind::Sphere:
      p.kind = ShapeProxy::Kind::Sphere;
      p.radius = s.radius * std::max({scale.x, scale.y, scale.z});
      break;
    case ColliderShape::Kind::Capsule: {
      p.kind = ShapeProxy::Kind::Capsule;
      vec3 axis(0);
      axis[s.direction] = 1;
      p.radius = s.radius * std::max(scale[(s.direction + 1) % 3], scale[(s.direction + 2) % 3]);
      // The height includes both caps, so height 2 and radius 0.5 at scale 1 leave 0.5. The floor
      // of 0 turns a stubby capsule into a sphere and keeps the clamp range in PushOut valid.
      p.halfLength = std::max(0.0f, s.height * 0.5f * scale[s.direction] - p.radius);
      p.axis = p.rotation * axis;
      break;
    }
    case ColliderShape::Kind::Box:
    case ColliderShape::Kind::Mesh:
      p.kind = ShapeProxy::Kind::Box;
      p.halfExtents = s.size * 0.5f * scale;
      break;
  }
  return p;
}

bool PushOut(const ShapeProxy& s, vec3 p, float r, vec3& out) {
  switch (s.kind) {
    case ShapeProxy::Kind::Sphere: return PushOutOfSphere(s.center, s.radius, p, r, out);
    case ShapeProxy::Kind::Capsule: {
      float along = std::clamp(glm::dot(p - s.center, s.axis), -s.halfLength, s.halfLength);
      return PushOutOfSphere(s.center + s.axis * along, s.radius, p, r, out);
    }
    case ShapeProxy::Kind::Box: {
      vec3 local = s.inverseRotation * (p - s.center);
      vec3 pushedLocal;
      if (!PushOutOfBoxLocal(s.halfExtents, local, r, pushedLocal)) return false;
      out = s.center + s.rotation * pushedLocal;
      return true;
    }
  }
  return false;
}

}  // namespace airside
