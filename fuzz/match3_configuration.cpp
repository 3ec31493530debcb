// The match-three game's configuration ("game_configuration"): tiles, timings, booster and lives rules.
#include <string>
#include <string_view>

#include "engine/kits/match3/match3_config.h"
#include "fuzz/fuzz_support.h"

using airside::match3::GameConfiguration;

// A refusal must carry a message and ends the run there; an accepted configuration must keep every
// range below. The view takes its length from `size`, since the input has no terminator.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto config = GameConfiguration::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  fuzz::Require(config.has_value() || !error.empty(), "a configuration refused without a reason");
  if (!config) return 0;
  fuzz::Require(config->tiles.size() >= 6, "a configuration with fewer than six tiles");
  // Written as "above 0" so that a NaN fails as well.
  fuzz::Require(config->swapSeconds > 0 && config->fallCellsPerSecond > 0 && config->clearSeconds > 0,
                "a configuration with a timing of 0 or below");
  // The colour bomb needs a strictly longer line than the line booster: lengths 4 and 5 pass, 4
  // and 4 do not.
  fuzz::Require(config->boosters.lineLength >= 4 && config->boosters.colorBombLength > config->boosters.lineLength &&
                    config->boosters.areaRadius >= 1 && config->boosters.areaRadius <= 3,
                "booster rules outside their range");
  fuzz::Require(config->maxLives > 0 && config->lifeRefillMinutes > 0, "lives rules of 0 or below");
  return 0;
}
