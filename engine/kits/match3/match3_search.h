#pragma once
// Picks the swap that serves a board's goals best, from forecasts of every valid swap (no refills are known):
// boosters first, then tiles of goal colours and blockers, then the largest cascade. The hint and the
// autoplayer both use it.
#include <optional>

#include "engine/kits/match3/match3_board.h"

namespace airside::match3 {

struct ScoredMove {
  Pos a, b;
  MoveForecast forecast;
  int value = 0;
};

int MoveValue(const MoveForecast& forecast);
std::optional<ScoredMove> BestMove(const Board& board);

}  // namespace airside::match3
