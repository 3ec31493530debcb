#pragma once
// The random source of the sub-game being played (its context's), for the pieces of a level that draw
// places and looks; the engine's own source when no sub-game exists (a template built by itself).
#include "engine/core/random.h"

namespace airside::game {

RandomSource& PlayRandom();

}  // namespace airside::game
