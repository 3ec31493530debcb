#pragma once
// The monetisation settings record ("_data/monetization_settings"). Nothing reads its values at run time;
// the start-up only requires it to be present.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ad_units.h"
#include "game/data/mediation_network.h"

namespace Mirel::Data {

struct MonetizationSettings {
  int adsFrequency = 0;
  int refuseActionRevealTime = 0;
  int firstRateUs = 0;
  bool useMediation = false;
  MediationNetwork mediationNetwork;
  MediationNetwork adNetwork;
  MediationNetwork attributionNetwork;
  MediationNetwork measurementNetwork;
  MediationNetwork secondMediationNetwork;
  AdUnits iOSAdUnits;
  AdUnits AndroidAdUnits;
  std::vector<std::string> interstitialAdUnitIdsIOS;
  std::vector<std::string> bannerAdUnitIdsIOS;
  std::vector<std::string> rewardedAdUnitIdsIOS;
  std::vector<std::string> interstitialAdUnitIdsAndroid;
  std::vector<std::string> bannerAdUnitIdsAndroid;
  std::vector<std::string> rewardedAdUnitIdsAndroid;

  // Missing fields keep their defaults; a field of the wrong type or a text that is not a JSON object is
  // rejected (nullopt, reason in error).
  static std::optional<MonetizationSettings> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mirel::Data
