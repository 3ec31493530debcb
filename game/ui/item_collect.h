#pragma once
// Makes its object home in on the top-right corner of the view: `delay` seconds after it starts it switches
// on, and from then on every frame it heads for the camera's world point of that corner.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::game {

class ItemCollect : public Component {
 public:
  vec3 screenEndPosition{0};
  vec3 endPosition{0};
  bool canStart = false;
  float delay = 0;
  float duration = 1;
  float xEndPosition = 0.9f;
  float yEndPosition = 0.95f;
  float zEndPosition = 10;

  void Start() override;
  void Update() override;
  void SwitchOn() { canStart = true; }
};

}  // namespace airside::game
