/*
 * Binds single properties of interface components to the generic tweens. Each method passes on the
 * component, a getter, a setter, an end value and a duration, and returns the resulting Tween to
 * the caller. The lambdas capture nothing and get the component as an argument, so they keep no
 * pointer of their own to it.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace airside::ui {

Tween UiTweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
  return Tweens::To(group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; },
                    endAlpha, duration);
}

// Writes the alpha channel alone, leaving red, green and blue to whatever else sets them.
Tween UiTweens::Fade(Graphic* graphic, float endAlpha, float duration) {
  return Tweens::To(graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; },
                    endAlpha, duration);
}

// Writes all four channels, alpha included, so a Fade running on the same graphic would compete
// with it for the alpha.
Tween UiTweens::ColorTo(Graphic* graphic, Color end, float duration) {
  return Tweens::To(graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; }, end,
                    duration);
}

Tween UiTweens::FillAmount(Image* image, float end, float duration) {
  return Tweens::To(image, [](Image& i) { return i.fillAmount; }, [](Image& i, float f) { i.fillAmount = f; }, end,
                    duration);
}

// Uses Tweens::Text instead of Tweens::To because the value is a string; `end` is taken by value
// and moved on.
Tween UiTweens::Type(Text* text, std::string end, float duration) {
  return Tweens::Text(text, [](Text& t) { return t.text; }, [](Text& t, const std::string& s) { t.text = s; },
                      std::move(end), duration);
}

Tween UiTweens::AnchorPos(RectTransform* rt, vec2 end, float duration) {
  return Tweens::To(rt, [](RectTransform& r) { return r.anchoredPosition; },
                    [](RectTransform& r, vec2 p) { r.anchoredPosition = p; }, end, duration);
}

// Touches x only, so it can run together with AnchorPosY on one element, whereas AnchorPos writes
// both coordinates.
Tween UiTweens::AnchorPosX(RectTransform* rt, float end, float duration) {
  return Tweens::To(rt, [](RectTransform& r) { return r.anchoredPosition.x; },
                    [](RectTransform& r, float x) { r.anchoredPosition.x = x; }, end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform* rt, float end, float duration) {
  return Tweens::To(rt, [](RectTransform& r) { return r.anchoredPosition.y; },
                    [](RectTransform& r, float y) { r.anchoredPosition.y = y; }, end, duration);
}

Tween UiTweens::SizeDelta(RectTransform* rt, vec2 end, float duration) {
  return Tweens::To(rt, [](RectTransform& r) { return r.sizeDelta; }, [](RectTransform& r, vec2 s) { r.sizeDelta = s; },
                    end, duration);
}

}  // namespace airside::ui
