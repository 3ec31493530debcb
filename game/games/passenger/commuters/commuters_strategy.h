#pragma once
// Boards the crowd through holds: keeps the finger down until the vehicle is in its "GOOD" band (or takes
// everybody still waiting), then lifts it. With "bot.mistakes" it now and then holds on until the vehicle
// bursts, or lifts after the first boarding and sends a nearly empty vehicle off.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeCommutersStrategy();

}  // namespace airside::game
