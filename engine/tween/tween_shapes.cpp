/*
 * Turns a progress value into a vector offset or a piece of text, with no access to tweens or
 * targets. A shake works in two steps: BuildShakePoints draws the random path once, then
 * ShakeOffset reads it at any progress, so seeking or playing backwards retraces the same motion.
 * Punches and typing keep no state and follow from their arguments alone.
 */
#include "engine/tween/tween_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace airside::tween_shapes {

namespace {

// Samples outside the unit ball are rejected because normalizing them would favour the cube's
// corners; tiny ones would divide by almost zero. After eight misses the x axis is used.
vec3 RandomUnit(RandomSource& random) {
  for (int i = 0; i < 8; ++i) {
    vec3 v(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
    float len = glm::length(v);
    if (len > 1e-3f && len <= 1) return v / len;
  }
  return vec3(1, 0, 0);
}

// Byte offset of the n-th UTF-8 character (or the size when the text is shorter).
size_t ByteOfChar(const std::string& s, size_t n) {
  size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

size_t CharCount(const std::string& s, size_t fromByte = 0) {
  size_t n = 0;
  for (size_t i = fromByte; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void BuildShakePoints(std::vector<vec3>& out, float duration, vec3 strength, int vibrato, float randomness,
                      bool fadeOut, RandomSource& random) {
  out.clear();
  // 0.5 s at vibrato 10 gives 5 points. The minimum of 2 keeps the fade divisor, count - 1, above
  // zero.
  int count = std::max(2, int(std::lround(double(duration) * std::max(vibrato, 1))));
  randomness = std::clamp(randomness, 0.f, 180.f);
  vec3 dir = RandomUnit(random);
  for (int k = 0; k < count - 1; ++k) {
    if (k > 0) {
      // Swing back through the centre, bent by up to `randomness` degrees about a random axis.
      vec3 axis = glm::cross(dir, RandomUnit(random));
      // The cross product vanishes when both directions are parallel and could not be normalized,
      // so fixed axes step in.
      if (glm::length(axis) < 1e-3f) axis = glm::cross(dir, vec3(0, 1, 0));
      if (glm::length(axis) < 1e-3f) axis = vec3(1, 0, 0);
      float angle = random.Range(-randomness, randomness);
      dir = glm::normalize(glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * -dir);
    }
    float fade = fadeOut ? 1 - float(k) / float(count - 1) : 1.f;
    out.push_back(dir * strength * fade);
  }
  out.push_back(vec3(0));
}

vec3 ShakeOffset(const std::vector<vec3>& points, float p) {
  if (points.empty() || p <= 0 || p >= 1) return vec3(0);
  // Each point ends one of the equal segments, and the first segment starts at the centre. With 5
  // points, p = 0.5 gives 2.5: halfway from points[1] to points[2].
  float scaled = p * float(points.size());
  size_t seg = std::min(size_t(scaled), points.size() - 1);
  float u = scaled - float(seg);
  vec3 a = seg == 0 ? vec3(0) : points[seg - 1];
  return a + (points[seg] - a) * u;
}

vec3 PunchOffset(vec3 punch, int vibrato, float elasticity, float p) {
  if (p <= 0 || p >= 1) return vec3(0);
  int swings = std::max(1, vibrato);
  float s = std::sin(p * float(swings) * std::numbers::pi_v<float>);
  if (s < 0) s *= std::clamp(elasticity, 0.f, 1.f);
  return punch * (s * (1 - p));
}

void TypeText(const std::string& from, const std::string& to, float p, std::string& out) {
  if (p >= 1) {
    out.assign(to);
    return;
  }
  size_t prefixBytes = 0;
  size_t limit = std::min(from.size(), to.size());
  while (prefixBytes < limit && from[prefixBytes] == to[prefixBytes]) ++prefixBytes;
  while (prefixBytes > 0 && (static_cast<unsigned char>(to[prefixBytes]) & 0xC0) == 0x80) --prefixBytes;
  size_t prefix = 0;
  for (size_t i = 0; i < prefixBytes; ++i)
    if ((static_cast<unsigned char>(to[i]) & 0xC0) != 0x80) ++prefix;
  size_t remaining = CharCount(to, prefixBytes);
  // From "Hello" to "Help!" at p = 0.5, the prefix is 3 and one of 2 remaining characters shows,
  // giving "Helpo".
  size_t shown = p <= 0 ? 0 : size_t(std::lround(double(p) * double(remaining)));
  size_t chars = prefix + std::min(shown, remaining);
  size_t toBytes = ByteOfChar(to, chars);
  size_t fromBytes = ByteOfChar(from, chars);
  out.assign(to, 0, toBytes);
  if (fromBytes < from.size()) out.append(from, fromBytes, std::string::npos);
}

}  // namespace airside::tween_shapes
