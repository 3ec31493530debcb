#pragma once
// Sub-games of the rotation without behaviour of their own: they become the current sub-game when created
// and play through the base life cycle.
#include "game/core/sub_game.h"

namespace airside::game {

class BalanceGame : public SubGame {};
class ChopGame : public SubGame {};
class FightGame : public SubGame {};

}  // namespace airside::game
