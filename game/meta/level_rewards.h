#pragma once
// The coins of a won level: the draw, and what a watched multiplier video pays (the dial's bands, or a flat
// x4 without the dial). The level-end panel shows them; the wallet pays them.
namespace airside::game::level_rewards {

constexpr int kMinCoins = 10, kMaxCoins = 25;
constexpr int kFlatMultiplier = 4;

// 10..25 coins from the game's random source.
int DrawWinCoins();
// Coins for the video with the dial's pointer at `signedAngle` degrees (-180..180): x2 to x6 by band, bands
// open at both ends; on a boundary or outside every band it pays the coins themselves (x1).
int MultipliedFor(float signedAngle, int coins);
// Without the dial the video pays a flat multiple.
int FlatMultiplied(int coins);

}  // namespace airside::game::level_rewards
