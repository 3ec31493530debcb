#pragma once
// Washes the windscreen in short strokes: the key first, every spot until the foam is on, then every spot
// again with the cleaning tool. With "bot.mistakes" it now and then sprays the nose below
// the glass, which costs time and nothing else.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeWindowGameStrategy();

}  // namespace airside::game
