#pragma once
// Walks the character with the joystick round the outside of each barrel, nearest the start first, then
// into the finish; a barrel the rope has slipped off is visited again. With "bot.mistakes" it first walks up
// to an obstacle until the rope touches it, then backs away, which only costs time.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeRopeAroundStrategy();

}  // namespace airside::game
