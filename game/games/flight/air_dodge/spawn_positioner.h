#pragma once
// A one-pass obstacle (a bird): placed at random in its window when it is enabled, then flies towards the
// camera for ever, one leg per cycle; once it is behind the camera it stops.
#include "engine/core/component.h"

namespace airside::game {

class SpawnPositioner : public Component {
 public:
  float yMinSpawnPosition = -3;
  float yMaxSpawnPosition = 4;
  float xMaxSpawnPosition = 3;
  float moveSpeed = 5;  // seconds per leg

  void OnEnable() override;
  void Update() override;
};

}  // namespace airside::game
