/*
 * Simulates an ad network against real time: initialising, loading and failed shows queue entries
 * with a due time, and Tick delivers them through the registered callbacks once that time has
 * come. A load that fills marks its ad unit ready; a show uses up that mark and takes the single
 * screen slot. Tick or one of the close calls then empties the slot and reports the hiding and any
 * reward. Load answers come only from Tick, so it has to be called regularly.
 */
#include "game/sdk/local_mediation_sdk.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace MirelSdk {

using airside::Log;
using airside::Settings;

namespace {

// Full double precision: the revenue setting is reported to the tracker digit for digit.
double Setting(const char* key, double fallback) {
  if (!Settings::Has(key)) return fallback;
  std::string text = Settings::Get(key);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "0.5s" leaves end at the "s" and the
  // fallback is returned instead of 0.5. Empty text needs its own test, because there end already
  // points at the terminator.
  if (text.empty() || *end) {
    Log::Warning(std::string("Setting '") + key + "' is not a number: '" + text + "'");
    return fallback;
  }
  return v;
}

}  // namespace

double LocalMediationSdk::Now() const { return airside::Engine::Current().time.realtimeSinceStartup; }

AdInfo LocalMediationSdk::Info(const std::string& adUnitId, const char* placement) const {
  AdInfo info;
  info.AdUnitIdentifier = adUnitId;
  info.NetworkName = Settings::Get("ads.network", "LocalTestNetwork");
  info.Placement = placement;
  info.Revenue = Setting("ads.revenue", 0.0012);
  return info;
}

void LocalMediationSdk::InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized) {
  // A negative latency counts as 0. Even then the callback waits for Tick and does not run inside
  // this call.
  double due = Now() + std::max(0.0, Setting("ads.latency", 0.5));
  later_.push_back({due, [this, cb = std::move(onInitialized)] {
                      // Set before the callback, which may ask IsInitialized().
                      initialized_ = true;
                      Log::Info("[Mediation] local test mediation initialised");
                      if (cb) cb(MakeConfiguration());
                    }});
}

SdkConfiguration LocalMediationSdk::MakeConfiguration() const {
  std::string c = Settings::Get("ads.consent", "not_applies");
  SdkConfiguration config;
  if (c == "applies") config.consentDialogState = ConsentDialogState::Applies;
  else if (c == "unknown") config.consentDialogState = ConsentDialogState::Unknown;
  else if (c == "not_applies") config.consentDialogState = ConsentDialogState::DoesNotApply;
  else {
    Log::Warning("Setting ads.consent must be applies, not_applies or unknown; got '" + c + "'");
    // A misspelt value gives Unknown, while an unset one gives DoesNotApply.
    config.consentDialogState = ConsentDialogState::Unknown;
  }
  return config;
}

void LocalMediationSdk::SetHasUserConsent(bool consent) { hasUserConsent = consent; }

void LocalMediationSdk::Load(Format f, const std::string& adUnitId) {
  // Repeated loads of one unit each get their own entry and answer. Whether the load fills is
  // decided in Tick, when it falls due.
  loads_.push_back({f, adUnitId, Now() + std::max(0.0, Setting("ads.latency", 0.5))});
}

void LocalMediationSdk::LoadInterstitial(const std::string& id) {
  ++interstitialLoads;
  Load(Format::Interstitial, id);
}
void LocalMediationSdk::LoadRewardedAd(const std::string& id) {
  ++rewardedLoads;
  Load(Format::Rewarded, id);
}
bool LocalMediationSdk::IsInterstitialReady(const std::string& id) const {
  // Index 0 is Format::Interstitial and 1 is Format::Rewarded, matching the int(f) used where the
  // flags are written. A unit that was never loaded counts as not ready.
  auto it = ready_[0].find(id);
  return it != ready_[0].end() && it->second;
}
bool LocalMediationSdk::IsRewardedAdReady(const std::string& id) const {
  auto it = ready_[1].find(id);
  return it != ready_[1].end() && it->second;
}
void LocalMediationSdk::ShowInterstitial(const std::string& id) {
  ++interstitialShows;
  StartShow(Format::Interstitial, id);
}
void LocalMediationSdk::ShowRewardedAd(const std::string& id) {
  ++rewardedShows;
  StartShow(Format::Rewarded, id);
}

