#pragma once
// Where the level flow hands coins and keys to the economy above it (the wallet). The flow only reports what
// was won; the wallet owns the rules (the key cap, the change signal). The economy installs itself when it is
// created; without one a won key has nowhere to go and is logged.
#include <functional>

#include "engine/core/engine_system.h"

namespace airside::game {

class EconomyLink : public EngineSystem {
 public:
  // Banks the key collected in a level that was just won.
  static void BankLevelKey();
  static void Install(std::function<void()> bankLevelKey);

 private:
  std::function<void()> bankLevelKey_;
};

}  // namespace airside::game
