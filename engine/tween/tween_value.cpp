/*
 * Does arithmetic on packed tween values, picking the rule by type tag: integers use the 64-bit
 * field, quaternions are unpacked and composed, and other types work lane by lane on the vec4.
 * Adding a rotation multiplies it on the right, and fractions or multiples of a turn go through
 * Power.
 */
#include "engine/tween/tween_value.h"

#include <cmath>

namespace airside::tween_math {

namespace {

quat Q(const TweenValue& t) { return TweenTraits<quat>::Unpack(t); }
TweenValue P(quat q) { return TweenTraits<quat>::Pack(q); }

// q^k through axis and angle, so that k > 1 and k < 0 extrapolate along the same arc.
quat Power(quat q, double k) {
  q = glm::normalize(q);
  // q and -q are the same rotation; a non-negative w keeps the half angle within 90 degrees, so
  // the short arc is scaled.
  if (q.w < 0) q = -q;
  float w = glm::clamp(q.w, -1.f, 1.f);
  float half = std::acos(w);
  float s = std::sin(half);
  if (s < 1e-6f) return quat(1, 0, 0, 0);
  vec3 axis = vec3(q.x, q.y, q.z) / s;
  // A 90 degree turn has a half angle of 45; k = 2 makes it 90, a 180 degree turn, and k = -1
  // gives the inverse.
  float newHalf = float(double(half) * k);
  return quat(std::cos(newHalf), axis * std::sin(newHalf));
}

}  // namespace

TweenValue Interpolate(TweenValueType type, const TweenValue& a, const TweenValue& b, float p) {
  if (p == 0) return a;
  if (p == 1) return b;  // ends land exactly, not one rounding away
  switch (type) {
    case TweenValueType::Int: {
      // Rounds to nearest, halves away from zero: 0 to 10 at p = 0.25 is 2.5 and yields 3.
      double v = double(a.i) + double(b.i - a.i) * double(p);
      return {vec4(0), int64_t(std::llround(v))};
    }
    case TweenValueType::Quat: {
      quat qa = Q(a), qb = Q(b);
      if (glm::dot(qa, qb) < 0) qb = -qb;
      return P(glm::normalize(qa * Power(glm::inverse(qa) * qb, p)));
    }
    default: return {a.v + (b.v - a.v) * p};
  }
}

TweenValue Add(TweenValueType type, const TweenValue& a, const TweenValue& b) {
  switch (type) {
    case TweenValueType::Int: return {vec4(0), a.i + b.i};
    case TweenValueType::Quat: return P(glm::normalize(Q(a) * Q(b)));
    default: return {a.v + b.v};
  }
}

TweenValue Subtract(TweenValueType type, const TweenValue& a, const TweenValue& b) {
  switch (type) {
    case TweenValueType::Int: return {vec4(0), a.i - b.i};
    // Order matters: this undoes Add, since b * (inverse(b) * a) is a again.
    case TweenValueType::Quat: return P(glm::normalize(glm::inverse(Q(b)) * Q(a)));
    default: return {a.v - b.v};
  }
}

TweenValue AddScaled(TweenValueType type, const TweenValue& a, const TweenValue& b, double k) {
  switch (type) {
    case TweenValueType::Int: return {vec4(0), a.i + int64_t(std::llround(double(b.i) * k))};
    case TweenValueType::Quat: return P(glm::normalize(Q(a) * Power(Q(b), k)));
    default: return {a.v + b.v * float(k)};
  }
}

}  // namespace airside::tween_math
