/*
 * Supplies the geometry vocabulary: glm's vector, quaternion and matrix types brought into the
 * airside namespace, small value types for colors, rays and rectangles, and the math functions
 * that work in degrees. The experimental switch has to be defined before the gtx header is
 * included, because glm refuses to compile that header without it. The value types are plain data
 * and do not check or clamp what is put in them.
 */
#pragma once
// Math conventions: left-handed, +Y up, +Z forward, +X right; angles in degrees at the API.
// Euler angles apply Z, then X, then Y (q = qY * qX * qZ) and read back in 0..360.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace airside {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::quat;
using glm::mat4;

// Channels are floats with 1 as full intensity; a default Color is opaque white.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Reads 0xRRGGBB: 0xFF8000 gives r = 1, g = 128/255 (about 0.5), b = 0. Bits above the low 24
  // are ignored, so alpha comes only from the argument.
  static Color FromHex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
  }
  // t is not clamped, so values outside 0..1 extrapolate past x or y.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  bool operator==(const Color&) const = default;
  vec4 ToVec4() const { return {r, g, b, a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};  // unit length
  // The distance is a true length only while direction is unit length; nothing here normalizes it.
  vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so a point on the border shared by two touching rects is in
  // both. A negative width or height contains nothing.
  bool Contains(vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

namespace math {
constexpr vec3 Forward{0, 0, 1};
constexpr vec3 Up{0, 1, 0};
constexpr vec3 Right{1, 0, 0};

quat Euler(vec3 degrees);
quat Euler(float x, float y, float z);
// The triple can differ from the one given to Euler, since x is read with asin: Euler(100, 0, 0)
// reads back as (80, 180, 180), the same rotation.
vec3 EulerAngles(const quat& q);  // degrees, each in [0, 360)
// up is only a hint: the result's own up is made perpendicular to forward.
quat LookRotation(vec3 forward, vec3 up = Up);
quat AngleAxis(float degrees, vec3 axis);
float Angle(const quat& a, const quat& b);  // degrees
float Angle(vec3 from, vec3 to);            // degrees
float SignedAngle(vec3 from, vec3 to, vec3 axis);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);
float InverseLerp(float a, float b, float v);
float Clamp01(float v);
float SmoothStep(float from, float to, float t);
}  // namespace math

}  // namespace airside
