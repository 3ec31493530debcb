#pragma once
// A sub-game's level records, looped by the sub-game's own level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/level.h"
#include "game/data/loop_by_level.h"

namespace Mirel::Data {

struct LevelList {
  std::vector<Level> all;

  const Level& GetLevelAtIndex(int _index) const { return AtIndex(all, _index); }
  const Level& LoopLevelByIndex(int _level) const { return LoopByLevel(all, _level); }

  // {"all":[{"ID":"...","template":"..."}, ...]}; nullopt with the reason when malformed or empty.
  static std::optional<LevelList> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mirel::Data
