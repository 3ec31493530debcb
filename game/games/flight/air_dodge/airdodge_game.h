#pragma once
// Third-person flying mini-game: steer the plane with the finger past towers, balloons and birds coming out
// of the fog until the progress bar is full. Any part of the plane touching an obstacle loses the level,
// with a second chance after which the plane cannot be hit for two seconds.
#include "engine/core/game_object.h"
#include "game/core/sub_game.h"

namespace airside::game {

class AirdodgeController;
class AirdodgeGamePanel;
class AirdodgeLevel;

class AirdodgeGame : public SubGame {
 public:
  static constexpr const char* kName = "AirdodgeGame";
  static constexpr const char* kDisplayName = "Air Dodge";
  static constexpr const char* kDiedEvent = "died_at_dodge";
  static constexpr const char* kProgressId = "progress";
  static constexpr float kEndMarkerLead = 6;  // seconds before the end that the end marker is released

  float minLevelDuration = 10;
  float levelDuration = 0;
  Ref<GameObject> winFx;
  Ref<AirdodgeController> airdodgeController;
  Ref<AirdodgeGamePanel> airdodgeGamePanel;
  Ref<GameObject> tutorial;
  Ref<GameObject> endObject;
  Ref<AirdodgeLevel> airdodgeLevel;
  bool isStarted = false;

  // The length of game level N: the minimum plus one second a level up to level 7.
  static float LevelDurationFor(float minimum, int level);

  void Awake() override { SubGame::Awake(); }
  void Update() override;
  void OnInit(int _subGameLevel, int _subGameCount) override;
  void OnStart() override { SubGame::OnStart(); }
  void SpawnLevel() override;
  void Win() override;
  void GameOver() override;
  void Continue() override;
  void CheckContinue() override;
  void OnEnd() override;
  void ClearPreviousLevel() override;
  void StartFillBar();
  void StartWinSequence();

 private:
  static void KillFlightTweens();
};

}  // namespace airside::game
