#pragma once
// The ad-mediation SDK as the game sees it: three formats keyed by ad-unit id, consent, a banner and a
// debugging screen. Every callback arrives on the main thread. Subscribing replaces earlier handlers.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace MirelSdk {

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

struct SdkConfiguration {
  ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  std::string Placement;
  double Revenue = 0;
};

struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

struct Reward {
  std::string Label;
  int Amount = 0;
};

// Handlers of one full-screen format. Rewarded videos also use receivedReward.
struct FullscreenAdCallbacks {
  std::function<void(const std::string&, const AdInfo&)> loaded;
  std::function<void(const std::string&, const ErrorInfo&)> loadFailed;
  std::function<void(const std::string&, const AdInfo&)> displayed;
  std::function<void(const std::string&, const ErrorInfo&, const AdInfo&)> displayFailed;
  std::function<void(const std::string&, const AdInfo&)> clicked;
  std::function<void(const std::string&, const AdInfo&)> hidden;
  std::function<void(const std::string&, const AdInfo&)> revenuePaid;
  std::function<void(const std::string&, const Reward&, const AdInfo&)> receivedReward;
};

struct BannerCallbacks {
  std::function<void(const std::string&, const AdInfo&)> loaded;
  std::function<void(const std::string&, const ErrorInfo&)> loadFailed;
  std::function<void(const std::string&, const AdInfo&)> revenuePaid;
};

enum class BannerPosition { BottomCenter };

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  // A configuration as a fresh start of the SDK would report it.
  virtual SdkConfiguration MakeConfiguration() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;

  virtual void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  virtual void SetBannerCallbacks(BannerCallbacks callbacks) = 0;
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, airside::Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  virtual void ShowMediationDebugger() = 0;
  // Timed work (load latency, ads on screen); called once per frame by the services system.
  virtual void Tick() {}
};

}  // namespace MirelSdk
