/*
 * Start-up runs as a chain of callbacks: a dependency check, then handing the shipped defaults to
 * the service, then one fetch, whose status decides whether later reads ask the service or the
 * shipped record. Analytics events raised before that chain has set the ready flag are dropped,
 * not queued. Level events fan out to the analytics service, the progression SDK and the event
 * tracker, and completions also reach the attribution SDK and move counters kept in the
 * preferences. Those counters pace the store review requests, so one win must not move them twice.
 */
#include "game/sdk/analytics.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/remote_data.h"
#include "game/sdk/sdk_services.h"

namespace MirelSdk {

using airside::Log;

namespace {

// The facade's process-wide state, one per engine.
struct AnalyticsState : airside::EngineSystem {
  bool analyticsReady = false;
  bool isRemoteDataReady = false;
  bool remoteFetchFailed = false;
  bool started = false;
  bool defaultsLoaded = false;
  std::optional<RemoteData> defaults;  // the shipped record, read once per engine
};

AnalyticsState& S() { return airside::Engine::Current().System<AnalyticsState>(); }

// The pointer leads into the engine's own state, so it must not be kept beyond that engine. Null
// means the record could not be loaded.
const RemoteData* ShippedDefaults() {
  AnalyticsState& s = S();
  if (!s.defaultsLoaded) {
    s.defaults = RemoteData::Load();
    // Set even when the load gave nothing, so a missing record is not looked for again on each
    // read.
    s.defaultsLoaded = true;
  }
  return s.defaults ? &*s.defaults : nullptr;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The whole text must be one number that fits 32 bits: " +42 " gives 42, while "12.5", "12abc" and
// "3000000000" give nullopt. The plus sign is removed by hand because from_chars does not accept
// one.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  // Narrowed to single precision so a shipped default reads the same as a remote value with the
  // same text.
  return float(v);
}

// Pads to two digits, 7 becoming "07", so that event names sort in level order.
std::string TwoDigits(int level) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", level);
  return buf;
}

bool BootstrapExists() { return MirelCore::instance() != nullptr; }

// The shipped default of a key, or nullopt after logging that there is none.
const RemoteElement* DefaultFor(const std::string& key) {
  const RemoteData* d = ShippedDefaults();
  const RemoteElement* e = d ? d->Find(key) : nullptr;
  if (!e) {
    Log::Info("No Defaults available.");
    return nullptr;
  }
  Log::Info("Remote service not set up, using defaults: " + key + " -> " + e->value);
  return e;
}

// The remote value when the first fetch succeeded; logs "{key} -> {value}".
std::optional<ConfigValue> RemoteFor(const std::string& key) {
  // Nullopt here means that no fetch has succeeded yet. A key the service does not know comes back
  // as an empty string instead, and the readers then use the caller's default without looking at
  // the shipped record.
  if (!S().isRemoteDataReady) return std::nullopt;
  ConfigValue v = SdkServices::Current().analytics().GetValue(key);
  Log::Info(key + " -> " + v.stringValue);
  return v;
}

}  // namespace

bool Analytics::analyticsReady() { return S().analyticsReady; }
bool Analytics::isRemoteDataReady() { return S().isRemoteDataReady; }
bool Analytics::remoteFetchFailed() { return S().remoteFetchFailed; }

void Analytics::InitializeAnalyticsService() {
  AnalyticsState& s = S();
  if (s.started) {
    Log::Warning("Analytics service already started; ignored a second start");
    return;
  }
  // Stays set even if the dependency check fails, so a later call does not try again.
  s.started = true;
  const RemoteData* record = ShippedDefaults();
  // The callback may run later, so it owns a copy of the record rather than a pointer into the
  // engine's state.
  std::optional<RemoteData> copy = record ? std::optional<RemoteData>(*record) : std::nullopt;
  SdkServices::Current().analytics().CheckAndFixDependencies([copy](DependencyStatus status) {
    if (status != DependencyStatus::Available) {
      Log::Error(std::string("Could not resolve all analytics dependencies: ") + ToString(status));
      return;
    }
    Log::Info("Analytics dependencies are available.");
    InitOrdered(copy ? &*copy : nullptr);
    S().analyticsReady = true;
  });
}

// A null record still passes an empty list of defaults on. The defaults go in before the fetch is
// started, and the record is not used after this call returns.
void Analytics::InitOrdered(const RemoteData* remoteData) {
  Log::Info("Setting Defaults...");
  RemoteDefaults defaults;
  if (remoteData)
    for (const auto& e : remoteData->remoteElements) defaults.emplace_back(e.key, e.value);
  Log::Info("Send Defaults...");
  IAnalyticsService& service = SdkServices::Current().analytics();
  service.SetDefaults(defaults);
  Log::Info("Finished Defaults...");
  service.SetAnalyticsCollectionEnabled(true);
  FetchRemoteDataAsync();
}

