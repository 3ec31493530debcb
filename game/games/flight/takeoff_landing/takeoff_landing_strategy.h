#pragma once
// Flies the cockpit: a takeoff is throttled up, pulled into the level-off band and finished with A; a
// landing is started with A, flown down a glide path onto the runway and braked with B. With "bot.mistakes"
// it now and then climbs on past the limit, never pulls up, or never brakes.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeTakeoffLandingStrategy();

}  // namespace airside::game
