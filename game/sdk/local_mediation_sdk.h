#pragma once
// The built-in test mediation: ads are "shown" for a while and close by themselves (or when a test or the
// window's close button calls Close). Its behaviour comes from settings, read at each use:
//   ads.fill on|off (on)            loads succeed, or fail with "No Fill"
//   ads.latency seconds (0.5)       time from a load (or the SDK start) to its answer
//   ads.duration seconds (2)        how long a full-screen ad runs (its countdown)
//   ads.autoclose on|off            off: the ad stays until Close() or CloseByPlayer(); on by default,
//                                   off by default when a screen lets the player close it (playerCloses)
//   ads.rewarded_watch full|close_early (full)
//   ads.reward_delay seconds (0)    > 0: the reward notification comes that long after the hidden one
//   ads.display_fail on|off (off)   every show fails to display
//   ads.consent applies|not_applies|unknown (not_applies)
//   ads.revenue number (0.0012)     revenue reported per impression
//   ads.network name (LocalTestNetwork)
// Times are real time, so ads keep running while the game's time scale is 0.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/sdk/mediation_sdk.h"

namespace MirelSdk {

class LocalMediationSdk : public IMediationSdk {
 public:
  enum class Format { Interstitial, Rewarded };

  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  SdkConfiguration MakeConfiguration() const override;
  void SetHasUserConsent(bool consent) override;

  void SetInterstitialCallbacks(FullscreenAdCallbacks c) override { interstitial_ = std::move(c); }
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;

  void SetRewardedCallbacks(FullscreenAdCallbacks c) override { rewarded_ = std::move(c); }
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId) override;

  void SetBannerCallbacks(BannerCallbacks c) override { banner_ = std::move(c); }
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, airside::Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  void ShowMediationDebugger() override;
  void Tick() override;

  // The ad on screen, if any.
  bool showing() const { return show_.active; }
  Format showingFormat() const { return show_.format; }
  // Seconds until the ad on screen has run its whole countdown (0 once it has, or when none is up).
  double showingSecondsLeft() const;
  bool showingWatched() const;
  double showingDuration() const { return show_.watchedAt - show_.displayedAt; }
  // Closes the ad on screen now; a rewarded video closed this way grants its reward only when rewarded.
  void Close(bool rewarded);
  // The player's close button: a rewarded video grants its reward only when watched to the end.
  void CloseByPlayer();

  // Reports "displayed" inside the show call, as some networks do (otherwise on the next tick).
  bool displaysAtOnce = false;
  // Set by the window's ad screen: ads then wait for the player's close unless ads.autoclose says otherwise.
  bool playerCloses = false;

  // What the game asked for, for tests and the bot.
  std::string sdkKey;
  std::optional<bool> hasUserConsent;
  int interstitialLoads = 0, rewardedLoads = 0, bannersCreated = 0;
  int interstitialShows = 0, rewardedShows = 0, debuggerOpened = 0;
  bool bannerVisible = false;
  airside::Color bannerColor;

 private:
  struct PendingLoad {
    Format format;
    std::string adUnitId;
    double due;
    bool banner = false;
  };
  struct Screen {
    bool active = false;
    Format format = Format::Interstitial;
    std::string adUnitId;
    double displayedAt = 0;
    double watchedAt = 0;
    bool displayedSent = false;
    double closeAt = 0;
    bool rewardOnClose = false;
  };
  struct Later {
    double due;
    std::function<void()> fn;
  };
  AdInfo Info(const std::string& adUnitId, const char* placement) const;
  FullscreenAdCallbacks& CallbacksOf(Format f) { return f == Format::Interstitial ? interstitial_ : rewarded_; }
  void Load(Format f, const std::string& adUnitId);
  void StartShow(Format f, const std::string& adUnitId);
  void FinishShow(bool rewarded);
  void SendDisplayed();
  double Now() const;

  FullscreenAdCallbacks interstitial_, rewarded_;
  BannerCallbacks banner_;
  std::map<std::string, bool> ready_[2];
  std::vector<PendingLoad> loads_;
  std::vector<Later> later_;
  Screen show_;
  bool initialized_ = false;
  std::string bannerId_;
  bool bannerLoaded_ = false;
  bool bannerRevenueSent_ = false;
};

}  // namespace MirelSdk
