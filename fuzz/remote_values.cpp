// The remote configuration as the game uses it: the answer's values read as whole numbers and numbers the
// way the remote getters read them, and the sub-game sequence built from "subgame_sequence". A sequence,
// whatever its text, gives a rotation of sub-games of the default rotation.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/core/remote_manager.h"
#include "game/sdk/analytics_service.h"
#include "game/sdk/local_analytics_service.h"

using airside::game::RemoteManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto values = MirelSdk::LocalAnalyticsService::ParseValues(text);
  if (!values) return 0;
  static const Mirel::Data::SubGamesList defaults{{"AirControl", "AirDodge", "Balance", "Chop", "ColorLink"}};
  for (const auto& [key, value] : *values) {
    MirelSdk::ConfigValue v{value};
    (void)v.LongValue();
    (void)v.DoubleValue();
    for (const auto& rotation : {RemoteManager::BuildSequence(value, defaults), RemoteManager::BuildLaunchSequence(value, defaults)}) {
      fuzz::Require(!rotation.all.empty(), "a sequence that leaves the game without a rotation");
      for (const std::string& name : rotation.all)
        fuzz::Require(std::find(defaults.all.begin(), defaults.all.end(), name) != defaults.all.end(),
                      "a sequence that names a sub-game outside the default rotation");
    }
  }
  return 0;
}
