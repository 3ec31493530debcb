/*
 * Shows a level beside its successor, 3 and 4 for example, and empties the bar.
 */
#include "game/games/flight/air_dodge/airdodge_game_panel.h"

#include <string>

namespace airside::game {

void AirdodgeGamePanel::SetLevelDisplays(int level) {
  if (currentLevel) currentLevel->Set(std::to_string(level));
  if (nextLevel) nextLevel->Set(std::to_string(level + 1));
  if (fillBar) fillBar->fillAmount = 0;
}

}  // namespace airside::game
