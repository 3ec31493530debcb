#pragma once
// The in-house ads that stand in when mediation has nothing to show. Without the in-house ad scheduler
// (tests, or no ad server configured) the installed implementation answers "unavailable".
#include <functional>

namespace MirelSdk {

class IInHouseAds {
 public:
  virtual ~IInHouseAds() = default;
  // True when an in-house interstitial started. When it cannot show, it invokes onClose itself (once).
  virtual bool ShowInterstitial(std::function<void()> onOpen, std::function<void()> onClose) = 0;
  // True when an in-house rewarded ad started; onOpen when it opens, onFinish when it is closed rewarded.
  virtual bool ShowRewarded(std::function<void()> onOpen, std::function<void()> onFinish) = 0;
  // Whether ShowRewarded would start an ad now (offers that need a video ask before they are made).
  virtual bool IsRewardedReady() const = 0;
};

class UnavailableInHouseAds : public IInHouseAds {
 public:
  bool ShowInterstitial(std::function<void()> onOpen, std::function<void()> onClose) override;
  bool ShowRewarded(std::function<void()> onOpen, std::function<void()> onFinish) override;
  bool IsRewardedReady() const override { return false; }
};

}  // namespace MirelSdk
