#pragma once
// The finish gate: released a few seconds before the level's end, it flies towards the plane so that it
// reaches it as the progress bar fills, then on past the camera and away. Before it reaches the plane it
// waits while play is paused (a second-chance offer).
#include "engine/core/component.h"

namespace airside::game {

class EndMarker : public Component {
 public:
  float startZ = 120;     // ahead of the plane
  float arriveAfter = 6;  // seconds of play from release to the plane
  Ref<Transform> plane;

  void OnEnable() override;
  void Update() override;

 private:
  float planeZ_ = 0;
};

}  // namespace airside::game
