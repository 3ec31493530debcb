#pragma once
// One collider part of the player's plane (fuselage, a wing, the tail): an obstacle touching any part costs
// the level; only the fuselage collects rings.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside {
class ParticleSystem;
}

namespace airside::game {

class AirdodgeController;

class AirdodgePlayerPart : public Component {
 public:
  Ref<Transform> planeTransform;
  Ref<ParticleSystem> trail;
  Ref<GameObject> failFx;
  bool isFuselage = false;
  Ref<AirdodgeController> airdodgeController;

  void OnEnable() override;
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace airside::game
