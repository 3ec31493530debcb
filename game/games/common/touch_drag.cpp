/*
 * Turns the pointer into a scene hit and moves objects by it: CastTouchRay fills a hit, FollowHit
 * places the object on it, and FlyTo or FlyToLocal returns the tween that ends the drag. Nothing
 * is kept here between calls, so the caller holds the dragged object.
 */
#include "game/games/common/touch_drag.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace airside::game::touch {

Phases Poll() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

bool OverInterface() { return ui::EventSystem::IsPointerOverGameObject(); }

bool CastTouchRay(RaycastHit& hit, uint32_t layerMask, vec3 offset) {
  hit = RaycastHit{};
  Camera* camera = Camera::main();
  if (!camera) return false;
  Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  vec3 direction = ray.direction + offset;
  // An offset that cancels the ray's direction leaves a near-zero vector, which normalize would
  // turn into invalid numbers.
  if (glm::length(direction) < 1e-6f) return false;
  return Physics::Raycast(ray.origin, glm::normalize(direction), hit, kReach, layerMask);
}

void FollowHit(Transform* object, const RaycastHit& hit, vec3 lift) {
  if (object) object->SetPosition(hit.point + lift);
}

namespace {
Tween Landing(Tween flight, std::function<void()> landed) {
  // An empty `landed`, the default argument, is not attached, as calling an empty std::function
  // throws.
  if (landed) flight.OnComplete(std::move(landed));
  return flight;
}
}  // namespace

Tween FlyTo(Transform* object, vec3 worldTarget, float seconds, std::function<void()> landed) {
  return Landing(Tweens::Move(object, worldTarget, seconds), std::move(landed));
}

Tween FlyToLocal(Transform* object, vec3 localTarget, float seconds, std::function<void()> landed) {
  return Landing(Tweens::LocalMove(object, localTarget, seconds), std::move(landed));
}

}  // namespace airside::game::touch
