/*
 * Derives reachability from the "offline" setting alone, with no probing, and remembers per engine
 * which services have already reported being skipped.
 */
#include "engine/platform/network.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace airside {

NetworkReachability Network::Reachability() {
  return Settings::GetBool("offline", false) ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork;
}

namespace {

struct OfflineNotes : EngineSystem {
  std::set<std::string> said;
};

}  // namespace

bool Network::SkipOffline(const std::string& service, const std::string& consequence) {
  if (IsReachable()) return false;
  // insert().second is true just for a name new to the set, so repeats stay silent.
  if (Engine::Current().System<OfflineNotes>().said.insert(service).second)
    Log::Info(service + ": offline (--offline), " + consequence);
  return true;
}

}  // namespace airside