void Analytics::FetchRemoteDataAsync() {
  Log::Info("Fetching data...");
  // A cache age of zero makes the service ask the server instead of accepting values from an
  // earlier launch.
  SdkServices::Current().analytics().FetchAsync(0.0, [](FetchOutcome outcome) { FetchComplete(outcome); });
}

// The outcome is only logged; the flags follow the service's own last fetch status. A fetch that
// completed but has the status Failure therefore still counts as failed.
void Analytics::FetchComplete(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::Cancelled: Log::Info("Fetch canceled."); break;
    case FetchOutcome::Faulted: Log::Info("Fetch encountered an error."); break;
    case FetchOutcome::Completed: Log::Info("Fetch completed successfully!"); break;
  }
  IAnalyticsService& service = SdkServices::Current().analytics();
  switch (service.lastFetchStatus()) {
    // Neither flag changes, so reads stay on the shipped defaults.
    case LastFetchStatus::Pending: Log::Info("Remote Data Latest fetch still pending"); return;
    case LastFetchStatus::Failure:
      Log::Info("Remote Data failed.");
      S().remoteFetchFailed = true;
      return;
    case LastFetchStatus::Success:
      Log::Info("Remote Data Loaded and Ready (last fetch time " + service.fetchTime() + "). ");
      S().isRemoteDataReady = true;
      service.FetchAndActivateAsync();
      return;
  }
}

std::string Analytics::GetRemoteStringValue(const std::string& key, const std::string& defaultValue) {
  if (auto v = RemoteFor(key)) return v->stringValue.empty() ? defaultValue : v->stringValue;
  const RemoteElement* e = DefaultFor(key);
  return e ? e->value : defaultValue;
}

std::int64_t Analytics::GetRemoteIntValue(const std::string& key, std::int64_t defaultValue) {
  if (auto v = RemoteFor(key)) {
    if (v->stringValue.empty()) return defaultValue;
    auto n = v->LongValue();
    if (!n) {
      Log::Warning("Remote value of '" + key + "' is not a whole number: '" + v->stringValue + "'; using " +
                   std::to_string(defaultValue));
      return defaultValue;
    }
    // Keeps the low 32 bits: 4294967297 reads as 1 and 3000000000 as -1294967296. A shipped
    // default is not wrapped like this; out of range, it is refused and the caller's default is
    // returned.
    return std::int32_t(std::uint32_t(std::uint64_t(*n)));  // the 32-bit truncation the game always had
  }
  const RemoteElement* e = DefaultFor(key);
  if (!e) return defaultValue;
  auto n = ParseInt32(e->value);
  if (!n) {
    Log::Error("Shipped default of '" + key + "' is not a whole number: '" + e->value + "'; fix " +
               RemoteData::kResourcePath);
    return defaultValue;
  }
  return *n;
}

double Analytics::GetRemoteFloatValue(const std::string& key, double defaultValue) {
  if (auto v = RemoteFor(key)) {
    if (v->stringValue.empty()) return defaultValue;
    auto d = v->DoubleValue();
    if (!d) {
      Log::Warning("Remote value of '" + key + "' is not a number: '" + v->stringValue + "'; using default");
      return defaultValue;
    }
    // The trip through float drops digits: "0.1" comes back as about 0.100000001, so compare with
    // a tolerance.
    return double(float(*d));
  }
  const RemoteElement* e = DefaultFor(key);
  if (!e) return defaultValue;
  auto f = ParseFloat(e->value);
  if (!f) {
    Log::Error("Shipped default of '" + key + "' is not a number: '" + e->value + "'; fix " +
               RemoteData::kResourcePath);
    return defaultValue;
  }
  return double(*f);
}

void Analytics::SocialInit() {
  ISocialSdk& social = SdkServices::Current().social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // Activation has to wait for the SDK's start, so InitCallBack does it and checks again whether
  // the start succeeded.
  social.Init([] { InitCallBack(); }, [](bool shown) { OnHideGame(shown); });
}

void Analytics::InitCallBack() {
  ISocialSdk& social = SdkServices::Current().social();
  if (social.IsInitialized()) social.ActivateApp();
  else Log::Info("Failed to Activate App");
}

