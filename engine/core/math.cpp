/*
 * Implements the degree-based rotation, angle and interpolation helpers on top of glm, whose own
 * functions take radians. Euler composes its quaternion from three AngleAxis turns, and
 * EulerAngles undoes that by reading the rotation matrix. Angle wrapping rests on Repeat, which
 * Wrap360 and DeltaAngle use, and LerpAngle goes through DeltaAngle. Nothing here keeps state
 * between calls.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace airside::math {

// The axis may have any nonzero length, since it is normalized here.
quat AngleAxis(float degrees, vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

quat Euler(float x, float y, float z) {
  return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}
quat Euler(vec3 d) { return Euler(d.x, d.y, d.z); }

// Floor, unlike fmod, wraps negative input upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding at the ends, so the result can equal length itself.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

static float Wrap360(float deg) {
  float r = Repeat(deg, 360.0f);
  // Rounding can leave a zero angle just below 360 or just above 0; both snap to 0 so that it
  // reads back stably.
  if (r >= 360.0f - 1e-4f) r = 0;
  if (std::fabs(r) < 1e-4f) r = 0;
  return r;
}

vec3 EulerAngles(const quat& qIn) {
  quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; extract x from m[2][1] (row 1, column 2).
  glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row]
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near a pitch of 90 degrees (here beyond about 89.74) both arguments of each atan2 approach
  // zero, so yaw and roll can't be told apart.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

quat LookRotation(vec3 forward, vec3 up) {
  if (glm::length(forward) < 1e-6f) return quat(1, 0, 0, 0);
  vec3 f = glm::normalize(forward);
  vec3 r = glm::cross(up, f);
  // When up is parallel to forward the cross product vanishes, so world Z stands in for up, or
  // world X if forward is exactly Z.
  if (glm::length(r) < 1e-6f) r = glm::cross(vec3(0, 0, 1) == f ? vec3(1, 0, 0) : vec3(0, 0, 1), f);
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const quat& a, const quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped; the min keeps acos
  // in its domain.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float Angle(vec3 from, vec3 to) {
  float den = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (den < 1e-15f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / den, -1.0f, 1.0f)));
}

float SignedAngle(vec3 from, vec3 to, vec3 axis) {
  float a = Angle(from, to);
  float s = glm::dot(axis, glm::cross(from, to));
  // Turning from Forward to Right about Up gives +90, and the reverse gives -90.
  return s < 0 ? -a : a;
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // Takes the short way round: from 350 to 10 is 20, from 10 to 350 is 340 - 360 = -20. An exact
  // half turn stays +180.
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowards(float c, float t, float m) { return std::fabs(t - c) <= m ? t : c + (t > c ? m : -m); }
vec3 MoveTowards(vec3 c, vec3 t, float m) {
  vec3 d = t - c;
  float len = glm::length(d);
  // The zero test matters for a negative m, when the first test fails and the division below would
  // be by zero.
  if (len <= m || len == 0) return t;
  return c + d / len * m;
}
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The curve 3t² - 2t³ is flat at both ends: t = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace airside::math
