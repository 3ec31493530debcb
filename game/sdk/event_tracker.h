#pragma once
// EventTracker: the game's own collection service. One JSON POST per event, fire and forget; online or
// offline is decided once per launch by the first request ("AppStart"); nothing is queued. A component on
// the bootstrap object; its process-wide state lives in an engine system so each engine starts clean.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "game/sdk/tracker_records.h"

namespace MirelSdk {

struct EventTrackerState;

class EventTracker : public airside::Component {
 public:
  static constexpr const char* kEventCollectionFile = "EventCollection.txt";
  static constexpr const char* kEventPath = "/prod";
  static constexpr const char* kRevenuePath = "/prod/RDSPostRevenue";

  void Awake() override;

  static EventTracker* instance();
  static EventTrackerState& S();
  // Endpoints from the setting "tracker.url"; "" when the tracker is not configured.
  static std::string EVENT_URL();
  static std::string REVENUE_URL();

  static bool ConfigApplied();
  static bool offlineMode();
  static const std::string& sessionId();

  static void Initialize();
  static void LogEvent(const std::string& key, const std::string& value);
  void LogEvent(const std::string& key);  // with the current visit id as value
  static void LogRevenueEvent(const std::string& networkName, const std::string& placement,
                              const std::string& revenue);
  static void SendEvent(const std::string& name, const std::string& value);
  static void SendRevenue(const std::string& networkName, const std::string& placement, const std::string& revenue);
  static void SendRequest(std::string url, std::string body);
  static void SetUserParams();
  static void FilesSetup();
  static void PauseEvent();
  static void ConsoleLog(std::string_view message, std::string_view detail = {});

  // The app's focus and pause notifications.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  airside::Routine Init();
};

struct EventTrackerState {
  bool ConfigApplied = false;
  bool offlineMode = false;
  std::string sessionId;
  bool isPaused = false;
  DataTransferObjects::TrackerUserDto trackerUser;
  bool trackerUserConfirmed = false;
  std::string trackerPath;
  int requestsStarted = 0;  // posts handed to the HTTP client, for the bot and tests
};

// A new random GUID in its 36-character hyphenated lower-case form.
std::string NewGuid();

}  // namespace MirelSdk
