/*
 * Stores the world rotation once at start and writes it back every LateUpdate, overriding any turn
 * inherited from a parent.
 */
#include "game/games/flight/takeoff_landing/altitude_indicator.h"

#include "engine/core/transform.h"

namespace airside::game {

void AltitudeIndicator::Start() { initialRotation = transform()->eulerAngles(); }

void AltitudeIndicator::LateUpdate() { transform()->SetEulerAngles(initialRotation); }

}  // namespace airside::game
