/*
 * Sets the overlay to startAlpha on enable, then tweens it to 0, so switching the object off and
 * on replays it.
 */
#include "game/games/flight/takeoff_landing/screen_flash.h"

#include "engine/tween/tweens.h"

namespace airside::game {

void ScreenFlash::OnEnable() {
  if (!overlay) return;
  overlay->material()->color.a = startAlpha;
  Tweens::To(
      overlay, [](MeshRenderer& r) { return r.material()->color.a; },
      [](MeshRenderer& r, float a) { r.material()->color.a = a; }, 0.f, duration)
      .SetId("2");
}

}  // namespace airside::game
