#pragma once
// Local stand-ins for the attribution, progression, social and review services: they work with no network
// and no configuration. Attribution events are also posted to "attribution.url" when it is set.
#include <string>
#include <vector>

#include "game/sdk/attribution_sdk.h"
#include "game/sdk/progression_sdk.h"
#include "game/sdk/review_service.h"
#include "game/sdk/social_sdk.h"

namespace MirelSdk {

class LocalAttributionSdk : public IAttributionSdk {
 public:
  void Start(const AttributionConfig& config) override;
  bool started() const override { return started_; }
  void TrackEvent(const std::string& eventToken) override;

  // The latest tokens kept in `tracked`.
  static constexpr size_t kMaxTracked = 256;

  AttributionConfig config;
  std::vector<std::string> tracked;  // tokens, oldest first, at most kMaxTracked

 private:
  bool started_ = false;
};

class LocalProgressionSdk : public IProgressionSdk {
 public:
  void Initialize() override;
  void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;

  // The latest events kept in `events`.
  static constexpr size_t kMaxEvents = 256;

  bool initialized = false;
  std::vector<std::string> events;  // "Start:level_07", ..., oldest first, at most kMaxEvents
};

class LocalSocialSdk : public ISocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> initCallback, std::function<void(bool)> hideGame) override;
  void ActivateApp() override;
  void OnAppFocus(bool hasFocus) override {
    if (hideGame) hideGame(hasFocus);
  }

  int activations = 0;
  std::function<void(bool)> hideGame;  // kept so the app (or a test) can report the game covered

 private:
  bool initialized_ = false;
};

class LocalReviewService : public IReviewService {
 public:
  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, int)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;

  int requests = 0;
  int launches = 0;
  int failNextRequestWith = 0;  // non-zero: the next request answers this error code
};

}  // namespace MirelSdk
