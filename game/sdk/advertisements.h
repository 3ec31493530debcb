#pragma once
// Advertisements: the game's single entry point to paid ads. Wraps the mediation SDK's interstitial,
// rewarded and banner formats, paces interstitials by the remote "ads_interval", falls back to the in-house
// ads when mediation has nothing ready, pauses the game while a full-screen ad is up and settles rewarded
// videos into a RewardAdResult. A component on the bootstrap object (its timed work runs there); callers
// use the static operations, whose state lives in an engine system.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "game/sdk/mediation_sdk.h"
#include "game/sdk/reward_ad_result.h"

namespace MirelSdk {

class GDPRPanel;
struct ConfigData;

struct AdvertisementsState {
  std::string MediationSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  double lastAdShowTime = -1e9;  // realtime seconds; far in the past until the ads are set up
  bool isRewardAvailable = false;
  bool skipGdpr = false;
  bool isBannerActive = false;
  bool bannerCreated = false;  // only with stored consent; without it there is no banner to show
  std::function<void()> interstitialCallback;
  std::function<void()> OnOpenRewardAd;
  std::function<void()> OnRewardAddFinished;
  RewardAdResult lastRewardResult = RewardAdResult::Skipped;
  int rewardCallBacks = 0;  // settled rewarded displays, for tests and the bot
};

class Advertisements : public airside::Component {
 public:
  static constexpr const char* GDPR_CONSENT = "tealfox_consent";

  void Awake() override;

  static AdvertisementsState& S();
  static Advertisements* component();
  // The pacing and waits' clock: real seconds since start (simulated in headless runs).
  static double Now();

  static void SetIDs(const std::string& sdkKey, const std::string& interstitialId, const std::string& rewardedId,
                     const std::string& bannerId);
  void Initialize(GDPRPanel* consentPanel, const ConfigData& configData);
  void InitializeAds();
  static void SetUserConsent(bool consent);

  static bool ShowInterstitial();
  static bool ShowInterstitialWithCallback(std::function<void()> onComplete);
  static bool IsInterstitialReady();
  static void Reward(std::function<void()> onFinish);
  static void Reward(std::function<void()> onOpen, std::function<void()> onFinish);
  static bool IsRewardedAdReady();
  // A rewarded video can be shown now: mediation has one loaded, or one of our own rewarded ads is prepared.
  static bool CanShowRewarded();
  static bool ShowRewardedAd();
  static void LoadInterstitial();
  static void LoadRewardedAd();
  void LoadInterstitialWithDelay(float seconds);
  void LoadRewardWithDelay(float seconds);
  static void ShowBanner();
  static void HideBanner();
  static bool CheckCanShowAd(double time);
  static int GetDifferencesBetweenLastAdShownTimeInSecondsFrom(double time);
  static void StopGame(bool stop);
  void RewardCallBack(RewardAdResult result);
  static void ShowMediationDebugger();
  bool Test() const;

  // Revenue as the tracker has always received it: fixed point, 15 decimals, group separators.
  static std::string FormatRevenue(double revenue);

 private:
  void OnSdkInitialized(const SdkConfiguration& config);
  void InitializeInterstitialAds();
  void InitializeBannerAds();
  void InitializeRewardedAds();
  airside::Routine DelayedInterstitial(float seconds);
  airside::Routine DelayedReward(float seconds);
  airside::Routine RewardAsync();

  airside::Ref<GDPRPanel> consentPanel_;
  std::string attributionAppToken_;
};

}  // namespace MirelSdk
