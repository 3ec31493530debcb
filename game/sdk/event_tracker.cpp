/*
 * Posts game events and revenue records as JSON to a configured tracker, and settles once per
 * launch whether to send at all. Initialize opens a session and either goes offline at once or
 * starts Init, whose first post decides the mode by its answer. Until that decision LogEvent and
 * LogRevenueEvent drop what they are given. The state lives in an engine system, so the static
 * methods share it, while a live component is needed to run Init and to let requests out. Focus
 * and pause changes close and open sessions.
 */
#include "game/sdk/event_tracker.h"

#include <cstdio>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/device_info.h"
#include "engine/platform/file_system.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/paths.h"
#include "game/sdk/mirel_core.h"

namespace MirelSdk {

using airside::Log;
namespace dto = DataTransferObjects;

namespace {

// The tracker's state plus the live component, one per engine.
struct TrackerSystem : airside::EngineSystem {
  EventTrackerState state;
  airside::Ref<EventTracker> instance;
  // Visit ids come from their own generator, so the game's seeded random draws stay the same whether the
  // tracker runs or not.
  std::mt19937_64 guidSource{airside::WallClock::Entropy()};
  // Fixed for the life of the process: read once, not copied into every record.
  std::string appVersion = airside::DeviceInfo::Version();
  std::string bundleId = airside::DeviceInfo::ApplicationIdentifier();
};

TrackerSystem& Sys() { return airside::Engine::Current().System<TrackerSystem>(); }

std::string Location() { return MirelCore::GetCountryCode(); }

// "tracker.url" followed by the path, built in one go; "" when the tracker is not configured.
std::string Endpoint(std::string_view path) {
  const auto& settings = airside::Engine::Current().settings;
  auto it = settings.find("tracker.url");
  // A missing setting and an empty one both give "", which Initialize takes as a reason to stay
  // offline.
  if (it == settings.end() || it->second.empty()) return "";
  std::string url;
  url.reserve(it->second.size() + path.size());
  url += it->second;
  url += path;
  return url;
}

// The answer to any post: the first one decides whether this launch is online.
void OnPostAnswered(const airside::HttpResponse& r) {
  // ConfigApplied means the mode has been decided. Once it is set, further answers change nothing:
  // a failure after a good first answer is logged, and the launch stays online.
  EventTrackerState& s = EventTracker::S();
  if (!r.ok()) {
    EventTracker::ConsoleLog(r.error);
    if (!s.ConfigApplied) {
      s.offlineMode = true;
      s.ConfigApplied = true;
      EventTracker::ConsoleLog("Offline mode.");
    }
  } else if (!s.ConfigApplied) {
    s.offlineMode = false;
    s.ConfigApplied = true;
    EventTracker::ConsoleLog("Online mode.");
  }
}

}  // namespace

std::string NewGuid() {
  auto& gen = Sys().guidSource;
  // Two draws give 128 random bits, of which the next two lines fix six. The third group of the
  // text therefore starts with 4, and the fourth with 8, 9, a or b.
  uint64_t a = gen(), b = gen();
  a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 1
  char buf[40];
  // Prints groups of 8, 4, 4, 4 and 12 digits: 36 characters with the dashes, plus the terminator,
  // within the 40 of the buffer.
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", unsigned(a >> 32), unsigned((a >> 16) & 0xffff),
                unsigned(a & 0xffff), unsigned(b >> 48), (unsigned long long)(b & 0xffffffffffffULL));
  return buf;
}

void EventTracker::Awake() {
  if (!Sys().instance) Sys().instance = this;  // the first one wins; a duplicate bootstrap goes away
}

EventTracker* EventTracker::instance() { return Sys().instance.Get(); }
EventTrackerState& EventTracker::S() { return Sys().state; }

std::string EventTracker::EVENT_URL() { return Endpoint(kEventPath); }
std::string EventTracker::REVENUE_URL() { return Endpoint(kRevenuePath); }

bool EventTracker::ConfigApplied() { return S().ConfigApplied; }
bool EventTracker::offlineMode() { return S().offlineMode; }
const std::string& EventTracker::sessionId() { return S().sessionId; }

void EventTracker::ConsoleLog(std::string_view message, std::string_view detail) {
  static std::string line;  // kept: a line per event costs no allocation once it has grown
  line.assign("[EventTracker] ");
  line += message;
  line += detail;
  Log::Info(line);
}

void EventTracker::Initialize() {
  EventTrackerState& s = S();
  ConsoleLog("Initializing...");
  s.sessionId = NewGuid();
  s.trackerPath = airside::Paths::PersistentDataPath();
  // Needs trackerPath from the line above. It runs before the network check, so the file is
  // written in offline launches too.
  FilesSetup();
  // No network, or no collection service configured: nothing would ever arrive.
  if (!airside::Network::IsReachable() || EVENT_URL().empty()) {
    s.offlineMode = true;
    // Offline is a decision as well, so the flag is set here; the senders test offlineMode
    // separately.
    s.ConfigApplied = true;
    ConsoleLog("Offline mode.");
    return;
  }
  // Init is a routine and needs a component to run on.
  EventTracker* self = instance();
  if (!self) {
    Log::Warning("[EventTracker] no tracker component exists; staying offline");
    s.offlineMode = true;
    s.ConfigApplied = true;
    ConsoleLog("Offline mode.");
    return;
  }
  self->StartCoroutine(self->Init());
}

