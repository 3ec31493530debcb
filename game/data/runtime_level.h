#pragma once
// The level record and palette of the level a sub-game is playing now.
#include "game/data/level.h"
#include "game/data/level_color.h"

namespace Mirel::Runtime {

struct RuntimeLevel {
  Mirel::Data::Level data;
  Mirel::Data::LevelColor colors;

  void Set(Mirel::Data::Level _data, Mirel::Data::LevelColor _colors) {
    data = std::move(_data);
    colors = _colors;
  }
};

}  // namespace Mirel::Runtime
