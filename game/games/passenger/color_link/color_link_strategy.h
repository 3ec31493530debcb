#pragma once
// Opens the panel (a tap, then each bolt held until it drops), then carries each plug to a socket of its
// colour through the free sockets, first clearing a socket that a wrong plug holds. With "bot.mistakes" it
// now and then carries a plug to a wrong socket, which only costs moves.
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakeColorLinkStrategy();

}  // namespace airside::game
