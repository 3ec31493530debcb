#pragma once
// The board kit's configuration, from the JSON resource "game_configuration":
//
//   {
//     "tiles": [{"name": "Sun", "color": "#F2B632", "shape": "circle"}, ...],   six, in colour-index order;
//                                            shapes: circle, square, triangle, diamond, hexagon, star
//     "swapSeconds": 0.16,       one swap (and a swap back)
//     "fallCellsPerSecond": 14,  how fast tiles drop
//     "clearSeconds": 0.18,      matched tiles shrinking away
//     "extraSecondsAfterContinue": 20,
//     "hintAfterSeconds": 4,
//     "boosters": {"lineLength": 4, "colorBombLength": 5, "areaBombs": true, "areaRadius": 1, "combine": true},
//     "lives": {"max": 5, "refillMinutes": 20}
//   }
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/kits/match3/match3_board.h"

namespace airside::match3 {

enum class TileShape { Circle, Square, Triangle, Diamond, Hexagon, Star };

struct TileLook {
  std::string name;
  Color color = Color::White();
  TileShape shape = TileShape::Circle;
};

struct GameConfiguration {
  static constexpr const char* kResource = "game_configuration";

  std::vector<TileLook> tiles;
  float swapSeconds = 0.16f;
  float fallCellsPerSecond = 14;
  float clearSeconds = 0.18f;
  float extraSecondsAfterContinue = 20;
  float hintAfterSeconds = 4;
  BoosterRules boosters;
  int maxLives = 5;
  float lifeRefillMinutes = 20;

  // Six clearly different tiles, used when no configuration could be read.
  static GameConfiguration Defaults();
  static std::optional<GameConfiguration> FromJson(std::string_view text, std::string& error);

 private:
  static std::optional<GameConfiguration> ParseConfiguration(std::string_view text, std::string& error);
};

// Registers the resource readers of the configuration and of board levels.
void RegisterMatch3Readers();

}  // namespace airside::match3
