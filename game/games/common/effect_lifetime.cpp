/*
 * Start schedules one delayed call that destroys the whole object, not just this component.
 */
#include "game/games/common/effect_lifetime.h"

#include "engine/core/game_object.h"

namespace airside::game {

void EffectLifetime::Start() {
  Invoke("EffectLifetime", seconds, [this] { GameObject::Destroy(gameObject()); });
}

}  // namespace airside::game
