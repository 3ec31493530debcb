#pragma once
// A 3D burst: on the first press of the pointer the object shakes, then sends `amount` copies of `item`
// out by a random offset and on to the top-right corner of the view. The copies stay where they land.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::game {

class GenerateCollectableItem : public Component {
 public:
  std::string item;  // template name
  int amount = 1;
  float interval = 0.1f;
  float maxDistance = 5;
  float moveDuration = 1;
  bool isRunning = false;
  vec3 screenEndPosition{0};
  vec3 endPosition{0};
  float delay = 0;
  float collectDuration = 1;
  float xEndPosition = 0.9f;
  float yEndPosition = 0.95f;
  float zEndPosition = 10;

  void Start() override;
  void Update() override;

 private:
  void SpawnOne();
};

}  // namespace airside::game
