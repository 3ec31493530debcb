#pragma once
// A repeating obstacle (or ring): comes out of the fog at a random place of its window, grows in, flies to the
// camera and starts again while steering is on. An end marker passing through it retires it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::game {

class LoopSpawner : public Component {
 public:
  // The id of every obstacle movement.
  static constexpr const char* kTweenId = "move";

  float startDelay = 0;
  float yMinSpawnPosition = -3;
  float yMaxSpawnPosition = 4;
  float xMaxSpawnPosition = 3;
  float zSpawnPosition = 150;
  float zEndPosition = -10;
  float moveDuration = 5;

  void Awake() override;
  void OnTriggerEnter(Collider* other) override;
  void InitLoop();
  void RestartPosition();
  int passes() const { return passes_; }

 private:
  vec3 ownScale_{1};
  int passes_ = 0;
};

}  // namespace airside::game
