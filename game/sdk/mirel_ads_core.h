#pragma once
// MirelAdsCore: keeps at most one in-house interstitial and one in-house rewarded ad prepared, loading the
// next one after each close or failure (with growing waits), and shows them when mediation has nothing.
// The ads live under this object, which survives scene changes.
#include <functional>

#include "engine/core/component.h"
#include "game/sdk/in_house_ads.h"
#include "game/sdk/mirel_ads_loader.h"
#include "game/sdk/mirel_ads_presenter.h"

namespace MirelSdk {

class MirelAdsCore : public airside::Component {
 public:
  static MirelAdsCore* instance();

  airside::Ref<airside::Transform> mirelAdsTransform;
  airside::Ref<Ads::AdCore> loadedInterstitial, loadedRewarded;
  std::function<void()> openInterstitialCallback, closeInterstitialCallback;
  std::function<void()> openRewardedCallback, closeRewardedCallback;
  bool initialized = false;

  void Awake() override;
  void Start() override;  // the scene that holds this object starts it
  void OnDestroy() override;

  void Initialize();
  static void LoadNextInterstitial(float delay);
  static void LoadNextRewarded(float delay);
  static void InitializeNextInterstitial(const MirelAds::AdData& data);
  static void InitializeNextRewarded(const MirelAds::AdData& data);
  static bool ShowInterstitial();
  static bool ShowInterstitial(std::function<void()> open, std::function<void()> close);
  static bool ShowRewarded();
  static bool ShowRewarded(std::function<void()> open, std::function<void()> close);
  static void InterstitialOpened();
  static void InterstitialClosed();
  static void RewardedOpened();
  static void RewardedClosed();
  static void AdRejected(bool rewarded);

 private:
  static void LoadNext(bool rewarded, float delay);
  static void Opened(bool rewarded);
  static void Closed(bool rewarded);
  static void InitializeNext(bool rewarded, const MirelAds::AdData& data);
};

// The game's in-house ads, as the ad wrapper reaches them.
class MirelInHouseAds : public IInHouseAds {
 public:
  bool ShowInterstitial(std::function<void()> onOpen, std::function<void()> onClose) override;
  bool ShowRewarded(std::function<void()> onOpen, std::function<void()> onFinish) override;
  bool IsRewardedReady() const override;
};

}  // namespace MirelSdk
