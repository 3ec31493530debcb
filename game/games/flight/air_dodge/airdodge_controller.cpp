/*
 * Turns finger positions into tweens of the plane and of the look point it faces. Steering needs
 * both a sub-game in play and canRun, while facing the look point needs only the first. All tweens
 * carry kTweenId, which lets WinMove and FailMove halt the steering before they start their own.
 */
#include "game/games/flight/air_dodge/airdodge_controller.h"

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"

namespace airside::game {

Camera* AirdodgeController::Eye() const {
  Camera* eye = mainCamera.Get();
  return eye ? eye : Camera::main();
}

// zDistance serves as the depth of the screen point, and verticalOffset lifts the result above the
// finger. Without a camera the target is the origin.
vec3 AirdodgeController::PlaneTargetFor(vec2 screenPoint) const {
  Camera* eye = Eye();
  if (!eye) return vec3(0);
  vec3 p = eye->ScreenToWorldPoint({screenPoint.x, screenPoint.y, zDistance});
  return {p.x, p.y + verticalOffset, p.z};
}

void AirdodgeController::Update() {
  const SubGame* sub = SubGame::current();
  Transform* plane = planeTransform.Get();
  Transform* look = lookTransform.Get();
  if (!sub || sub->state != SubGame::State::play || !plane || !look) return;
  turn_.Kill();
  turn_ = Tweens::LookAt(plane, look->position(), 0.1f).SetId(kTweenId);
  if (!canRun || !Input::GetMouseButton(0)) return;
  vec3 target = PlaneTargetFor(Input::mousePosition());
  // Stores the point without the lift: a target height of 4.2 with offset 1.2 gives 3.
  newPosition = target - vec3(0, verticalOffset, 0);
  move_.Kill();
  move_ = Tweens::Move(plane, target, moveDuration).SetId(kTweenId);
  lookPosition = {target.x, target.y, plane->position().z + lookDistance};
  look_.Kill();
  // The look point takes half the plane's time, so the nose leads the movement.
  look_ = Tweens::Move(look, lookPosition, moveDuration * 0.5f).SetId(kTweenId);
}

void AirdodgeController::WinMove() {
  // Pausing comes first because the new moves share this id and would be halted too.
  Tweens::Pause(kTweenId);
  Transform* plane = planeTransform.Get();
  Transform* look = lookTransform.Get();
  if (!plane || !look) return;
  lookPosition = {0, 0, plane->position().z + lookDistance};
  Tweens::Move(look, lookPosition, moveDuration * 0.5f).SetId(kTweenId);
  Tweens::Move(plane, vec3(0), 2).SetId(kTweenId);
}

// The look point sinks in 3 s and the plane in 5 s, so the nose drops ahead of the fall.
void AirdodgeController::FailMove() {
  Tweens::Pause(kTweenId);
  Transform* plane = planeTransform.Get();
  Transform* look = lookTransform.Get();
  if (!plane || !look) return;
  vec3 at = plane->position();
  lookPosition = {at.x, -20, at.z + lookDistance};
  Tweens::Move(look, lookPosition, 3).SetEase(Ease::InQuad).SetId(kTweenId);
  newPosition = {at.x, -20, -15};
  Tweens::Move(plane, newPosition, 5).SetEase(Ease::InQuad).SetId(kTweenId);
}

void AirdodgeController::DisableColliders() {
  for (const Ref<Collider>& c : engineColliders)
    if (c) c->SetEnabled(false);
}

// Empty references are skipped, so an empty list counts as enabled.
bool AirdodgeController::CollidersEnabled() const {
  for (const Ref<Collider>& c : engineColliders)
    if (c && !c->enabled()) return false;
  return true;
}

// Only ends the immunity: the colliders must already be off when it starts.
Routine AirdodgeController::Immune() {
  co_await WaitForSeconds{kImmunity};
  for (const Ref<Collider>& c : engineColliders)
    if (c) c->SetEnabled(true);
}

}  // namespace airside::game
