#pragma once
// Flies the sky run through one long drag: keeps the finger where the plane clears every obstacle about to
// arrive and, when that is safe, lines the fuselage up with the next ring. With "bot.mistakes" it now and then
// steers into an obstacle instead.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeAirdodgeStrategy();

}  // namespace airside::game
