#pragma once
// The rotation: sub-game templates (by name in the template registry) that take turns level by level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/loop_by_level.h"

namespace Mirel::Data {

struct SubGamesList {
  std::vector<std::string> all;

  const std::string& GetLevelAtIndex(int _index) const { return AtIndex(all, _index); }
  const std::string& LoopLevelByIndex(int _level) const { return LoopByLevel(all, _level); }

  // {"all":["TemplateName", ...]}; nullopt with the reason when malformed or empty.
  static std::optional<SubGamesList> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mirel::Data
