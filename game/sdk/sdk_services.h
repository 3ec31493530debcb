#pragma once
// The outside services of the current engine. Each is created on first use as its local implementation
// (or the HTTP one its setting selects); tests install their own before the bootstrap runs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "game/sdk/analytics_service.h"
#include "game/sdk/attribution_sdk.h"
#include "game/sdk/in_house_ads.h"
#include "game/sdk/mediation_sdk.h"
#include "game/sdk/progression_sdk.h"
#include "game/sdk/review_service.h"
#include "game/sdk/social_sdk.h"

namespace MirelSdk {

class LocalMediationSdk;

class SdkServices : public airside::EngineSystem {
 public:
  static SdkServices& Current();
  int order() const override { return 10; }  // after the HTTP poll of the same frame
  void OnFrameBegin() override;

  IAnalyticsService& analytics();
  IAttributionSdk& attribution();
  IProgressionSdk& progression();
  ISocialSdk& social();
  IReviewService& review();
  IMediationSdk& mediation();
  IInHouseAds& inHouseAds();
  // The built-in test mediation, or null when another mediation was installed.
  LocalMediationSdk* localMediation();

  // Runs fn on the main thread at the start of the next frame (how local services answer asynchronously).
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

  void SetAnalytics(std::unique_ptr<IAnalyticsService> s) { analytics_ = std::move(s); }
  void SetAttribution(std::unique_ptr<IAttributionSdk> s) { attribution_ = std::move(s); }
  void SetProgression(std::unique_ptr<IProgressionSdk> s) { progression_ = std::move(s); }
  void SetSocial(std::unique_ptr<ISocialSdk> s) { social_ = std::move(s); }
  void SetReview(std::unique_ptr<IReviewService> s) { review_ = std::move(s); }
  void SetMediation(std::unique_ptr<IMediationSdk> s) { mediation_ = std::move(s); }
  void SetInHouseAds(std::unique_ptr<IInHouseAds> s) { inHouseAds_ = std::move(s); }

 private:
  std::unique_ptr<IAnalyticsService> analytics_;
  std::unique_ptr<IAttributionSdk> attribution_;
  std::unique_ptr<IProgressionSdk> progression_;
  std::unique_ptr<ISocialSdk> social_;
  std::unique_ptr<IReviewService> review_;
  std::unique_ptr<IMediationSdk> mediation_;
  std::unique_ptr<IInHouseAds> inHouseAds_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace MirelSdk
