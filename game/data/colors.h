#pragma once
// A sub-game's list of palettes, looped by the sub-game's own level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/level_color.h"
#include "game/data/loop_by_level.h"

namespace Mirel::Data {

struct Colors {
  std::vector<LevelColor> all;

  const LevelColor& GetColorAtIndex(int _index) const { return AtIndex(all, _index); }
  const LevelColor& LoopColorsByLevel(int _level) const { return LoopByLevel(all, _level); }

  // {"all":[{"background":"#RRGGBB" or [r,g,b(,a)], "player":..., ...}, ...]}; nullopt with the reason
  // in error when the text is not such a record or the list is empty.
  static std::optional<Colors> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mirel::Data
