#pragma once
// One bag: green outline where it fits, red where it touches the hold's border or another bag; whether it
// hangs inside the hold; and its waiting place in the group.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {
class Outline;
}

namespace airside::game {

class SuitcaseControl : public Component {
 public:
  Color red = Color::FromHex(0xE2403A);
  Color green = Color::FromHex(0x4CD964);
  vec3 startPos{0};
  bool putable = false;
  bool inside = false;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

  // The outline on the bag's first child.
  Outline* outline() const;
  void SetOutline(bool on);
  void SetOutlineColor(Color c);
};

// Counts the bags' counting colliders inside its trigger into the level's suitcase count.
class SuitcaseCounterControl : public Component {
 public:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
};

}  // namespace airside::game
