#pragma once
// A ring around an aircraft that lights up while other traffic is close enough to touch it soon.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside::game {

class ProximityCheck : public Component {
 public:
  Ref<GameObject> indicator;

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  bool IsOtherAircraft(const Collider* other) const;
};

}  // namespace airside::game
