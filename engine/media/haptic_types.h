#pragma once
// The eight haptic patterns the game asks for; values are stored and sent as these integers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace airside {

enum class HapticTypes : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// Outside values (records, remote settings) come in as integers: null when out of range.
std::optional<HapticTypes> HapticTypeFromInt(int value);
std::string_view HapticTypeName(HapticTypes type);

}  // namespace airside
