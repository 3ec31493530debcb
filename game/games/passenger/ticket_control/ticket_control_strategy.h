#pragma once
// Reads the boarding pass and types its number on the keypad, then "Enter". With "bot.mistakes" it types a
// wrong number now and then, to walk the loss path.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeTicketControlStrategy();

}  // namespace airside::game
