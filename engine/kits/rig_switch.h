#pragma once
// Rig switch: an on/off flag a character model reads to decide whether its procedural head rig (look-at)
// drives the head. The model's own behaviour does the looking; this only carries the switch and target.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class RigSwitch : public Component {
 public:
  bool rigEnabled = true;
  Ref<Transform> head;    // the bone that turns
  Ref<Transform> target;  // where it looks
  float weight = 1;

  void SetRigEnabled(bool on) { rigEnabled = on; }
  void LateUpdate() override;
};

}  // namespace airside
