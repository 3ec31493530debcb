#pragma once
// Cockpit mini-game: take off into the level-off band, or land and brake, with a pitch lever and two
// buttons. Obstacles and climbing too high lose the level; there is no second chance.
#include "game/core/sub_game.h"

namespace airside::game {

class PlaneController;

class TakeoffLandingGame : public SubGame {
 public:
  static constexpr const char* kName = "TakeoffLandingGame";
  static constexpr const char* kDisplayName = "Take Off & Landing";
  static constexpr const char* kDiedEvent = "died_at_takeoff";

  Ref<PlaneController> planeController;
  // The remote switch "landing_on_off": 1 lets the level records include landings; anything else pins
  // the first record.
  int landingOnOff = 1;

  void Awake() override;
  void Start() override { SubGame::Start(); }
  void OnDestroy() override;
  void LoadLevel(int level, int _subGameCount) override;
  void SpawnLevel() override;
  void OnEnd() override;
  void GameOver() override;
  void ClearPreviousLevel() override { SubGame::ClearPreviousLevel(); }

 private:
  float previousFarClip_ = -1;
};

}  // namespace airside::game
