#pragma once
// The analytics and remote-configuration service kept on this machine. Events go to an outbox file in
// the data folder ("analytics_outbox.jsonl") and, when the setting "analytics.url" is set, are uploaded in
// batches and removed once the server accepted them. Remote values are fetched with a GET of "remote.url"
// (a JSON object of key -> text); activated values are kept in "remote_config.json" and are the device's
// values at the next launch. The dependency check answers available unless the data folder cannot be
// written. The outbox holds at most kMaxOutboxEvents: past that the oldest events are dropped (said once
// per run), so a game that never uploads does not grow it forever; it is only ever read line by line.
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "game/sdk/analytics_service.h"

namespace MirelSdk {

class LocalAnalyticsService : public IAnalyticsService {
 public:
  static constexpr const char* kOutboxFile = "analytics_outbox.jsonl";
  static constexpr const char* kActiveValuesFile = "remote_config.json";
  static constexpr int kBatchSize = 50;
  static constexpr double kUploadPeriod = 10.0;    // seconds between uploads of a small batch
  static constexpr double kRetryDelay = 30.0;      // after a failed upload
  static constexpr int kMaxOutboxEvents = 2000;
  // A full outbox is cut to this many of its newest events, so it is rewritten once per few hundred events.
  static constexpr int kOutboxKeptWhenFull = kMaxOutboxEvents * 9 / 10;

  LocalAnalyticsService();
  ~LocalAnalyticsService() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(const RemoteDefaults& defaults) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
  LastFetchStatus lastFetchStatus() const override { return lastFetchStatus_; }
  std::string fetchTime() const override { return fetchTime_; }
  void FetchAndActivateAsync() override;
  ConfigValue GetValue(const std::string& key) const override;
  void LogEvent(const std::string& name) override;
  void Tick() override;

  int pendingEvents() const { return pending_; }
  bool uploadInFlight() const { return uploadInFlight_; }

  // Parses a remote answer: a JSON object whose values are texts (numbers and booleans are taken as
  // their JSON text). nullopt when the answer is not an object.
  static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text);
  // The body of one upload: up to maxEvents complete lines of the outbox read from `in`, damaged lines
  // skipped (logged); consumedBytes is how much of the outbox the batch covers, 0 when nothing is complete.
  static std::string UploadBody(std::istream& in, int maxEvents, size_t& consumedBytes);

 private:
  struct Check;
  void StartUpload();
  void DropOldestEvents();
  void Fetch(std::function<void(bool ok)> done);

  std::string dataDir_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::map<std::string, std::string> fetched_;
  bool hasFetched_ = false;
  LastFetchStatus lastFetchStatus_ = LastFetchStatus::Failure;
  std::string fetchTime_;
  bool collectionEnabled_ = false;
  std::shared_ptr<Check> check_;
  std::thread checkThread_;
  int pending_ = 0;
  bool uploadInFlight_ = false;
  bool droppedEventsLogged_ = false;
  double nextUploadAt_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // HTTP answers after destruction are dropped
};

}  // namespace MirelSdk
