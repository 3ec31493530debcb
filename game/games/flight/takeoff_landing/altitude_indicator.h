#pragma once
// Keeps an instrument level while the plane pitches: its world rotation is held at the one it started with.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::game {

class AltitudeIndicator : public Component {
 public:
  vec3 initialRotation{0};

  void Start() override;
  void LateUpdate() override;
};

}  // namespace airside::game
