/*
 * Holds the state of one drag and the lever position that results from it. PlaneController
 * switches canBeInteracted as the flight moves on and reads leverPercentage while it flies.
 */
#pragma once
// The pitch lever: grabbed on its collider, then the pointer's height on a strip of the screen sets it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace airside::game {

class PlaneLever : public Component {
 public:
  bool canBeInteracted = false;
  bool isHeld = false;
  Ref<GameObject> highlight;
  Ref<GameObject> directionIndicator;
  Ref<Transform> leverObject;
  // Lower edge of the strip as a fraction of the screen height.
  float areaHeightMinPercentage = 0.1f;
  float areaHeightMaxPercentage = 0.45f;
  float leverMinAngle = -35;
  float leverMaxAngle = 35;
  float areaHeightMinAmount = 0;
  float areaHeightMaxAmount = 0;
  float areaHeightDistance = 0;
  float middlePositionAngle = 0;
  // Runs from 0 to 1 with 0.5 neutral; higher values push the nose down.
  float leverPercentage = 0.5f;
  float currentLeverPosition = 0;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override { MouseUp(); }

  void SetHighlight(bool isHighlightVisible, bool isDirectionVisible, bool pointsUpwards);
  void SetToMiddlePosition();
  void MouseUp() { isHeld = false; }

 private:
  void TurnTo(float angle);
  Tween turn_;
  Tween bob_;
  // Valid only once arrowRestKnown_ is true.
  float arrowRestY_ = 0;
  bool arrowRestKnown_ = false;
};

}  // namespace airside::game
