#include "engine/platform/network.h"

#include "engine/core/settings.h"

namespace airside {

NetworkReachability Network::Reachability() {
  return Settings::GetBool("offline", false) ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace airside
