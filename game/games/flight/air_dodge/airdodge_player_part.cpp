/*
 * Sorts the contacts of one plane part by tag and passes the outcome on to the controller, the
 * ring or the sub-game.
 */
#include "game/games/flight/air_dodge/airdodge_player_part.h"

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/flight/air_dodge/airdodge_controller.h"
#include "game/games/flight/air_dodge/airdodge_ring.h"

namespace airside::game {

void AirdodgePlayerPart::OnEnable() {
  if (failFx) failFx->SetActive(false);
}

void AirdodgePlayerPart::OnTriggerEnter(Collider* other) {
  AirdodgeController* controller = airdodgeController.Get();
  if (!other || !controller) return;
  if (other->CompareTag("Obstacle")) {
    // Once canRun is off, further obstacle contacts cost nothing.
    if (!controller->canRun) return;
    if (Transform* plane = planeTransform.Get())
      Tweens::ShakePosition(plane, 1.5f, 0.3f, 10, 90, true).SetId(AirdodgeController::kTweenId);
    if (ParticleSystem* smoke = trail.Get()) smoke->Stop();
    if (GameObject* fx = failFx.Get()) {
      // Off and on again restarts the effect if an earlier hit left it active.
      fx->SetActive(false);
      fx->SetActive(true);
    }
    // Removes the obstacle so it isn't still in the way after a second chance.
    other->gameObject()->SetActive(false);
    if (SubGame* sub = SubGame::current()) sub->CheckContinue();
  } else if (other->CompareTag("Ring")) {
    if (!isFuselage) return;
    if (auto* ring = other->GetComponentInParent<AirdodgeRing>()) ring->GetRing();
  } else if (other->CompareTag("End")) {
    // Steering stops and the colliders go off before the win move, so nothing can be hit on the
    // way out.
    controller->canRun = false;
    controller->DisableColliders();
    controller->WinMove();
  }
}

}  // namespace airside::game
