/*
 * Restarts a scale tween, and on request an alpha fade of the image and text on the same object,
 * whenever the object is enabled.
 */
#include "game/ui/replay_effect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace airside::game {

void ReplayEffect::OnEnable() {
  Transform* t = transform();
  // Old tweens go before the start values are written, or they could overwrite them.
  Tweens::Kill(t);
  t->SetLocalScale(vec3(scaleFrom));
  Tweens::Scale(t, vec3(scaleTo), duration).SetEase(ease);
  if (!fadeOut) return;
  if (auto* image = GetComponent<ui::Image>()) {
    Tweens::Kill(image);
    image->color.a = 1;
    Tweens::To(Ref<ui::Image>(image), [](ui::Image& i) { return i.color.a; },
               [](ui::Image& i, float a) { i.color.a = a; }, 0.f, duration)
        .SetEase(Ease::InQuad);
  }
  // InQuad fades late: halfway through, alpha is still 0.75.
  if (auto* text = GetComponent<ui::Text>()) {
    Tweens::Kill(text);
    text->color.a = 1;
    Tweens::To(Ref<ui::Text>(text), [](ui::Text& x) { return x.color.a; },
               [](ui::Text& x, float a) { x.color.a = a; }, 0.f, duration)
        .SetEase(Ease::InQuad);
  }
}

}  // namespace airside::game
