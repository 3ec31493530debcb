#pragma once
// Keeps its object's world orientation fixed while the parent turns.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace airside::game {

class LockRotation : public Component {
 public:
  void Update() override { transform()->SetRotation(quat(1, 0, 0, 0)); }
};

}  // namespace airside::game
