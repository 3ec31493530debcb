#pragma once
// Ad-unit ids of one platform inside the monetisation settings.
#include <string>
#include <vector>

namespace Mirel::Data {

struct AdUnits {
  bool use = false;
  std::vector<std::string> interstitialIDs;
  std::vector<std::string> bannerIDs;
  std::vector<std::string> rewardedIDs;
};

}  // namespace Mirel::Data
