#pragma once
// A traveller of the seat swap: the seat they occupy (or, while carried, the seat they will land in), the
// seat on their ticket, and the probe that finds the empty seat under them while they are carried.
#include <string>

#include "engine/core/component.h"

namespace airside::game {

class ReplacePassengerGame;
class ReplacePassengerLevel;
class SeatController;

class ReplacingPassenger : public Component {
 public:
  Ref<ReplacePassengerLevel> lvl;
  Ref<ReplacePassengerGame> game;
  uint32_t layer = 0;
  Ref<SeatController> mySeat;
  std::string trueSeatNumber;

  void OnEnable() override;
  void Update() override;
  bool Settled() const;
};

}  // namespace airside::game
