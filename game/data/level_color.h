#pragma once
// One level palette: the five colours a level and its sub-game are painted with.
#include "engine/core/math.h"

namespace Mirel::Data {

struct LevelColor {
  airside::Color background;
  airside::Color player;
  airside::Color ground;
  airside::Color obstacle;
  airside::Color safe;
};

}  // namespace Mirel::Data
