/*
 * Turns the pointer's height into leverPercentage, which PlaneController reads, and rotates the
 * lever model to match. A drag needs both a press on the collider and canBeInteracted. Letting go
 * leaves the lever where it is; only SetToMiddlePosition recentres it.
 */
#include "game/games/flight/takeoff_landing/plane_lever.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"

namespace airside::game {

void PlaneLever::Start() {
  canBeInteracted = false;
  isHeld = false;
  // The strip is measured once, in pixels: a screen 1000 high gives 100 to 450.
  areaHeightMinAmount = areaHeightMinPercentage * float(Screen::height());
  areaHeightMaxAmount = areaHeightMaxPercentage * float(Screen::height());
  areaHeightDistance = areaHeightMaxAmount - areaHeightMinAmount;
  middlePositionAngle = (leverMinAngle + leverMaxAngle) / 2;
  SetToMiddlePosition();
}

void PlaneLever::OnMouseDown() {
  isHeld = true;
  SetHighlight(false, false, true);
}

void PlaneLever::TurnTo(float angle) {
  if (!leverObject) return;
  // One turn at a time: the newest target replaces the one before.
  turn_.Kill();
  turn_ = Tweens::LocalRotate(leverObject.Get(), {angle, 0, 0}, 0.5f).SetId("2");
}

void PlaneLever::Update() {
  // Polled here as well, so a release away from the collider also ends the hold.
  if (Input::GetMouseButtonUp(0)) isHeld = false;
  if (!Input::GetMouseButton(0) || !isHeld || !canBeInteracted) return;
  float span = areaHeightDistance != 0 ? areaHeightDistance : 1;
  // On that strip a pointer at 275 gives 0.5; beyond either end the value stays at 0 or 1.
  float p = glm::clamp((Input::mousePosition().y - areaHeightMinAmount) / span, 0.f, 1.f);
  leverPercentage = p;
  TurnTo(leverMinAngle + p * (leverMaxAngle - leverMinAngle));
}

void PlaneLever::SetToMiddlePosition() {
  leverPercentage = 0.5f;
  TurnTo(middlePositionAngle);
}

void PlaneLever::SetHighlight(bool isHighlightVisible, bool isDirectionVisible, bool pointsUpwards) {
  if (highlight) highlight->SetActive(isHighlightVisible);
  if (!directionIndicator) return;
  Transform* arrow = directionIndicator->transform();
  // The resting height is read once, before the first bob, because later the arrow may be caught
  // mid-swing.
  if (!arrowRestKnown_) {
    arrowRestY_ = arrow->localPosition().y;
    arrowRestKnown_ = true;
  }
  bob_.Kill();
  vec3 rest = arrow->localPosition();
  arrow->SetLocalPosition({rest.x, arrowRestY_, rest.z});
  directionIndicator->SetActive(isDirectionVisible);
  if (isDirectionVisible)
    bob_ = Tweens::LocalMoveY(arrow, 0.075f, 0.75f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad).SetId("2");
  arrow->SetLocalEulerAngles(pointsUpwards ? vec3(0) : vec3(0, 0, 180));
}

}  // namespace airside::game
