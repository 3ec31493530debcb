#include "game/meta/level_rewards.h"

#include "engine/core/random.h"

namespace airside::game::level_rewards {

int DrawWinCoins() { return Random::Range(kMinCoins, kMaxCoins + 1); }

int MultipliedFor(float a, int coins) {
  struct Band {
    float low, high;
    int times;
  };
  static constexpr Band kBands[] = {{40, 85, 2}, {-9, 40, 3}, {-45, -9, 4}, {-74, -45, 5}, {-86, -74, 6}};
  for (const Band& band : kBands)
    if (a > band.low && a < band.high) return band.times * coins;
  // Off the bands the video still pays the level's own coins: watching never earns less than skipping.
  return coins;
}

int FlatMultiplied(int coins) { return kFlatMultiplier * coins; }

}  // namespace airside::game::level_rewards