// Scale 0 stops scaled game time while the game is hidden; showing it sets the scale to exactly 1.
void Analytics::OnHideGame(bool isGameShown) { airside::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void Analytics::LogAnalyticsEvent(const std::string& eventName) {
  if (!BootstrapExists()) return;
  if (S().analyticsReady) {
    SdkServices::Current().analytics().LogEvent(eventName);
    Log::Info("Analytics message sent: " + eventName);
  } else {
    Log::Info("Analytics not ready, message dropped: " + eventName);
  }
}

void Analytics::LogAttributionEvent(const std::string& eventName) {
  MirelCore* core = MirelCore::instance();
  if (!core) return;
  SdkServices::Current().attribution().TrackEvent(core->config_data.TokenFor(eventName));
}

void Analytics::LogAttributionEvent(MirelAttributionEnums event) { LogAttributionEvent(std::string(ToString(event))); }

namespace {

// Testing the flag first avoids a "message dropped" log line for these events. The event tracker
// gets the name whether or not analytics is ready.
void LevelIndependent(const char* name) {
  if (S().analyticsReady) Analytics::LogAnalyticsEvent(name);
  EventTracker::LogEvent(name, "");
}

// Level 7 with "_started" sends "level_07_started" to analytics and the tracker, while progression
// gets "level_07" and the status separately. Levels outside 1 to 99 send nothing here, though the
// callers have already sent the event without a number.
void PerLevel(int level, const char* suffix, ProgressionStatus status) {
  if (level < 1 || level > 99) return;
  std::string base = "level_" + TwoDigits(level);
  std::string name = base + suffix;
  Analytics::LogAnalyticsEvent(name);
  SdkServices::Current().progression().AddProgressionEvent(status, base);
  EventTracker::LogEvent(name, "");
}

}  // namespace

void Analytics::LogLevelStarted() { LevelIndependent("level_started"); }
void Analytics::LogLevelFailed() { LevelIndependent("level_failed"); }
void Analytics::LogLevelCompleted() {
  LevelIndependent("level_completed");
  LogAttributionEvent(MirelAttributionEnums::lvl_completed);
  CallReviewPopUp();
}

void Analytics::LogLevelStartWithIndex(int level) {
  if (!BootstrapExists()) return;
  LogLevelStarted();
  PerLevel(level, "_started", ProgressionStatus::Start);
}

void Analytics::LogLevelFailedEventWithIndex(int level) {
  if (!BootstrapExists()) return;
  LogLevelFailed();
  PerLevel(level, "_failed", ProgressionStatus::Fail);
}

void Analytics::LogLevelCompletedWithIndex(int level) {
  if (!BootstrapExists()) return;
  using airside::PlayerPrefs;
  if (level >= 1 && level <= PlayerPrefs::GetInt(kCountedLevelKey, 0)) {
    // Won before, but the game was stopped before the new level was stored: that win is counted already.
    LevelIndependent("level_completed");
    LogAttributionEvent(MirelAttributionEnums::lvl_completed);
    Log::Info("Level " + std::to_string(level) + " was counted as completed before; the counters stay");
  } else {
    // Saved in the same preferences write as the counters themselves.
    if (level >= 1) PlayerPrefs::SetInt(kCountedLevelKey, level);
    // Ends in CallReviewPopUp, whose Save also writes the mark set above. The bootstrap check at
    // the top matters for this, since CallReviewPopUp returns before saving when there is no core.
    LogLevelCompleted();
  }
  PerLevel(level, "_completed", ProgressionStatus::Complete);
}

void Analytics::ReconcileCompletedLevels(int storedLevel) {
  using airside::PlayerPrefs;
  int counted = PlayerPrefs::GetInt(kCountedLevelKey, 0);
  // counted == storedLevel - 1 after every stored win, == storedLevel when the win was counted but the
  // stop came before the level was stored. Beyond that the record went back (reset, --level): count the
  // levels from there again.
  if (counted <= storedLevel) return;
  Log::Info("Stored level " + std::to_string(storedLevel) + " is below the last counted level " +
            std::to_string(counted) + "; completions count again from there");
  // With 12 counted and level 3 stored, the mark becomes 2, so the next win of level 3 counts
  // again. With 5 counted and 5 stored the mark stays, and the replay of level 5 is not counted.
  PlayerPrefs::SetInt(kCountedLevelKey, storedLevel - 1);
  PlayerPrefs::Save();
}

// Counts completions, not level numbers. With a start level of 5 and a loop count of 3, reviews
// are requested at completions 5, 8 and 11: the fifth stores loop 0, the next two store 1 and 2,
// and the eighth reaches 3 and resets it.
void Analytics::CallReviewPopUp() {
  MirelCore* core = MirelCore::instance();
  if (!core) return;
  using airside::PlayerPrefs;
  int total = PlayerPrefs::GetInt(kTotalLevelsCompletedKey, 0) + 1;
  if (total >= core->reviewStartLevel) {
    // The default of -1 makes the loop 0 at the first completion that reaches the start level;
    // earlier ones leave this key alone.
    int loop = PlayerPrefs::GetInt(kLoopLevelsCompletedKey, -1) + 1;
    if (total == core->reviewStartLevel) {
      core->RequestStoreReview();
    } else if (loop == core->reviewLoopCount) {
      core->RequestStoreReview();
      loop = 0;
    }
    PlayerPrefs::SetInt(kLoopLevelsCompletedKey, loop);
  }
  PlayerPrefs::SetInt(kTotalLevelsCompletedKey, total);
  PlayerPrefs::Save();
}

}  // namespace MirelSdk
