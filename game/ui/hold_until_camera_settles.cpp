#include "game/ui/hold_until_camera_settles.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "game/core/sub_game.h"

namespace airside::game {

void HoldUntilCameraSettles::Awake() {
  group_ = gameObject()->GetComponent<ui::CanvasGroup>();
  if (!group_) group_ = gameObject()->AddComponent<ui::CanvasGroup>();
}

// Decided at once when shown, so a canvas opened with a new level does not flash up for a frame.
void HoldUntilCameraSettles::OnEnable() { LateUpdate(); }

bool HoldUntilCameraSettles::ViewSettled(const SubGame& subGame) {
  VirtualCamera* camera = subGame.subGameCamera.Get();
  if (!camera || !camera->isActiveAndEnabled()) return true;  // nothing to wait for
  Camera* main = Camera::main();
  CameraBrain* brain = main ? main->GetComponent<CameraBrain>() : nullptr;
  if (!brain || !brain->isActiveAndEnabled()) return true;
  return brain->ActiveVirtualCamera() == camera && !brain->IsBlending();
}

void HoldUntilCameraSettles::LateUpdate() {
  SubGame* sub = SubGame::current();
  if (!sub || sub == settledFor_.Get()) {
    holding_ = false;
  } else if (ViewSettled(*sub)) {
    settledFor_ = sub;
    holding_ = false;
  } else {
    holding_ = true;
  }
  // Only a change is applied: between changes the group is the canvas's own (the room store fades the HUD
  // out while shopping, and that must hold).
  if (!applied_ || holding_ != appliedHolding_) Apply();
}

void HoldUntilCameraSettles::Apply() {
  if (!group_) return;
  applied_ = true;
  appliedHolding_ = holding_;
  group_->alpha = holding_ ? 0 : 1;
  group_->blocksRaycasts = !holding_;
  group_->interactable = !holding_;
}

}  // namespace airside::game
