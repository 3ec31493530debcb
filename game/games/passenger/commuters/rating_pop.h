#pragma once
// The rating word pops up (grows in) each time its holder is switched on.
#include "engine/core/component.h"

namespace airside::game {

class RatingPop : public Component {
 public:
  void OnEnable() override;
};

}  // namespace airside::game
