#pragma once
// Material tweens: the renderer is the target (its own material copy is changed, never a shared one), so a
// tween stops quietly when the object is destroyed.
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace airside {

class MeshRenderer;

struct RenderTweens {
  static Tween Color(MeshRenderer* renderer, airside::Color end, float duration);
  static Tween Fade(MeshRenderer* renderer, float endAlpha, float duration);
  static Tween EmissionColor(MeshRenderer* renderer, airside::Color end, float duration);
};

}  // namespace airside
