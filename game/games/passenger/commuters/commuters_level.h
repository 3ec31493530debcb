#pragma once
// The stop of one level: the commuters waiting there.
#include <vector>

#include "game/core/level.h"

namespace airside::game {

class CommutersPassenger;

class CommutersLevel : public Mirel::Runtime::Level {
 public:
  std::vector<Ref<CommutersPassenger>> passengers;

  static CommutersLevel* current() { return ComponentAs<CommutersLevel>(Level::current()); }
};

}  // namespace airside::game
