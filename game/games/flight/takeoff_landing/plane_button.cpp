/*
 * Turns a press into a haptic, a sound and a call to the plane controller, then squashes the
 * button. Two separate gates apply: canBePressed blocks repeats for 0.2 s after a press, while
 * SetInteractable switches the collider, highlight and material together.
 */
#include "game/games/flight/takeoff_landing/plane_button.h"

#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/core/mirel_sound_manager.h"

namespace airside::game {

void PlaneButton::OnMouseDown() {
  if (!canBePressed) return;
  if (SubGame* game = SubGame::current()) game->Haptic(HapticTypes::MediumImpact);
  Mirel::Runtime::MirelSoundManager::Effect("pick");
  SetHighlight(false);
  if (planeController) {
    if (buttonType == ButtonType::B) planeController->PressedButtonB();
    else planeController->PressedButtonA();
  }
  canBePressed = false;
  Tweens::ScaleY(transform(), 0.2f, 0.1f).SetId("2");
  // The way back starts when the squash ends at 0.1 s, so the button is full height as the press
  // lock lifts at 0.2 s.
  Tweens::ScaleY(transform(), 1, 0.1f).SetDelay(0.1f).SetId("2");
  Ref<PlaneButton> self(this);
  Invoke("CanBePressedAgain", 0.2f, [self] {
    if (self) self->CanBePressedAgain();
  });
}

void PlaneButton::SetHighlight(bool isVisible) {
  if (highlight) highlight->SetActive(isVisible);
}

void PlaneButton::SetInteractable(bool canBePressed_) {
  SetHighlight(canBePressed_);
  if (buttonCollider) buttonCollider->SetEnabled(canBePressed_);
  if (meshRenderer) {
    const auto& material = canBePressed_ ? activeMaterial : inactiveMaterial;
    if (material) meshRenderer->SetSharedMaterial(material);
  }
}

}  // namespace airside::game
