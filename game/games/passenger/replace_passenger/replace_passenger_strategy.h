#pragma once
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {
// Moves each traveller to the seat on their ticket; when the ticket seats are taken by each other, one of
// them goes to a free seat first.
std::unique_ptr<BotStrategy> MakeReplacePassengerStrategy();
}  // namespace airside::game
