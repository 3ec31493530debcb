/*
 * Switches the indicator as other aircraft enter and leave this trigger.
 */
#include "game/games/flight/air_control/proximity_check.h"

#include "engine/physics/collider.h"

namespace airside::game {

// The ring's parent is its own aircraft, whose collider must not set off the warning. Without a
// parent, any PlaneTag collider counts.
bool ProximityCheck::IsOtherAircraft(const Collider* other) const {
  if (!other || !other->CompareTag("PlaneTag")) return false;
  Transform* parent = transform()->parent();
  return !parent || other->gameObject() != parent->gameObject();
}

void ProximityCheck::OnTriggerEnter(Collider* other) {
  if (IsOtherAircraft(other) && indicator) indicator->SetActive(true);
}

void ProximityCheck::OnTriggerExit(Collider* other) {
  if (IsOtherAircraft(other) && indicator) indicator->SetActive(false);
}

}  // namespace airside::game
