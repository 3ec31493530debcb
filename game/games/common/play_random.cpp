/*
 * The source is chosen anew on every call, so fetch it when drawing, not beforehand.
 */
#include "game/games/common/play_random.h"

#include "engine/core/engine.h"
#include "game/core/sub_game.h"

namespace airside::game {

RandomSource& PlayRandom() {
  SubGame* sub = SubGame::current();
  return sub ? sub->context.Random() : Engine::Current().random;
}

}  // namespace airside::game
