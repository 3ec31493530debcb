#pragma once
// Rope laying on the apron: walk the character with the joystick so the rope it trails lies against every
// barrel and no obstacle, then walk into the finish. Layouts rotate with the sub-game's own level. Cannot be
// lost.
#include "engine/core/game_object.h"
#include "engine/kits/rope.h"
#include "game/core/sub_game.h"

namespace airside::game {

class JoystickController;
class RopeAroundFinish;
class RopeAroundLevel;

class RopeAroundGame : public SubGame {
 public:
  static constexpr const char* kName = "RopeAroundGame";
  static constexpr const char* kDisplayName = "Rope Around";
  static constexpr float kWinDelay = 2.5f;
  static constexpr float kTallScreenStepBack = 2.5f;

  int currentGoalAmount = 0;
  int finalGoalAmount = 0;
  Ref<Rope> rope;
  Ref<GameObject> player;
  Ref<JoystickController> joystickController;
  Ref<GameObject> joystickObject;
  bool isOnObstacle = false;
  bool hasWon = false;
  Ref<RopeAroundFinish> finish;
  Ref<RopeAroundLevel> currentLevel;
  int layoutIndex = 0;

  static RopeAroundGame* current();
  // The layout for the level number N the sub-game was loaded with: the sub-game's own level counted from 0
  // in the rotation (N itself in stand-alone play), looped over the layouts.
  static int LayoutIndexFor(int level, int rotationSize, bool standAlone, int layouts);

  // Where the rope end is tied: to the character's hand, then to the finish.
  RopeBodyConnection& ropeBodyConnection() { return rope->connection; }

  void SpawnLevel() override;
  void Update() override;
  void OnEnd() override;
  void CheckGoalAmounts();
  void CheckWin();
  // The finish marker is out: every barrel touched and no obstacle.
  bool FinishOpen() const { return !isOnObstacle && currentGoalAmount == finalGoalAmount; }
};

}  // namespace airside::game
