#pragma once
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {
// Taps the hatch open, then drags each waiting bag onto the first free grid point of the hold.
std::unique_ptr<BotStrategy> MakeSuitcaseSortStrategy();
}  // namespace airside::game
