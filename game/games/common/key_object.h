#pragma once
// A key carried in a level: collecting it marks the level's key as won (banked through the wallet when the
// level is won) and removes the key.
#include "engine/core/component.h"

namespace airside::game {

class KeyObject : public Component {
 public:
  void KeyDestroyed();
};

}  // namespace airside::game
