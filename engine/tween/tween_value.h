#pragma once
// The values a tween can drive, packed into one small struct so the update loop needs no templates.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/math.h"

namespace airside {

class Object;

enum class TweenValueType : uint8_t { None, Float, Int, Vec2, Vec3, Vec4, Color, Quat, Text };

struct TweenValue {
  vec4 v{0};      // float, vectors, colour (r,g,b,a) and quaternion (x,y,z,w)
  int64_t i = 0;  // int
};

using TweenGetter = std::function<void(Object* target, TweenValue& out)>;
using TweenSetter = std::function<void(Object* target, const TweenValue& in)>;
using TextGetter = std::function<std::string(Object* target)>;
using TextSetter = std::function<void(Object* target, const std::string& text)>;

template <class V> struct TweenTraits;  // supported value types only

template <> struct TweenTraits<float> {
  static constexpr TweenValueType kType = TweenValueType::Float;
  static TweenValue Pack(float x) { return {vec4(x, 0, 0, 0)}; }
  static float Unpack(const TweenValue& t) { return t.v.x; }
};
template <> struct TweenTraits<int> {
  static constexpr TweenValueType kType = TweenValueType::Int;
  static TweenValue Pack(int x) { return {vec4(0), x}; }
  static int Unpack(const TweenValue& t) { return int(t.i); }
};
template <> struct TweenTraits<vec2> {
  static constexpr TweenValueType kType = TweenValueType::Vec2;
  static TweenValue Pack(vec2 x) { return {vec4(x, 0, 0)}; }
  static vec2 Unpack(const TweenValue& t) { return vec2(t.v); }
};
template <> struct TweenTraits<vec3> {
  static constexpr TweenValueType kType = TweenValueType::Vec3;
  static TweenValue Pack(vec3 x) { return {vec4(x, 0)}; }
  static vec3 Unpack(const TweenValue& t) { return vec3(t.v); }
};
template <> struct TweenTraits<vec4> {
  static constexpr TweenValueType kType = TweenValueType::Vec4;
  static TweenValue Pack(vec4 x) { return {x}; }
  static vec4 Unpack(const TweenValue& t) { return t.v; }
};
template <> struct TweenTraits<Color> {
  static constexpr TweenValueType kType = TweenValueType::Color;
  static TweenValue Pack(Color c) { return {vec4(c.r, c.g, c.b, c.a)}; }
  static Color Unpack(const TweenValue& t) { return {t.v.x, t.v.y, t.v.z, t.v.w}; }
};
template <> struct TweenTraits<quat> {
  static constexpr TweenValueType kType = TweenValueType::Quat;
  static TweenValue Pack(quat q) { return {vec4(q.x, q.y, q.z, q.w)}; }
  static quat Unpack(const TweenValue& t) { return quat(t.v.w, t.v.x, t.v.y, t.v.z); }
};

template <class V, class = void> struct IsTweenable : std::false_type {};
template <class V> struct IsTweenable<V, std::void_t<decltype(TweenTraits<V>::kType)>> : std::true_type {};

namespace tween_math {
// start + (end - start) * p, per type; quaternions take the shortest arc and may overshoot (p outside 0..1).
TweenValue Interpolate(TweenValueType type, const TweenValue& start, const TweenValue& end, float p);
TweenValue Add(TweenValueType type, const TweenValue& a, const TweenValue& b);       // a + b (quat: a * b)
TweenValue Subtract(TweenValueType type, const TweenValue& a, const TweenValue& b);  // a - b (quat: inv(b) * a)
// a + (b * k): the offset of the k-th incremental loop (quat: a * b^k).
TweenValue AddScaled(TweenValueType type, const TweenValue& a, const TweenValue& b, double k);
}  // namespace tween_math

}  // namespace airside
