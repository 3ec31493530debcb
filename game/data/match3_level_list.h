#pragma once
// Board level numbers of the match-three sub-game, looped by its own level counter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mirel::Data {

struct Match3LevelList {
  std::vector<int> list;

  int LoopIntByIndex(int _level) const;

  // {"list":[1,2,3]}; nullopt with the reason when malformed or empty.
  static std::optional<Match3LevelList> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mirel::Data
