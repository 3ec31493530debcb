/*
 * Flags the key on the current sub-game, if one exists, and destroys the object either way.
 */
#include "game/games/common/key_object.h"

#include "engine/core/game_object.h"
#include "game/core/sub_game.h"

namespace airside::game {

void KeyObject::KeyDestroyed() {
  if (SubGame* sub = SubGame::current()) sub->gotKey = true;
  GameObject::Destroy(gameObject());
}

}  // namespace airside::game
