#pragma once
// A one-shot effect (a burst on a landing, a crash, a hit) that removes itself once it has played, so games
// that make one per event do not pile them up over a long level.
#include "engine/core/component.h"

namespace airside::game {

class EffectLifetime : public Component {
 public:
  float seconds = 3;

  void Start() override;
};

}  // namespace airside::game
