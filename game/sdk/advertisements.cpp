/*
 * Runs interstitial, rewarded and banner ads through the mediation SDK, with in-house ads as the
 * fallback for the first two. SetIDs must come before Initialize; the SDK's answer then leads to
 * OnSdkInitialized, which settles consent, and to InitializeAds, which registers callbacks and
 * starts loading. The show calls keep the game's actions in a shared state, and later SDK
 * callbacks run them and stop or resume game time. That state belongs to the engine, not the
 * component, so static methods and callbacks can use it after the component is gone.
 */
#include "game/sdk/advertisements.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "game/sdk/analytics.h"
#include "game/sdk/config_data.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/gdpr_panel.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/on_ad_panel.h"
#include "game/sdk/sdk_services.h"

namespace MirelSdk {

using airside::Log;
using airside::PlayerPrefs;

namespace {

struct AdsSystem : airside::EngineSystem {
  AdvertisementsState state;
  airside::Ref<Advertisements> component;
};

AdsSystem& Sys() { return airside::Engine::Current().System<AdsSystem>(); }
IMediationSdk& Sdk() { return SdkServices::Current().mediation(); }

void LogImpression(const char* name) {
  Analytics::LogAnalyticsEvent(name);
  Analytics::LogAttributionEvent(name);
  EventTracker::LogEvent(name, "");
}

// The slot is emptied before the action runs, so the action can store a new one there and a second
// SDK event doesn't run the old one again.
void RunOnce(std::function<void()>& slot) {
  if (!slot) return;
  auto fn = std::move(slot);
  slot = nullptr;
  fn();
}

}  // namespace

AdvertisementsState& Advertisements::S() { return Sys().state; }
Advertisements* Advertisements::component() { return Sys().component.Get(); }
double Advertisements::Now() { return airside::Engine::Current().time.realtimeSinceStartup; }

void Advertisements::Awake() {
  if (!Sys().component) Sys().component = this;  // the first one wins; a duplicate bootstrap goes away
}

void Advertisements::SetIDs(const std::string& sdkKey, const std::string& interstitialId,
                            const std::string& rewardedId, const std::string& bannerId) {
  AdvertisementsState& s = S();
  s.MediationSdkKey = sdkKey;
  s.InterstitialAdUnitId = interstitialId;
  s.RewardedAdUnitId = rewardedId;
  s.BannerAdUnitId = bannerId;
}

void Advertisements::Initialize(GDPRPanel* panel, const ConfigData& configData) {
  consentPanel_ = panel;
  attributionAppToken_ = configData.attributionAppToken;
  // The SDK may answer after the component is destroyed. The Ref then gives null, where a captured
  // this would dangle.
  airside::Ref<Advertisements> self(this);
  Sdk().SetSdkKey(S().MediationSdkKey);
  Sdk().InitializeSdk([self](const SdkConfiguration& config) {
    if (Advertisements* a = self.Get()) a->OnSdkInitialized(config);
    else Log::Warning("[MirelAds] mediation started after the ad component was destroyed; ads stay off");
  });
}

void Advertisements::OnSdkInitialized(const SdkConfiguration& config) {
  SdkServices& services = SdkServices::Current();
  AttributionConfig attribution;
  attribution.appToken = attributionAppToken_;
  services.attribution().Start(attribution);
  services.progression().Initialize();
  Analytics::InitializeAnalyticsService();
  MirelCore* core = MirelCore::instance();
  if (core && core->useMirelTracker) EventTracker::Initialize();

  AdvertisementsState& s = S();
  // When the state is DoesNotApply, consent is stored as given and every ad format starts. For a
  // state that is neither of the two, the stored answer is left alone and InitializeAds decides by
  // it.
  if (config.consentDialogState != ConsentDialogState::Applies) {
    s.skipGdpr = true;
    if (config.consentDialogState == ConsentDialogState::DoesNotApply) SetUserConsent(true);
    InitializeAds();
  } else if (PlayerPrefs::GetInt(GDPR_CONSENT, 0) != 1) {
    if (GDPRPanel* panel = consentPanel_.Get()) {
      // This path starts no ads itself; InitializeAds has to be called once the player has
      // answered.
      panel->Open();
    } else {
      // Nobody could ever answer: go on without consent (rewarded videos only) instead of waiting forever.
      Log::Warning("[MirelAds] consent applies but there is no consent panel; continuing without consent");
      s.skipGdpr = true;
      InitializeAds();
    }
  } else {
    InitializeAds();
  }
}

void Advertisements::InitializeAds() {
  // Interstitials and banners need a stored consent of 1; rewarded videos are set up either way.
  if (PlayerPrefs::GetInt(GDPR_CONSENT, 0) == 1) {
    InitializeInterstitialAds();
    InitializeBannerAds();
  }
  InitializeRewardedAds();
  // Start-up counts as an ad just shown, so the first interstitial also waits for the full
  // interval.
  S().lastAdShowTime = Now();
}

void Advertisements::SetUserConsent(bool consent) {
  Sdk().SetHasUserConsent(consent);
  // Written before InitializeAds reads it. A refusal is stored as 0, which is also what a missing
  // entry reads as, so where consent applies the panel opens again at the next start.
  PlayerPrefs::SetInt(GDPR_CONSENT, consent ? 1 : 0);
  PlayerPrefs::Save();
}

void Advertisements::InitializeInterstitialAds() {
  airside::Ref<Advertisements> self(this);
  FullscreenAdCallbacks cb;
  cb.loaded = [](const std::string&, const AdInfo&) {};
  cb.loadFailed = [self](const std::string&, const ErrorInfo& e) {
    Log::Info("[MirelAds] interstitial failed to load: " + e.Message);
    // An action still waiting is released here so that the game can go on; with none waiting
    // RunOnce does nothing.
    RunOnce(S().interstitialCallback);
    // The delayed retry is a coroutine and needs a living component, so without one the retries
    // end.
    if (Advertisements* a = self.Get()) a->LoadInterstitialWithDelay(3.0f);
  };
  cb.displayFailed = [](const std::string&, const ErrorInfo&, const AdInfo&) {
    S().lastAdShowTime = Now();
    StopGame(false);
    LoadInterstitial();
  };
  cb.hidden = [](const std::string&, const AdInfo&) {
    // The interval is counted again from the closing of the ad, replacing the time noted when it
    // was requested.
    S().lastAdShowTime = Now();
    // The action runs while the time scale is still 0; game time resumes on the next line.
    RunOnce(S().interstitialCallback);
    StopGame(false);
    LoadInterstitial();
  };
  cb.clicked = [](const std::string&, const AdInfo&) {};
  cb.displayed = [](const std::string&, const AdInfo&) {
    LogImpression("inter_impression");
    StopGame(true);
  };
  cb.revenuePaid = [](const std::string&, const AdInfo& info) {
    EventTracker::LogRevenueEvent(info.NetworkName, "interstitial", FormatRevenue(info.Revenue));
  };
  // Callbacks are registered before the first load so that none of its events is missed.
  Sdk().SetInterstitialCallbacks(std::move(cb));
  LoadInterstitial();
}

void Advertisements::InitializeBannerAds() {
  Log::Info("Initialize BannerADS");
  BannerCallbacks cb;
  cb.loaded = [](const std::string&, const AdInfo&) { Log::Info("BANNERAD LOADED"); };
  cb.loadFailed = [](const std::string&, const ErrorInfo&) { Log::Info("BANNERAD FAILED TO LOAD"); };
  cb.revenuePaid = [](const std::string&, const AdInfo& info) {
    EventTracker::LogRevenueEvent(info.NetworkName, "banner", FormatRevenue(info.Revenue));
  };
  Sdk().SetBannerCallbacks(std::move(cb));
  // Creating the banner leaves isBannerActive alone; ShowBanner and HideBanner set it.
  Sdk().CreateBanner(S().BannerAdUnitId, BannerPosition::BottomCenter);
  S().bannerCreated = true;
  Sdk().SetBannerBackgroundColor(S().BannerAdUnitId, airside::Color::White());
}

void Advertisements::InitializeRewardedAds() {
  airside::Ref<Advertisements> self(this);
  FullscreenAdCallbacks cb;
  cb.loaded = [](const std::string&, const AdInfo&) {};
  cb.loadFailed = [self](const std::string&, const ErrorInfo& e) {
    Log::Info("[MirelAds] rewarded video failed to load: " + e.Message);
    // A failed load is tried again after three seconds, and each further failure comes back here.
    if (Advertisements* a = self.Get()) a->LoadRewardWithDelay(3.0f);
  };
  cb.displayFailed = [self](const std::string&, const ErrorInfo&, const AdInfo&) {
    // RewardCallBack also resumes game time and hides the panel, so a failed show ends the same
    // way as a finished one, only without the reward action.
    if (Advertisements* a = self.Get()) a->RewardCallBack(RewardAdResult::Failed);
    LoadRewardedAd();
  };
  cb.displayed = [](const std::string&, const AdInfo&) {
    if (S().OnOpenRewardAd) {
      auto open = S().OnOpenRewardAd;  // a copy: the action may start another request
      open();
    }
    LogImpression("rw_impression");
    // Cleared when a video appears, so a reward left from an earlier one can't count for this one;
    // receivedReward sets it again.
    S().isRewardAvailable = false;
    StopGame(true);
  };
  cb.clicked = [](const std::string&, const AdInfo&) {};
  cb.hidden = [self](const std::string&, const AdInfo&) {
    if (Advertisements* a = self.Get()) {
      // The panel covers the second that RewardAsync waits, during which the game stays stopped.
      // RewardCallBack hides it.
      if (OnAdPanel* panel = a->GetComponent<OnAdPanel>()) panel->ShowPanel();
      a->StartCoroutine(a->RewardAsync());
    } else {
      Log::Warning("[MirelAds] rewarded video hidden without the ad component; result dropped");
      // Without the component RewardCallBack can't run, so game time must be resumed here or it
      // would stay at 0.
      StopGame(false);
    }
    LoadRewardedAd();
  };
  cb.receivedReward = [](const std::string&, const MirelSdk::Reward&, const AdInfo&) { S().isRewardAvailable = true; };
  cb.revenuePaid = [](const std::string&, const AdInfo& info) {
    EventTracker::LogRevenueEvent(info.NetworkName, "rewarded", FormatRevenue(info.Revenue));
  };
  Sdk().SetRewardedCallbacks(std::move(cb));
  LoadRewardedAd();
}

// The wait uses real time because the time scale is 0 while the video is up; a wait in game time
// would not end.
airside::Routine Advertisements::RewardAsync() {
  // A reward notification may arrive just after the hidden one; it still counts within this second.
  co_await airside::WaitForSecondsRealtime{1.0f};
  if (S().isRewardAvailable) {
    // An earned reward restarts the interstitial interval; a skipped video leaves it as it was.
    S().lastAdShowTime = Now();
    RewardCallBack(RewardAdResult::Reward);
  } else {
    RewardCallBack(RewardAdResult::Skipped);
  }
}

void Advertisements::RewardCallBack(RewardAdResult result) {
  AdvertisementsState& s = S();
  s.lastRewardResult = result;
  ++s.rewardCallBacks;
  if (result == RewardAdResult::Reward && s.OnRewardAddFinished) {
    // Called through a copy, because the action may call Reward, which clears the slot while it
    // would still be running. Game time resumes only after the action returns.
    auto finish = s.OnRewardAddFinished;
    finish();
  }
  StopGame(false);
  if (OnAdPanel* panel = GetComponent<OnAdPanel>()) panel->HidePanel();
}

bool Advertisements::ShowInterstitial() {
  double now = Now();
  if (!CheckCanShowAd(now)) return false;
  AdvertisementsState& s = S();
  if (IsInterstitialReady()) {
    // Noted before the show, so another request right after this one is refused by the interval
    // check.
    s.lastAdShowTime = now;
    Sdk().ShowInterstitial(s.InterstitialAdUnitId);
    return true;
  }
  // The in-house ad obeys the same interval, since the check at the top has already passed.
  if (MirelCore::instance() && SdkServices::Current().inHouseAds().ShowInterstitial(nullptr, nullptr)) {
    s.lastAdShowTime = now;
    return true;
  }
  return false;
}

bool Advertisements::ShowInterstitialWithCallback(std::function<void()> onComplete) {
  AdvertisementsState& s = S();
  // Drops an action left by an earlier request so that it can't run for this ad.
  s.interstitialCallback = nullptr;
  double now = Now();
  bool paced = CheckCanShowAd(now);
  if (paced && IsInterstitialReady()) {
    s.lastAdShowTime = now;
    s.interstitialCallback = std::move(onComplete);  // kept before the show, in case the SDK answers at once
    Sdk().ShowInterstitial(s.InterstitialAdUnitId);
    return true;
  }
  if (paced && MirelCore::instance()) {
    // The in-house call invokes the action itself when it cannot show.
    if (SdkServices::Current().inHouseAds().ShowInterstitial(nullptr, std::move(onComplete))) {
      s.lastAdShowTime = now;
      return true;
    }
    return false;
  }
  // Reached when the interval has not passed, or when no ad is ready and there is no MirelCore.
  // The action runs at once so the caller's flow continues, and false tells that no ad was shown.
  if (onComplete) onComplete();
  return false;
}

bool Advertisements::IsInterstitialReady() { return Sdk().IsInterstitialReady(S().InterstitialAdUnitId); }

void Advertisements::Reward(std::function<void()> onFinish) { Reward(nullptr, std::move(onFinish)); }

void Advertisements::Reward(std::function<void()> onOpen, std::function<void()> onFinish) {
  AdvertisementsState& s = S();
  // Both slots are emptied first, so a request that finds no video doesn't leave old actions
  // behind for a later one.
  s.OnOpenRewardAd = nullptr;
  s.OnRewardAddFinished = nullptr;
  if (IsRewardedAdReady()) {
    // Kept before the show, as for interstitials: a network may report "displayed" inside the show call.
    s.OnOpenRewardAd = std::move(onOpen);
    s.OnRewardAddFinished = std::move(onFinish);
    ShowRewardedAd();
    return;
  }
  Analytics::LogAnalyticsEvent("rw_unavailable");
  // The in-house ad receives the actions directly, so the slots in the shared state stay empty on
  // this path.
  if (MirelCore::instance()) SdkServices::Current().inHouseAds().ShowRewarded(std::move(onOpen), std::move(onFinish));
}

bool Advertisements::IsRewardedAdReady() { return Sdk().IsRewardedAdReady(S().RewardedAdUnitId); }

bool Advertisements::CanShowRewarded() {
  // Follows the same order as Reward: the mediated video first, then the in-house one, which needs
  // MirelCore.
  return IsRewardedAdReady() || (MirelCore::instance() && SdkServices::Current().inHouseAds().IsRewardedReady());
}

bool Advertisements::ShowRewardedAd() {
  if (!IsRewardedAdReady()) return false;
  Sdk().ShowRewardedAd(S().RewardedAdUnitId);
  return true;
}

void Advertisements::LoadInterstitial() { Sdk().LoadInterstitial(S().InterstitialAdUnitId); }
void Advertisements::LoadRewardedAd() { Sdk().LoadRewardedAd(S().RewardedAdUnitId); }

void Advertisements::LoadInterstitialWithDelay(float seconds) { StartCoroutine(DelayedInterstitial(seconds)); }
void Advertisements::LoadRewardWithDelay(float seconds) { StartCoroutine(DelayedReward(seconds)); }

airside::Routine Advertisements::DelayedInterstitial(float seconds) {
  // Real time again, so the retry still comes due while an ad has stopped the game.
  co_await airside::WaitForSecondsRealtime{seconds};
  LoadInterstitial();
}

airside::Routine Advertisements::DelayedReward(float seconds) {
  co_await airside::WaitForSecondsRealtime{seconds};
  LoadRewardedAd();
}

void Advertisements::ShowBanner() {
  Log::Info("SHOW BANNER");
  S().isBannerActive = true;
  Sdk().ShowBanner(S().BannerAdUnitId);
}

void Advertisements::HideBanner() {
  Log::Info("HIDE BANNER");
  S().isBannerActive = false;
  Sdk().HideBanner(S().BannerAdUnitId);
}

bool Advertisements::CheckCanShowAd(double time) {
  float elapsed = float(time - S().lastAdShowTime);
  // With an interval of 25, 24.6 seconds rounds to 25 and passes, while 24.5 rounds to the even 24
  // and is refused.
  long rounded = std::lrint(elapsed);  // to nearest, ties to even
  return rounded >= Analytics::GetRemoteIntValue(MirelCore::ads_interval, 25);
}

int Advertisements::GetDifferencesBetweenLastAdShownTimeInSecondsFrom(double time) {
  // Cuts the fraction off instead of rounding: 24.6 seconds gives 24 here, although CheckCanShowAd
  // already counts it as 25.
  return int(time - S().lastAdShowTime);
}

// Resuming sets the scale to 1, whatever it was before the ad.
void Advertisements::StopGame(bool stop) { airside::Time::SetTimeScale(stop ? 0.0f : 1.0f); }

void Advertisements::ShowMediationDebugger() { Sdk().ShowMediationDebugger(); }

bool Advertisements::Test() const {
  return Sdk().MakeConfiguration().consentDialogState == ConsentDialogState::Applies;
}

std::string Advertisements::FormatRevenue(double revenue) {
  // Infinities give the same text as a real NaN.
  if (!std::isfinite(revenue)) return "NaN";
  // Large enough for the largest double: 309 digits, the point, 15 decimals and a sign.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.15f", revenue);
  std::string s = buf;
  bool negative = !s.empty() && s[0] == '-';
  // The sign is taken off first so that it doesn't count as a digit in the grouping.
  if (negative) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), rest = s.substr(dot);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes wherever a multiple of three digits remains. For 1234.5 the whole part has 4
    // digits, so at i = 1 three remain and the result is "1,234.500000000000000".
    if (i && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  // A tiny negative amount such as -1e-20 prints as zeros only, and then the minus sign is left
  // out.
  bool zero = s.find_first_not_of("0.") == std::string::npos;
  return (negative && !zero ? "-" : "") + grouped + rest;
}

}  // namespace MirelSdk
