/*
 * Builds tweens for scale, fade, fill and position and hands them back, so callers can still add
 * an ease, a callback or an id.
 */
#include "game/ui/ui_motion.h"

#include "engine/tween/tweens.h"

namespace airside::game::motion {

Sequence Pop(Transform* t, float rest, float peak, float up, float down, std::function<void()> done) {
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t, vec3(peak), up).SetEase(Ease::Linear));
  s.Append(Tweens::Scale(t, vec3(rest), down).SetEase(Ease::Linear));
  if (done) s.AppendCallback(std::move(done));
  // Ties the sequence to the transform, so a kill by that target can find it.
  s.SetTarget(t);
  return s;
}

Tween FadeInImage(ui::Image* image, float duration, float delay) {
  Ref<ui::Image> target(image);
  // The present alpha becomes the end value, so it is read before From(0) clears it. Called in the
  // middle of an earlier fade, at alpha 0.4 say, the new one would end at 0.4.
  float alpha = image ? image->color.a : 1;
  return Tweens::To(
             target, [](ui::Image& i) { return i.color.a; }, [](ui::Image& i, float a) { i.color.a = a; }, alpha,
             duration)
      .From(0.f)
      .SetDelay(delay);
}

Tween ScaleFrom(Transform* t, vec3 from, vec3 to, float duration, float delay, Ease ease) {
  if (t) t->SetLocalScale(to);
  return Tweens::Scale(t, to, duration).From(from).SetDelay(delay).SetEase(ease);
}

Tween Fill(ui::Image* image, float end, float duration) {
  return Tweens::To(
      Ref<ui::Image>(image), [](ui::Image& i) { return i.fillAmount; },
      [](ui::Image& i, float f) { i.fillAmount = f; }, end, duration);
}

Tween AnchoredMove(ui::RectTransform* rect, vec2 end, float duration) {
  return Tweens::To(
      Ref<ui::RectTransform>(rect), [](ui::RectTransform& r) { return r.anchoredPosition; },
      [](ui::RectTransform& r, vec2 p) { r.anchoredPosition = p; }, end, duration);
}

}  // namespace airside::game::motion
