/*
 * Runs two independent chains of in-house ads, one for interstitials and one for rewarded ads, on
 * a single surviving object. A chain goes from a description request to an ad object that prepares
 * itself, then to a show; a close or a rejection starts the next request. The static methods reach
 * the shared state through g_instance and test it for null. The caller's open and close actions
 * wait in one slot each per kind until the ad reports back through Opened, Closed or AdRejected.
 */
#include "game/sdk/mirel_ads_core.h"

#include <memory>

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/network.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/sdk_services.h"

namespace MirelSdk {

using MirelAds::Core;

namespace {

airside::Ref<MirelAdsCore> g_instance;

void LogEverywhere(const std::string& event, bool attribution = false) {
  Analytics::LogAnalyticsEvent(event);
  if (attribution) Analytics::LogAttributionEvent(event);
  EventTracker::LogEvent(event, "");
}

std::string Kind(bool rewarded) { return rewarded ? "rw" : "inter"; }

}  // namespace

MirelAdsCore* MirelAdsCore::instance() { return g_instance.Get(); }

// A second copy, for example from loading a scene that holds this object again, destroys itself
// and leaves the first in charge. g_instance stays untouched, so the copy's Start and OnDestroy do
// nothing.
void MirelAdsCore::Awake() {
  if (g_instance && g_instance.Get() != this) {
    airside::GameObject::Destroy(gameObject());
    return;
  }
  g_instance = this;
  gameObject()->DontDestroyOnLoad();
  SdkServices::Current().SetInHouseAds(std::make_unique<MirelInHouseAds>());
}

void MirelAdsCore::Start() {
  if (g_instance.Get() == this) Initialize();
}

void MirelAdsCore::OnDestroy() {
  if (g_instance.Get() == this) g_instance = nullptr;
}

// Without a server address the flag stays false, so a later call can still start the ads. Once it
// is true, a repeat is ignored, since it would start a second pair of chains.
void MirelAdsCore::Initialize() {
  if (initialized) return;
  if (airside::Settings::Get(Core::kServerSetting).empty()) {
    Core::ConsoleLog("No ad server address (ads.url): in-house ads are off.");
    return;
  }
  initialized = true;
  Ads::RegisterMirelAdsTemplate();
  mirelAdsTransform = transform();
  LoadNextInterstitial(0);
  LoadNextRewarded(0);
  Core::ConsoleLog("Initialized.");
}

// The wait grows by 3 s with each failed request: a chain started with 0 retries after 3, 6 and 9
// s. One restarted after a rejection begins with 2 and goes on with 5 and 8 s, so its failures do
// not meet the value 3 tested below.
void MirelAdsCore::LoadNext(bool rewarded, float delay) {
  MirelAdsCore* self = instance();
  if (!self) return;
  // A streak of failures that began from a fresh start is reported once, before its first retry.
  if (delay == 3) LogEverywhere("mirelads_" + Kind(rewarded) + "_jsonFailed");
  self->StartCoroutine(Core::LoadAd(
      delay, [rewarded](const MirelAds::AdData& data) { InitializeNext(rewarded, data); },
      [rewarded](float next) { LoadNext(rewarded, next); }));
}

void MirelAdsCore::LoadNextInterstitial(float delay) { LoadNext(false, delay); }
void MirelAdsCore::LoadNextRewarded(float delay) { LoadNext(true, delay); }

void MirelAdsCore::InitializeNext(bool rewarded, const MirelAds::AdData& data) {
  MirelAdsCore* self = instance();
  if (!self) return;
  // The icon, video and card still have to be downloaded, so a connection lost since the
  // description arrived sends this kind back to waiting.
  if (!airside::Network::IsReachable()) {
    airside::Log::Info("[MirelAds] No internet connection.");
    LoadNext(rewarded, 3);
    return;
  }
  airside::GameObject* go = airside::Templates::Instantiate(Ads::AdCore::kTemplate, self->mirelAdsTransform.Get());
  auto* ad = go ? go->GetComponent<Ads::AdCore>() : nullptr;
  if (!ad) {
    airside::Log::Error("[MirelAds] The ad template is missing.");
    return;
  }
  go->name = rewarded ? "Rewarded Ad" : "Interstitial Ad";
  (rewarded ? self->loadedRewarded : self->loadedInterstitial) = ad;
  ad->Initialize(data, rewarded);
  if (rewarded)
    ad->Subscribe(RewardedOpened, RewardedClosed, AdRejected);
  else
    ad->Subscribe(InterstitialOpened, InterstitialClosed, AdRejected);
}

void MirelAdsCore::InitializeNextInterstitial(const MirelAds::AdData& data) { InitializeNext(false, data); }
void MirelAdsCore::InitializeNextRewarded(const MirelAds::AdData& data) { InitializeNext(true, data); }

bool MirelAdsCore::ShowInterstitial() {
  MirelAdsCore* self = instance();
  if (self && self->loadedInterstitial && self->loadedInterstitial->ShowAd()) return true;
  LogEverywhere("mirelads_inter_unavailable");
  return false;
}

// The actions are stored before the show because a successful ShowAd runs Opened before it
// returns. If nothing can be shown, both slots are emptied and then close runs, so the caller's
// flow goes on and the action cannot run again with a later ad.
bool MirelAdsCore::ShowInterstitial(std::function<void()> open, std::function<void()> close) {
  MirelAdsCore* self = instance();
  if (self) {
    self->openInterstitialCallback = open;
    self->closeInterstitialCallback = close;
  }
  if (ShowInterstitial()) return true;
  if (self) self->openInterstitialCallback = self->closeInterstitialCallback = nullptr;
  if (close) close();
  return false;
}

bool MirelAdsCore::ShowRewarded() {
  MirelAdsCore* self = instance();
  if (self && self->loadedRewarded && self->loadedRewarded->ShowAd()) return true;
  LogEverywhere("mirelads_rw_unavailable");
  return false;
}

// Unlike the interstitial version, a failed show does not run close, since that would hand out the
// reward; the caller learns of it from the false result.
bool MirelAdsCore::ShowRewarded(std::function<void()> open, std::function<void()> close) {
  if (MirelAdsCore* self = instance()) {
    self->openRewardedCallback = std::move(open);
    self->closeRewardedCallback = std::move(close);
  }
  return ShowRewarded();
}

void MirelAdsCore::Opened(bool rewarded) {
  if (MirelAdsCore* self = instance()) {
    auto& slot = rewarded ? self->openRewardedCallback : self->openInterstitialCallback;
    // The slot is emptied before the call, so the action runs once and may itself store a new one.
    auto open = std::move(slot);
    slot = nullptr;
    if (open) open();
  }
  LogEverywhere("mirelads_" + Kind(rewarded) + "_impression", true);
}

// For a rewarded ad the close action is the caller's reward: it closes only from its end card, after the
// whole video.
void MirelAdsCore::Closed(bool rewarded) {
  Advertisements::S().lastAdShowTime = Advertisements::Now();
  if (MirelAdsCore* self = instance()) {
    auto& slot = rewarded ? self->closeRewardedCallback : self->closeInterstitialCallback;
    auto close = std::move(slot);
    // The slot and the loaded ad are cleared before close runs, so an action that asks for another
    // ad at once finds none ready instead of the one being closed.
    slot = nullptr;
    (rewarded ? self->loadedRewarded : self->loadedInterstitial) = nullptr;
    if (close) close();
  }
  LoadNext(rewarded, 0);
}

void MirelAdsCore::InterstitialOpened() { Opened(false); }
void MirelAdsCore::RewardedOpened() { Opened(true); }
void MirelAdsCore::InterstitialClosed() { Closed(false); }
void MirelAdsCore::RewardedClosed() { Closed(true); }

void MirelAdsCore::AdRejected(bool rewarded) {
  if (MirelAdsCore* self = instance()) {
    airside::Ref<Ads::AdCore>& slot = rewarded ? self->loadedRewarded : self->loadedInterstitial;
    // An ad that failed while on screen ends its caller's request: an interstitial's close action runs once,
    // a rewarded request ends without a reward.
    const bool wasShown = slot && slot->shown();
    slot = nullptr;
    if (wasShown && !rewarded) {
      auto close = std::move(self->closeInterstitialCallback);
      self->openInterstitialCallback = self->closeInterstitialCallback = nullptr;
      if (close) close();
    } else if (wasShown) {
      self->openRewardedCallback = self->closeRewardedCallback = nullptr;
    }
  }
  LoadNext(rewarded, 2);
}

bool MirelInHouseAds::ShowInterstitial(std::function<void()> onOpen, std::function<void()> onClose) {
  return MirelAdsCore::ShowInterstitial(std::move(onOpen), std::move(onClose));
}

bool MirelInHouseAds::ShowRewarded(std::function<void()> onOpen, std::function<void()> onFinish) {
  return MirelAdsCore::ShowRewarded(std::move(onOpen), std::move(onFinish));
}

// True needs a prepared video and a fully decoded end card, not just a loaded description.
bool MirelInHouseAds::IsRewardedReady() const {
  MirelAdsCore* core = MirelAdsCore::instance();
  return core && core->loadedRewarded && core->loadedRewarded->IsPrepared();
}

}  // namespace MirelSdk
