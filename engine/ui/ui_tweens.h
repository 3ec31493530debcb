#pragma once
// Interface shortcuts over the generic tweens: the component is the target, so a tween stops quietly when
// its element is destroyed. Chain options as usual (SetIgnoreTimeScale() for panels shown during ads).
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace airside::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

struct UiTweens {
  static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
  static Tween Fade(Graphic* graphic, float endAlpha, float duration);  // the colour's alpha
  static Tween ColorTo(Graphic* graphic, Color end, float duration);
  static Tween FillAmount(Image* image, float end, float duration);
  // Types the text towards `end` ("Loading" -> "Loading..."), character by character.
  static Tween Type(Text* text, std::string end, float duration);
  static Tween AnchorPos(RectTransform* rt, vec2 end, float duration);
  static Tween AnchorPosX(RectTransform* rt, float end, float duration);
  static Tween AnchorPosY(RectTransform* rt, float end, float duration);
  static Tween SizeDelta(RectTransform* rt, vec2 end, float duration);
};

}  // namespace airside::ui
