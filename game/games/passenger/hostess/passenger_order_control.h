#pragma once
// A cabin traveller who can order: the order sign they hold up, and the look target their head rig follows.
// The rig reads the target's turn away from its neutral pose and turns the neck by as much, so tweening the
// target's rotation makes the head nod or shake.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace airside::game {

class HeadTargetRig : public Component {
 public:
  // The target's rotation (world Euler angles) at which the head looks straight ahead.
  inline static const vec3 kNeutral{0, 89, -110};

  Ref<Transform> neck;
  Ref<Transform> target;

  void Start() override;
  void LateUpdate() override;
};

class PassengerOrderControl : public Component {
 public:
  Ref<Transform> targetObj;
  Ref<GameObject> pancart;
  Ref<HeadTargetRig> rig;
};

}  // namespace airside::game
