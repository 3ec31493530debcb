#pragma once
// Network reachability as the game sees it: the setting "offline" = 1 (--offline) cuts the game off;
// otherwise the network counts as reachable and real failures come back from the HTTP client.
namespace airside {

enum class NetworkReachability { NotReachable = 0, ReachableViaLocalAreaNetwork = 2 };

struct Network {
  static NetworkReachability Reachability();
  static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
};

}  // namespace airside
