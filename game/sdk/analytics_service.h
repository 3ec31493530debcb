#pragma once
// The analytics and remote-configuration service as the game sees it. The local implementation keeps an
// outbox in the data folder and fetches remote values over HTTP; tests may install their own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MirelSdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
// How a fetch task ended, before its status is read.
enum class FetchOutcome { Completed, Cancelled, Faulted };
const char* ToString(FetchOutcome outcome);

// One remote value with its three readings; an absent key reads as an empty string.
struct ConfigValue {
  std::string stringValue;
  std::optional<std::int64_t> LongValue() const;  // nullopt when the text is not a whole number
  std::optional<double> DoubleValue() const;      // nullopt when the text is not a number
};

using RemoteDefaults = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // Checks the service's dependencies; done is called on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // Fetches the remote values (cache age 0 = always from the server); done is called on the main thread.
  virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
  virtual LastFetchStatus lastFetchStatus() const = 0;
  virtual std::string fetchTime() const = 0;  // "" before the first successful fetch
  // Fetches again and makes the fetched values the active ones (also for the next launch).
  virtual void FetchAndActivateAsync() = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual void LogEvent(const std::string& name) = 0;
  // Timed work (uploads, hand-over of worker results); called once per frame by the services system.
  virtual void Tick() {}
};

}  // namespace MirelSdk
