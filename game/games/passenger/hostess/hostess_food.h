#pragma once
// One dish of the galley: its name (two dishes are the same dish when their names match), whether it hangs
// over the tray's drop volume right now, and the shelf place it flies back to.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::game {

class HostessFood : public Component {
 public:
  static constexpr const char* kTag = "FoodTag";
  static constexpr const char* kTrayVolumeTag = "PutToTrayTag";

  std::string foodName;
  bool putable = false;
  vec3 startPos{0};

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
};

}  // namespace airside::game
