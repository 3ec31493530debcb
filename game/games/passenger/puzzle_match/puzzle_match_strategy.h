#pragma once
// Plays the board with two taps per swap: the swap that serves the level's goals best (boosters first, then
// goal colours and blockers, then the largest cascade). With "bot.mistakes" it plays random valid swaps
// that do nothing for the goals, and runs out of moves or time.
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/random.h"
#include "engine/kits/match3/match3_board.h"
#include "game/games/common/bot_strategy.h"

namespace airside::game {

std::unique_ptr<BotStrategy> MakePuzzleMatchStrategy();

// The swap the strategy plays on this board, or nothing when none is valid.
std::optional<std::pair<match3::Pos, match3::Pos>> ChoosePuzzleMove(const match3::Board& board, bool mistake,
                                                                    RandomSource& random);

}  // namespace airside::game
