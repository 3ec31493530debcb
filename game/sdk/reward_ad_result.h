#pragma once

namespace MirelSdk {

// Outcome of one rewarded display.
enum class RewardAdResult { Skipped = 0, Reward = 1, Failed = 2 };

}  // namespace MirelSdk
