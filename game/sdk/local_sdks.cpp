/*
 * Records what the game reports in public counters and bounded lists, logs it, and answers without
 * a real service behind it. Attribution events alone can leave the process, as a JSON POST that
 * needs Start to have stored the configuration first. The review calls answer through SdkServices'
 * Post, while the social Init runs its callback before returning.
 */
#include "game/sdk/local_sdks.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/recent_list.h"
#include "engine/core/settings.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "game/sdk/sdk_services.h"

namespace MirelSdk {

using airside::Log;

const char* ToString(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators, which then reads as "Start".
  return "Start";
}

void LocalAttributionSdk::Start(const AttributionConfig& c) {
  config = c;
  started_ = true;
  Log::Info("[Attribution] started (" + c.environment + ", log " + c.logLevel + ")");
}

void LocalAttributionSdk::TrackEvent(const std::string& token) {
  // Recorded before the checks below, so tracked also holds tokens that are not posted.
  airside::AppendRecent(tracked, token, kMaxTracked);
  Log::Info("[Attribution] event " + (token.empty() ? std::string("(no token)") : token));
  std::string url = airside::Settings::Get("attribution.url");
  if (url.empty() || !started_) return;
  if (airside::Network::SkipOffline("Attribution", "events are not posted")) return;
  nlohmann::ordered_json j;
  j["app_token"] = config.appToken;
  j["event_token"] = token;
  j["environment"] = config.environment;
  airside::HttpRequest req;
  req.method = "POST";
  req.url = url;
  req.headers = {{"Content-Type", "application/json"}};
  req.body = j.dump();
  req.maxResponseBytes = 64u << 10;  // only the status counts
  // The handler captures nothing, so it does not depend on this object still existing when the
  // answer arrives.
  airside::HttpClient::Current().Send(std::move(req), [](const airside::HttpResponse& r) {
    if (!r.ok()) Log::Warning("[Attribution] post failed: " + r.error);
  });
}

void LocalProgressionSdk::Initialize() {
  initialized = true;
  Log::Info("[Progression] initialized");
}

void LocalProgressionSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
  airside::AppendRecent(events, std::string(ToString(status)) + ":" + progression, kMaxEvents);
  Log::Info(std::string("[Progression] ") + ToString(status) + " " + progression);
}

void LocalSocialSdk::Init(std::function<void()> initCallback, std::function<void(bool)> hide) {
  initialized_ = true;
  // Stored before initCallback runs, so a focus change reported from inside it already reaches the
  // game.
  hideGame = std::move(hide);
  if (initCallback) initCallback();
}

void LocalSocialSdk::ActivateApp() {
  ++activations;
  Log::Info("[Social] app activated");
}

void LocalReviewService::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, int)> done) {
  ++requests;
  int error = failNextRequestWith;
  // Cleared at once, so the error hits a single request and the next one succeeds.
  failNextRequestWith = 0;
  Log::Info("[Review] review flow requested");
  // The error and number are copied now: the first request answers "review-1" even if a second is
  // made before the post runs.
  SdkServices::Current().Post([done = std::move(done), error, n = requests] {
    if (error) done(std::nullopt, error);
    else done(ReviewInfo{"review-" + std::to_string(n)}, 0);
  });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
  ++launches;
  Log::Info("[Review] review flow launched: " + info.id);
  SdkServices::Current().Post(std::move(done));
}

}  // namespace MirelSdk
