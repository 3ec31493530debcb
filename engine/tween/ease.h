#pragma once
// Easing curves: map normalised time 0..1 to progress. Every built-in curve starts at 0 and ends at 1;
// back and elastic overshoot in between. The default for new tweens is OutQuad.
#include <functional>

namespace airside {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Custom,  // set through SetEase(EaseFunction)
};

// A user curve: normalised time in, progress out (1 at t = 1 if the tween should end on its end value).
using EaseFunction = std::function<float(float)>;

// Every built-in ease, for tables and tools.
inline constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,    Ease::InFlash,     Ease::OutFlash,   Ease::InOutFlash,
};

const char* EaseName(Ease ease);

// amplitude: overshoot of back (default 1.70158), amplitude of elastic (default 1), number of flashes of
// flash (default 1; an even count ends back on the start value). period: period of elastic (default 0.3,
// 0.45 for in-out). 0 picks the default.
float EaseValue(Ease ease, float t, float amplitude = 0, float period = 0);

}  // namespace airside