void LocalMediationSdk::StartShow(Format f, const std::string& id) {
  // A unit that was never loaded gets a false entry here and so ends as "ad not ready".
  bool& ready = ready_[int(f)][id];
  const char* placement = f == Format::Interstitial ? "interstitial" : "rewarded";
  auto fail = [this, f, id, placement](int code, std::string message) {
    // The failure is queued so that displayFailed comes from Tick, after the show call has
    // returned. The callback is looked up when the entry runs, so one set in the meantime is used.
    later_.push_back({Now(), [this, f, id, placement, code, message] {
                        auto& cb = CallbacksOf(f).displayFailed;
                        if (cb) cb(id, ErrorInfo{code, message}, Info(id, placement));
                      }});
  };
  // The order decides what happens to the loaded ad: a show refused because the screen is taken
  // leaves it ready, while one failed by ads.display_fail has used it up and needs a new load.
  if (show_.active) return fail(-23, "another ad is on screen");
  if (!ready) return fail(-24, "ad not ready");
  ready = false;
  if (Settings::GetBool("ads.display_fail", false)) return fail(-5601, "display failed (ads.display_fail)");
  show_ = {};
  show_.active = true;
  show_.format = f;
  show_.adUnitId = id;
  show_.displayedAt = Now();
  double duration = std::max(0.0, Setting("ads.duration", 2.0));
  bool full = f == Format::Interstitial || Settings::Get("ads.rewarded_watch", "full") != "close_early";
  show_.rewardOnClose = f == Format::Rewarded && full;
  show_.watchedAt = show_.displayedAt + duration;
  // With a duration of 2 and a show at 10, a full watch closes at 12 with any reward, and
  // close_early closes a rewarded ad at 11 without one. watchedAt is 12 in both cases. -1 means
  // that no time closes the ad.
  show_.closeAt =
      Settings::GetBool("ads.autoclose", !playerCloses) ? show_.displayedAt + (full ? duration : duration / 2) : -1;
  Log::Info(std::string("[Mediation] showing ") + placement + " " + id);
  if (displaysAtOnce) SendDisplayed();
}

double LocalMediationSdk::showingSecondsLeft() const {
  if (!show_.active) return 0;
  return std::max(0.0, show_.watchedAt - Now());
}

bool LocalMediationSdk::showingWatched() const { return show_.active && Now() >= show_.watchedAt; }

void LocalMediationSdk::CloseByPlayer() {
  if (!show_.active) return;
  // The reward depends on elapsed time, not on rewardOnClose: a 2 second ad shown at 10 grants
  // nothing when closed at 11.5, but does from 12 on.
  FinishShow(show_.format == Format::Rewarded && showingWatched());
}

void LocalMediationSdk::Close(bool rewarded) {
  if (!show_.active) return;
  FinishShow(rewarded && show_.format == Format::Rewarded);
}

void LocalMediationSdk::FinishShow(bool rewarded) {
  Screen s = show_;
  // The slot is emptied before any callback runs, so a callback can show the next ad, and a close
  // call made from inside one does nothing.
  show_ = {};
  FullscreenAdCallbacks& cb = CallbacksOf(s.format);
  const char* placement = s.format == Format::Interstitial ? "interstitial" : "rewarded";
  AdInfo info = Info(s.adUnitId, placement);
  double rewardDelay = Setting("ads.reward_delay", 0.0);
  // Holds its own copies of the id and info, since the slot is already empty when a delayed reward
  // is sent.
  auto sendReward = [this, id = s.adUnitId, info] {
    if (rewarded_.receivedReward) rewarded_.receivedReward(id, Reward{"coins", 1}, info);
  };
  // Without a delay the reward comes before the hidden notice. With a delay of 3, hidden comes
  // first and the reward follows from a Tick at least 3 seconds later.
  if (rewarded && rewardDelay <= 0) sendReward();
  if (cb.hidden) cb.hidden(s.adUnitId, info);
  if (rewarded && rewardDelay > 0) later_.push_back({Now() + rewardDelay, sendReward});
}

void LocalMediationSdk::SendDisplayed() {
  if (!show_.active || show_.displayedSent) return;
  // Set before the callbacks so that the display is reported once per show, whether from StartShow
  // or from Tick.
  show_.displayedSent = true;
  FullscreenAdCallbacks& cb = CallbacksOf(show_.format);
  const char* placement = show_.format == Format::Interstitial ? "interstitial" : "rewarded";
  AdInfo info = Info(show_.adUnitId, placement);
  // Copied because the displayed callback may close the ad and reset show_; the revenue is then
  // still reported for the right unit.
  std::string id = show_.adUnitId;
  if (cb.displayed) cb.displayed(id, info);
  if (cb.revenuePaid) cb.revenuePaid(id, info);
}

