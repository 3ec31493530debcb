#pragma once
// A takeoff or landing level: its kind, the looping background pieces and the runway.
#include <vector>

#include "engine/core/transform.h"
#include "game/core/level.h"

namespace airside::game {

enum class PlaneGameType { TAKEOFF = 0, LANDING = 1 };

class TakeoffLandingLevel : public Mirel::Runtime::Level {
 public:
  PlaneGameType planeGameType = PlaneGameType::TAKEOFF;
  float backgroundPieceLength = 1000;
  std::vector<Ref<Transform>> backgrounds;
  Ref<Transform> runway;
};

}  // namespace airside::game
