/*
 * Holds one instance of each outside service, built on first request unless a setter has already
 * put one in place. At the start of a frame it first runs the posted functions, then ticks
 * analytics and mediation, so an answer posted by a local service arrives before that tick.
 */
#include "game/sdk/sdk_services.h"

#include "engine/core/engine.h"
#include "game/sdk/local_analytics_service.h"
#include "game/sdk/local_mediation_sdk.h"
#include "game/sdk/local_sdks.h"

namespace MirelSdk {

SdkServices& SdkServices::Current() { return airside::Engine::Current().System<SdkServices>(); }

void SdkServices::OnFrameBegin() {
  if (!posted_.empty()) {
    // The queue is emptied before anything runs, so a function that posts another one adds it for
    // the next frame and does not disturb this loop.
    auto run = std::move(posted_);
    posted_.clear();
    for (auto& fn : run)
      if (fn) fn();
  }
  // Ticking tests the pointers directly and so never creates a service.
  if (analytics_) analytics_->Tick();
  if (mediation_) mediation_->Tick();
}

IAnalyticsService& SdkServices::analytics() {
  if (!analytics_) analytics_ = std::make_unique<LocalAnalyticsService>();
  return *analytics_;
}
IAttributionSdk& SdkServices::attribution() {
  if (!attribution_) attribution_ = std::make_unique<LocalAttributionSdk>();
  return *attribution_;
}
IProgressionSdk& SdkServices::progression() {
  if (!progression_) progression_ = std::make_unique<LocalProgressionSdk>();
  return *progression_;
}
ISocialSdk& SdkServices::social() {
  if (!social_) social_ = std::make_unique<LocalSocialSdk>();
  return *social_;
}
IReviewService& SdkServices::review() {
  if (!review_) review_ = std::make_unique<LocalReviewService>();
  return *review_;
}
IMediationSdk& SdkServices::mediation() {
  if (!mediation_) mediation_ = std::make_unique<LocalMediationSdk>();
  return *mediation_;
}
IInHouseAds& SdkServices::inHouseAds() {
  if (!inHouseAds_) inHouseAds_ = std::make_unique<UnavailableInHouseAds>();
  return *inHouseAds_;
}
// Goes through mediation(), so asking for the local one creates it when none is set.
LocalMediationSdk* SdkServices::localMediation() { return dynamic_cast<LocalMediationSdk*>(&mediation()); }

}  // namespace MirelSdk
