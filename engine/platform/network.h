#pragma once
// Network reachability as the game sees it: the setting "offline" = 1 (--offline) cuts the game off;
// otherwise the network counts as reachable and real failures come back from the HTTP client.
#include <string>

namespace airside {

enum class NetworkReachability { NotReachable = 0, ReachableViaLocalAreaNetwork = 2 };

struct Network {
  static NetworkReachability Reachability();
  static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
  // For a service that skips its work while offline: true when offline, and the first time for this
  // service logs "<service>: offline (--offline), <consequence>" so the run says it once, not per request.
  static bool SkipOffline(const std::string& service, const std::string& consequence);
};

}  // namespace airside
