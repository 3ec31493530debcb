/*
 * Gives all renderers one alpha, computed from the time since the last restart.
 */
#include "game/games/flight/takeoff_landing/overlay_blink.h"

#include <cmath>

#include "engine/core/time.h"

namespace airside::game {

void OverlayBlink::Restart() {
  elapsed_ = 0;
  Apply();
}

void OverlayBlink::Update() {
  elapsed_ += Time::deltaTime();
  Apply();
}

void OverlayBlink::Apply() {
  // With the defaults, elapsed 0 gives wave 1 and alpha 0.85, and 0.35 s gives wave 0 and alpha
  // 0.25.
  float wave = 0.5f + 0.5f * std::cos(elapsed_ / period * 6.2831853f);
  float alpha = minAlpha + (maxAlpha - minAlpha) * wave;
  for (auto& r : renderers)
    if (r) r->material()->color.a = alpha;
}

}  // namespace airside::game
