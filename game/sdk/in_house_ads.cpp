/*
 * Turns down both ad formats; a refused interstitial still runs onClose before returning false, so
 * its caller can continue.
 */
#include "game/sdk/in_house_ads.h"

namespace MirelSdk {

bool UnavailableInHouseAds::ShowInterstitial(std::function<void()>, std::function<void()> onClose) {
  if (onClose) onClose();
  return false;
}

bool UnavailableInHouseAds::ShowRewarded(std::function<void()>, std::function<void()>) { return false; }

}  // namespace MirelSdk
