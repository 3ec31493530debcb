#pragma once
// A board level as stored in "Levels/<number>.json":
//
//   {
//     "colors": 5,                       five or six tile colours
//     "moves": 20,                       a move limit ... or "seconds": 90, a time limit (exactly one of them)
//     "layout": ["ooooooo",              rows top to bottom, up to 9 x 9, all rows the same length:
//                "o.i.c.o", ...],          'o' tile, '.' hole, 'i' tile on ice, 'I' on double ice,
//                                          'c' crate, 'C' crate that takes two hits
//     "goals": [{"collect": 2, "count": 20},   tiles of colour 2 (0-based index into the tile set)
//               {"ice": true},                  every ice layer broken
//               {"score": 3000}],               at least this score
//     "stars": [1000, 2000, 3000]        scores for one, two and three stars, rising
//   }
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace airside::match3 {

enum class GoalType { Collect, ClearIce, Score };
constexpr int kMaxGoals = 4;

struct Goal {
  GoalType type = GoalType::Score;
  int color = 0;   // Collect: the colour to collect
  int target = 0;  // Collect: how many tiles; Score: the score; ClearIce: set from the layout on load
  bool operator==(const Goal&) const = default;
};

struct LevelDescription {
  int colors = 5;
  int moves = 0;        // > 0: a move limit
  float seconds = 0;    // > 0: a time limit
  std::vector<std::string> layout;
  std::vector<Goal> goals;
  std::vector<int> stars;  // three rising scores

  int width() const { return layout.empty() ? 0 : int(layout.front().size()); }
  int height() const { return int(layout.size()); }
  bool operator==(const LevelDescription&) const = default;

  // nullopt with the reason when the text is not a level.
  static std::optional<LevelDescription> FromJson(std::string_view text, std::string& error);
  std::string ToJson() const;
  // Why the description cannot be played, or empty.
  std::string Validate() const;
};

}  // namespace airside::match3
