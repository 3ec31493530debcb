#pragma once
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {
// Reads the order sign, carries the two ordered dishes onto the tray and the tray to the seat; with mistakes
// on, the second dish is one the traveller did not order.
std::unique_ptr<BotStrategy> MakeHostessStrategy();
}  // namespace airside::game
