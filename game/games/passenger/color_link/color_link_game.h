#pragma once
// Wiring-panel mini-game: unscrew the four bolts of a service panel, then plug every cable into sockets of
// its colour. Harder levels use a board with more colours. Cannot be lost.
#include <array>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "game/core/level.h"
#include "game/core/sub_game.h"

namespace airside::game {

class ColorLinkController;

class ColorLinkGame : public SubGame {
 public:
  static constexpr const char* kName = "ColorLinkGame";
  static constexpr const char* kDisplayName = "Color Link";
  static constexpr int kBolts = 4;
  static constexpr float kTallScreenStepBack = 1.2f;

  Ref<VirtualCamera> panelCamera;
  Ref<VirtualCamera> colorLinkCamera;
  Ref<GameObject> winFx;
  Ref<GameObject> startText;
  Ref<GameObject> tutorialA;
  Ref<GameObject> tutorialAHand;
  Ref<GameObject> tutorialB;
  int freeBoltAmount = 0;
  Ref<GameObject> panelObject;
  float moveCameraDuration = 2;
  std::vector<Ref<ColorLinkController>> colorLinkControllers;
  std::array<int, 3> difficultyThreshold{2, 4, 7};
  bool isStarted = false;
  int controllerIndex = 0;
  Ref<CameraBrain> cameraBrain;

  static ColorLinkGame* current();
  // The board for the sub-game's own level a: 0 below t0, 1 from t0, 2 from t1, 3 from t2.
  static int BoardIndexFor(int ownLevel, const std::array<int, 3>& thresholds);

  void Awake() override;
  void SpawnLevel() override;
  void Update() override;
  void Win() override;
  void OnEnd() override;
  std::string DescribePhase() const override;

  void MoveCameraToPanel();
  void MoveCameraToColorLink();
  void ShowTutorialA();
  void HideTutorialA();
  void ShowTutorialB();
  void HideTutorialB();
  void AddBoltAmount();
  void SetCameraBlendDuration(float duration);
  ColorLinkController* Board() const;

 private:
  bool steppedBack_ = false;
};

// The level root: surroundings only; the panel and its boards belong to the sub-game.
class ColorLinkLevel : public Mirel::Runtime::Level {};

}  // namespace airside::game
