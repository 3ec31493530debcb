#pragma once
// The few interface motions the level panels share, built on the tween facade.
#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace airside::game::motion {

// Scale to `peak` over `up` seconds, back to `rest` over `down` seconds (both linear), then done().
Sequence Pop(Transform* t, float rest, float peak, float up, float down, std::function<void()> done);
// The image fades in from alpha 0 (transparent at once, also while the delay runs).
Tween FadeInImage(ui::Image* image, float duration, float delay);
// The transform jumps to `from` and scales back to `to`.
Tween ScaleFrom(Transform* t, vec3 from, vec3 to, float duration, float delay, Ease ease);
// The image's fill amount to `end`.
Tween Fill(ui::Image* image, float end, float duration);
// The element's anchored position to `end`.
Tween AnchoredMove(ui::RectTransform* rect, vec2 end, float duration);

}  // namespace airside::game::motion
