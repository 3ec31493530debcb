#pragma once
// A haptic through the game manager's vibration handler (skipped without one).
#include "game/core/game_manager.h"
#include "game/core/vibration_handler.h"

namespace airside::game {

inline void PanelHaptic(HapticTypes type) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->vibrationHandler) gm->vibrationHandler->Haptic(type);
}

}  // namespace airside::game