void EventTracker::FilesSetup() {
  std::string path = S().trackerPath + "/" + kEventCollectionFile;
  // Replaces the file with an empty bundle at each Initialize. A failed write is only logged, and
  // start-up goes on.
  if (airside::Files::WriteAtomic(path, dto::GameEventBundleDto{}.ToJson()) != airside::WriteStatus::Ok)
    ConsoleLog("Could not write " + path);
}

void EventTracker::SetUserParams() {
  ConsoleLog("Setting Android User!");
  EventTrackerState& s = S();
  // Clears the whole user first, so no field from an earlier call survives.
  s.trackerUser = {};
  s.trackerUser.IDFA = airside::DeviceInfo::DeviceUniqueIdentifier();
  s.trackerUser.IDFV = "AndroidNoIDFV";
  s.trackerUser.Platform = "Android";
  // Releases the wait in Init, which has nothing left to wait for because this method sets the
  // flag before returning.
  s.trackerUserConfirmed = true;
}

airside::Routine EventTracker::Init() {
  SetUserParams();
  co_await airside::WaitUntil{[] { return S().trackerUserConfirmed; }};
  // Calls SendEvent directly because LogEvent would drop the event while ConfigApplied is still
  // false. The answer to this post is what normally sets that flag.
  SendEvent("AppStart", S().sessionId);
  // Has an effect here only if the application is already paused, since a session id already
  // exists.
  PauseEvent();
  co_await airside::WaitUntil{[] { return S().ConfigApplied; }};
}

void EventTracker::LogEvent(const std::string& key, const std::string& value) {
  const EventTrackerState& s = S();
  // An event logged before the mode is decided is dropped, not queued for later.
  if (s.ConfigApplied && !key.empty() && !s.offlineMode) SendEvent(key, value);
}

// Without a value of its own, the event carries the current session id.
void EventTracker::LogEvent(const std::string& key) { LogEvent(key, S().sessionId); }

void EventTracker::LogRevenueEvent(const std::string& network, const std::string& placement,
                                   const std::string& revenue) {
  const EventTrackerState& s = S();
  if (s.ConfigApplied && !network.empty() && !placement.empty() && !revenue.empty() && !s.offlineMode)
    SendRevenue(network, placement, revenue);
}

void EventTracker::SendEvent(const std::string& name, const std::string& value) {
  ConsoleLog("Event: ", name);
  TrackerSystem& sys = Sys();
  const EventTrackerState& s = sys.state;
  // Storage for the formatted time, declared here so that it lasts until AppendJson has run.
  dto::EventTimeText time;
  const std::string location = Location();
  std::string body;
  dto::AWSEventView{sys.appVersion, sys.bundleId, dto::FormatEventTime(airside::WallClock::Now(), time),
                    name, value, s.trackerUser.IDFA, s.trackerUser.IDFV, s.trackerUser.Platform, location}
      .AppendJson(body);
  SendRequest(EVENT_URL(), std::move(body));
}

void EventTracker::SendRevenue(const std::string& network, const std::string& placement, const std::string& revenue) {
  ConsoleLog("RevenueEvent: ", network);
  const EventTrackerState& s = S();
  dto::AWSRevenueEventDto e;
  e.AppVersion = airside::DeviceInfo::Version();
  e.BundleId = airside::DeviceInfo::ApplicationIdentifier();
  e.EventTime = dto::FormatEventTime(airside::WallClock::Now());
  e.NetworkName = network;
  e.Placement = placement;
  e.Revenue = revenue;
  e.TrackerUserIDFA = s.trackerUser.IDFA;
  e.TrackerUserIDFV = s.trackerUser.IDFV;
  e.TrackerUserPlatform = s.trackerUser.Platform;
  e.Location = Location();
  SendRequest(REVENUE_URL(), e.ToJson());
}

void EventTracker::SendRequest(std::string url, std::string body) {
  // The sending itself does not use the component; its presence is the condition for any request
  // to go out.
  if (!instance()) {
    ConsoleLog("No tracker component; event dropped");
    return;
  }
  airside::HttpRequest req;
  req.method = "POST";
  req.url = std::move(url);
  req.body = std::move(body);
  req.headers = {{"Content-Type", "application/json"}};
  req.connectTimeoutSeconds = 5;
  req.timeoutSeconds = 10;
  // 64 shifted left by 10 is 65536 bytes.
  req.maxResponseBytes = 64u << 10;
  // Counts requests handed to the client, whatever their outcome.
  ++S().requestsStarted;
  // The answer is handled by a plain function: no routine, no shared result, nothing captured to allocate.
  airside::HttpClient::Current().Send(std::move(req), &OnPostAnswered);
}

// An empty sessionId means no session is open, so a repeated call in the same state does nothing.
// If losing focus and pausing both arrive, the first one ends the session and the second finds the
// id already gone.
void EventTracker::PauseEvent() {
  EventTrackerState& s = S();
  if (s.isPaused && !s.sessionId.empty()) {
    LogEvent("Session Paused", s.sessionId);
    // Must follow LogEvent, which reads this very string by reference. The id is cleared even when
    // the event was dropped, so a resume opens a new session in offline launches too.
    s.sessionId.clear();
  } else if (!s.isPaused && s.sessionId.empty()) {
    s.sessionId = NewGuid();
    LogEvent("Session Resumed", s.sessionId);
  }
}

void EventTracker::OnApplicationFocus(bool hasFocus) {
  // Focus and pause write the same flag, so the latest callback decides; gaining focus counts as
  // not paused.
  S().isPaused = !hasFocus;
  PauseEvent();
}

void EventTracker::OnApplicationPause(bool paused) {
  S().isPaused = paused;
  PauseEvent();
}

}  // namespace MirelSdk
