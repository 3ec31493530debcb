#pragma once
// Top-down air traffic mini-game: draw each aircraft's path to the runway of its colour. Landing enough of
// them wins; two aircraft touching over the field lose the level, with a second chance.
#include "engine/core/game_object.h"
#include "game/core/sub_game.h"

namespace airside::game {

class AirControlLevel;
class AirControlPanel;

class AirControlGame : public SubGame {
 public:
  static constexpr const char* kName = "AirControlGame";
  static constexpr const char* kDisplayName = "Air Traffic Control";
  static constexpr const char* kDiedEvent = "died_at_air_control";
  // Half the width of the airfield that every screen shows, in world units.
  static constexpr float kHalfViewWidth = 25.5f;

  Ref<AirControlPanel> airControlPanel;
  Ref<GameObject> winFx;
  Ref<AirControlLevel> airControl;

  void Update() override { SubGame::Update(); }
  void SpawnLevel() override;
  void Win() override;
  void GameOver() override;
  void CheckContinue() override;
  void Continue() override;

 private:
  void StopSpawnPlanes();
};

}  // namespace airside::game
