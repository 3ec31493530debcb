/*
 * Evaluates the built-in easing curves and gives their names. EaseValue answers the end points
 * first, turns zero parameters into per-curve defaults and then switches to a closed formula or to
 * one of the helpers above it. The helpers mostly describe the out form of a shape; the in form is
 * got by mirroring it as 1 - f(1 - t), and the in-out form by squeezing both into half the time
 * and half the height. No state is kept, so a result depends on the arguments alone.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace airside {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
  // n is d squared, so each arc is (2.75t - c)^2 plus a lift that brings it to 1 at its borders.
  // At t = 2/d the second arc gives 0.5^2 + 0.75 = 1 and the third 0.25^2 + 0.9375 = 1, so the
  // pieces join without a jump.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Integer powers by multiplication: these run for hundreds of tweens a frame.
float IPow(float x, int p) {
  float r = x;
  for (int i = 1; i < p; ++i) r *= x;
  return r;
}
float InPow(float t, int p) { return IPow(t, p); }
float OutPow(float t, int p) { return 1 - IPow(1 - t, p); }
float InOutPow(float t, int p) {
  // The factor 2^(p-1) makes the halves meet at 0.5. For p = 3, t = 0.25 gives 4 * 0.015625 =
  // 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
  return t < 0.5f ? float(1 << (p - 1)) * IPow(t, p) : 1 - IPow(-2 * t + 2, p) / 2;
}

// Elastic with amplitude a (>= 1) and period p, written so the ends are exact.
float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // asin(1 / a) is defined here only for a >= 1; a smaller amplitude would yield NaN.
  if (a < 1) a = 1;
  // The phase shift makes the sine term equal -1 at t = 0, so the curve leaves from 0. With a = 1
  // it is a quarter period: 0.075 for p = 0.3.
  float s = p / (2 * kPi) * std::asin(1 / a);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// Splits the time into n equal legs that run alternately up and down. The count is rounded, and
// zero, negative or tiny counts become one leg.
float Flash(float t, float count, int shaping) {
  int n = count > 0 ? int(std::lround(count)) : 1;
  if (n < 1) n = 1;
  if (t <= 0) return 0;
  if (t >= 1) return (n % 2) ? 1.f : 0.f;
  float scaled = t * float(n);
  int k = int(scaled);
  float u = scaled - float(k);
  switch (shaping) {
    case 1: u = u * u; break;
    case 2: u = 1 - (1 - u) * (1 - u); break;
    case 3: u = u < 0.5f ? 2 * u * u : 1 - (-2 * u + 2) * (-2 * u + 2) / 2; break;
    default: break;
  }
  // Shaping is applied before the mirroring, so a falling leg retraces the rising one backwards.
  // Unshaped with count 4, t = 0.3 gives scaled 1.2, leg 1, u = 0.2 and a result of 0.8.
  return (k % 2) ? 1 - u : u;
}

}  // namespace

float EaseValue(Ease ease, float t, float amplitude, float period) {
  // Flash curves are left out because an even count must end on 0. For the others the early return
  // makes the ends exact (InExpo would give 2^-10 at 0) and keeps the square roots of the circular
  // curves away from negative input.
  if (ease != Ease::Flash && ease != Ease::InFlash && ease != Ease::OutFlash && ease != Ease::InOutFlash) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
  }
  const float back = amplitude != 0 ? amplitude : 1.70158f;
  const float elasticA = amplitude != 0 ? amplitude : 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
      float c = back * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return 1 - OutElastic(1 - t, elasticA, period != 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, elasticA, period != 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      float p = period != 0 ? period : 0.45f;
      return t < 0.5f ? (1 - OutElastic(1 - 2 * t, elasticA, p)) / 2 : (1 + OutElastic(2 * t - 1, elasticA, p)) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return Flash(t, amplitude, 0);
    case Ease::InFlash: return Flash(t, amplitude, 1);
    case Ease::OutFlash: return Flash(t, amplitude, 2);
    case Ease::InOutFlash: return Flash(t, amplitude, 3);
    case Ease::Custom: return t;  // the curve itself is evaluated by the tween
  }
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's numeric value, so the order must match Ease exactly; a new ease needs
  // its name at the same place.
  static constexpr const char* kNames[] = {
      "Linear",     "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",     "InOutQuad",
      "InCubic",    "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",  "InQuint",
      "OutQuint",   "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",      "OutCirc",
      "InOutCirc",  "InBack",     "OutBack",     "InOutBack",    "InElastic", "OutElastic",  "InOutElastic",
      "InBounce",   "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",    "InOutFlash",
      "Custom"};
  auto i = size_t(ease);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace airside