void LocalMediationSdk::CreateBanner(const std::string& id, BannerPosition) {
  ++bannersCreated;
  bannerId_ = id;
  bannerLoaded_ = false;
  // The format is only a filler here: the trailing true makes Tick treat the entry as a banner.
  loads_.push_back({Format::Interstitial, id, Now() + std::max(0.0, Setting("ads.latency", 0.5)), true});
}

void LocalMediationSdk::SetBannerBackgroundColor(const std::string&, airside::Color color) { bannerColor = color; }

void LocalMediationSdk::ShowBanner(const std::string& id) {
  if (id != bannerId_ || bannerId_.empty()) {
    Log::Warning("[Mediation] show banner " + id + ": no banner was created for it");
    return;
  }
  bannerVisible = true;
  // Revenue needs a banner that is both loaded and visible. This branch covers loading first, Tick
  // covers showing first, and the flag keeps a hide and show from reporting it again.
  if (bannerLoaded_ && !bannerRevenueSent_ && banner_.revenuePaid) {
    bannerRevenueSent_ = true;
    banner_.revenuePaid(id, Info(id, "banner"));
  }
}

void LocalMediationSdk::HideBanner(const std::string& id) {
  if (id == bannerId_) bannerVisible = false;
}

void LocalMediationSdk::ShowMediationDebugger() {
  ++debuggerOpened;
  Log::Info("[Mediation] debugger: local test mediation, fill " + Settings::Get("ads.fill", "on") + ", latency " +
            Settings::Get("ads.latency", "0.5") + " s");
}

void LocalMediationSdk::Tick() {
  double now = Now();
  // Answers are collected first: a callback may start new loads or shows.
  std::vector<PendingLoad> due;
  for (size_t i = 0; i < loads_.size();) {
    if (loads_[i].due <= now) {
      due.push_back(loads_[i]);
      // The next entry slides into position i, so i does not advance after an erase.
      loads_.erase(loads_.begin() + long(i));
    } else {
      ++i;
    }
  }
  // Being offline overrides ads.fill.
  bool fill = Settings::GetBool("ads.fill", true) && !Settings::GetBool("offline", false);
  for (auto& l : due) {
    if (l.banner) {
      // A newer CreateBanner with another id has replaced this banner, so its answer is dropped
      // without a callback.
      if (l.adUnitId != bannerId_) continue;
      if (fill) {
        bannerLoaded_ = true;
        if (banner_.loaded) banner_.loaded(l.adUnitId, Info(l.adUnitId, "banner"));
        if (bannerVisible && !bannerRevenueSent_ && banner_.revenuePaid) {
          bannerRevenueSent_ = true;
          banner_.revenuePaid(l.adUnitId, Info(l.adUnitId, "banner"));
        }
      } else if (banner_.loadFailed) {
        banner_.loadFailed(l.adUnitId, ErrorInfo{204, "No Fill"});
      }
      continue;
    }
    FullscreenAdCallbacks& cb = CallbacksOf(l.format);
    const char* placement = l.format == Format::Interstitial ? "interstitial" : "rewarded";
    if (fill) {
      // Marked before the callback, so the ad can be shown from inside loaded.
      ready_[int(l.format)][l.adUnitId] = true;
      if (cb.loaded) cb.loaded(l.adUnitId, Info(l.adUnitId, placement));
    } else if (cb.loadFailed) {
      cb.loadFailed(l.adUnitId, ErrorInfo{204, "No Fill"});
    }
  }
  std::vector<Later> run;
  for (size_t i = 0; i < later_.size();) {
    if (later_[i].due <= now) {
      // Moved out before running, because a callback may add to later_ and reallocate it. What it
      // adds waits for a later Tick.
      run.push_back(std::move(later_[i]));
      later_.erase(later_.begin() + long(i));
    } else {
      ++i;
    }
  }
  for (auto& l : run) l.fn();

  // Comes before the close check, so even an ad with a duration of 0 reports displayed before
  // hidden.
  SendDisplayed();
  if (show_.active && show_.displayedSent && show_.closeAt >= 0 && now >= show_.closeAt) FinishShow(show_.rewardOnClose);
}

}  // namespace MirelSdk
