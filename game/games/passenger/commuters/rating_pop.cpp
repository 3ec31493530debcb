/*
 * Grows its transform from a fifth of full size with a slight overshoot, ending older tweens first
 * so that two never fight over the scale.
 */
#include "game/games/passenger/commuters/rating_pop.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace airside::game {

void RatingPop::OnEnable() {
  Tweens::Kill(transform());
  transform()->SetLocalScale(vec3(0.2f));
  Tweens::Scale(transform(), 1.f, 0.35f).SetEase(Ease::OutBack);
}

}  // namespace airside::game
