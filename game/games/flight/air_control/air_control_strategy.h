#pragma once
// Plays the airfield through touches: drags a path from each aircraft that shows up to the runway of its
// colour, picking a detour when the straight line would meet other traffic. With "bot.mistakes" it now and
// then flies aircraft into each other instead: one circles the field, the next is sent to meet it.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeAirControlStrategy();

}  // namespace airside::game
