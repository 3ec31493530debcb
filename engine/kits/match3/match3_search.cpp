/*
 * Scores every valid swap by a weighted sum of its forecast and keeps the highest, forecasting
 * only swaps the board accepts.
 */
#include "engine/kits/match3/match3_search.h"

namespace airside::match3 {

int MoveValue(const MoveForecast& f) {
  if (!f.valid) return -1;
  // One fired booster (400) outweighs four goal tiles (360).
  return f.boostersFired * 400 + f.boostersMade * 250 + f.goalTiles * 90 + f.blockers * 30 + f.cleared * 5 +
         f.steps * 10 + f.score / 20;
}

std::optional<ScoredMove> BestMove(const Board& board) {
  std::optional<ScoredMove> best;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      for (Pos b : {Pos{x + 1, y}, Pos{x, y + 1}}) {
        Pos a{x, y};
        if (!board.IsValidSwap(a, b)) continue;
        MoveForecast f = board.Forecast(a, b);
        int value = MoveValue(f);
        // On equal values the swap met first stays.
        if (!best || value > best->value) best = ScoredMove{a, b, f, value};
      }
  return best;
}

}  // namespace airside::match3
