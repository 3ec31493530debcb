/*
 * Checks the records sent as events and the tracker that posts them. The record tests compare
 * complete JSON text, while the tracker tests read the posted bodies back from a local server,
 * with revenue on a path of its own. A launch makes the core, calls Initialize() and steps until
 * the tracker has decided between online and offline. That decision governs the rest: events
 * logged before it are dropped, and offline ones start no request.
 */
#include "game/sdk/event_tracker.h"

#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"
#include "game/sdk/tracker_records.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::EventTracker;
namespace dto = MirelSdk::DataTransferObjects;

// Compares the text itself, as parsed objects would be equal whatever the order of their members.
TEST(TrackerRecords, MembersKeepTheirOrderAndNames) {
  // Values are given by position, so a change in the order of the members moves them under other
  // names.
  dto::AWSEventDto e{"1.0", "com.airside.game", "2024-05-06 03:04:05", "AppStart", "v", "idfa", "AndroidNoIDFV",
                     "Android", "NL"};
  EXPECT_EQ(e.ToJson(),
            R"({"AppVersion":"1.0","BundleId":"com.airside.game","EventTime":"2024-05-06 03:04:05",)"
            R"("GameEventName":"AppStart","GameEventValue":"v","TrackerUserIDFA":"idfa",)"
            R"("TrackerUserIDFV":"AndroidNoIDFV","TrackerUserPlatform":"Android","Location":"NL"})");
  dto::AWSRevenueEventDto r{"1.0", "b", "t", "Net", "rewarded", "0.5", "a", "v", "Android", "ZZ"};
  EXPECT_EQ(r.ToJson(),
            R"({"AppVersion":"1.0","BundleId":"b","EventTime":"t","NetworkName":"Net","Placement":"rewarded",)"
            R"("Revenue":"0.5","TrackerUserIDFA":"a","TrackerUserIDFV":"v","TrackerUserPlatform":"Android",)"
            R"("Location":"ZZ"})");
  EXPECT_EQ(dto::GameEventBundleDto{}.ToJson(), "{}");
}

// Names and values come from outside (event names, visit ids, a country answer): every kind of awkward text
// is written exactly as the JSON library writes it, broken UTF-8 included.
TEST(TrackerRecords, AwkwardTextIsEscapedLikeTheJsonLibrary) {
  // Broken bytes are written as escapes, so they do not depend on the encoding of the source. The
  // zero byte is added as a counted string, because a plain literal would be cut off there when
  // converted.
  const std::pair<const char*, std::string> cases[] = {
      {"plain", "level_07_started"},
      {"quotes and backslashes", "say \"hi\" \\ bye"},
      {"control characters", std::string("a\nb\tc\rd\be\ff\x01g\x1fh\x7f") + std::string(1, '\0') + "z"},
      {"accents and wide characters", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9b\xab"},
      {"a stray byte", "bad \xff byte"},
      {"a cut sequence", "cut \xe2\x82"},
      {"an overlong form", "over \xc0\xaf long"},
      {"a surrogate", "half \xed\xa0\x80 pair"},
      {"empty", ""},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    dto::AWSEventDto e{"1.0", "com.airside.game", "t", text, text, "idfa", "v", "Android", "NL"};
    // The ordered type keeps members as inserted; the plain one sorts them by name and would put
    // "Location" before the "Tracker" members.
    nlohmann::ordered_json j;
    for (auto [k, v] : {std::pair<const char*, std::string>{"AppVersion", "1.0"}, {"BundleId", "com.airside.game"},
                        {"EventTime", "t"}, {"GameEventName", text}, {"GameEventValue", text},
                        {"TrackerUserIDFA", "idfa"}, {"TrackerUserIDFV", "v"}, {"TrackerUserPlatform", "Android"},
                        {"Location", "NL"}})
      j[k] = v;
    // The arguments ask for one compact line, leave wide characters unescaped and put the
    // replacement character in place of broken UTF-8, where the default would throw.
    EXPECT_EQ(e.ToJson(), j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
}

TEST(TrackerRecords, EventTimeUsesTheTwentyFourHourClockInUtc) {
  struct Case {
    int hour, minute, second;
    const char* want;
  };
  // Half past midnight and half past noon would both read 12:30 on a twelve-hour clock, and 20:17
  // would read 08:17.
  const Case cases[] = {{0, 30, 0, "2024-05-06 00:30:00"},
                        {12, 30, 0, "2024-05-06 12:30:00"},
                        {20, 17, 0, "2024-05-06 20:17:00"},
                        {15, 4, 5, "2024-05-06 15:04:05"},
                        {9, 59, 59, "2024-05-06 09:59:59"},
                        {23, 59, 59, "2024-05-06 23:59:59"}};
  for (const Case& c : cases) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 4 is May.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 6;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    // timegm reads the fields as UTC, so the expected text is the same in whatever time zone the
    // test runs.
    auto tp = std::chrono::system_clock::from_time_t(timegm(&t));
    EXPECT_EQ(dto::FormatEventTime(tp), c.want);
  }
}

TEST(TrackerRecords, VisitIdsAreLowerCaseHyphenatedGuids) {
  Engine engine;
  std::string a = MirelSdk::NewGuid(), b = MirelSdk::NewGuid();
  EXPECT_NE(a, b);
  ASSERT_EQ(a.size(), 36u);
  for (size_t i = 0; i < a.size(); ++i) {
    // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23 and give 36
    // characters.
    if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(a[i], '-');
    else EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::isupper(static_cast<unsigned char>(a[i])));
  }
}

class EventTrackerTest : public SdkTest {
 protected:
  // Runs a launch up to the tracker's decision. The address must be set before this call; the wait
  // is bounded and its result is not checked here, so each test looks at the mode or the posts
  // itself.
  void StartTracker() {
    MakeCore();
    EventTracker::Initialize();
    engine.StepUntil([] { return EventTracker::ConfigApplied(); }, 1200);
  }
  // Holds the posts to exactly "/prod", in the order the server lists them; revenue goes to a
  // longer path and is not among them. A body that is not JSON throws and fails the test.
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    for (auto& r : server.OnPath("/prod")) out.push_back(nlohmann::json::parse(r.body));
    return out;
  }
  LocalServer server;
};

TEST_F(EventTrackerTest, OnlineLaunchPostsAppStartFirstThenEvents) {
  Settings::Set("tracker.url", server.url());
  StartTracker();
  EXPECT_FALSE(EventTracker::offlineMode());
  EXPECT_TRUE(log.Contains("[EventTracker] Online mode."));
  EXPECT_EQ(Files::ReadAll(dataDir + "/EventCollection.txt").value_or(""), "{}");

  EventTracker::LogEvent("level_started", "");
  EventTracker::LogEvent("", "ignored");
  EventTracker::LogRevenueEvent("Net", "interstitial", "0.001200000000000");
  EventTracker::LogRevenueEvent("", "interstitial", "1");  // no network name: not sent
  // Three requests are due: AppStart, level_started and one revenue event. The extra frames after
  // the wait give an unwanted fourth the chance to arrive.
  engine.StepUntil([&] { return server.Take().size() >= 3; }, 600);
  engine.StepFrames(5);

  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["GameEventName"], "AppStart");
  // AppStart carries the id of the visit as its value.
  EXPECT_EQ(events[0]["GameEventValue"], EventTracker::sessionId());
  EXPECT_EQ(events[0]["Location"], "ZZ");  // no country looked up in this test
  EXPECT_EQ(events[0]["TrackerUserIDFV"], "AndroidNoIDFV");
  EXPECT_EQ(events[1]["GameEventName"], "level_started");
  EXPECT_EQ(server.Take()[0].contentType, "application/json");
  auto revenue = server.OnPath("/prod/RDSPostRevenue");
  ASSERT_EQ(revenue.size(), 1u);
  // The amount travels as text, so its trailing zeros are kept as given.
  EXPECT_EQ(nlohmann::json::parse(revenue[0].body)["Revenue"], "0.001200000000000");
}

TEST_F(EventTrackerTest, UnreachableServiceMeansOfflineForTheWholeLaunch) {
  Settings::Set("tracker.url", server.url());
  // Stopped only after its address was taken: the address is well formed, but nobody answers it.
  server.Stop();
  StartTracker();
  EXPECT_TRUE(EventTracker::offlineMode());
  EXPECT_TRUE(log.Contains("[EventTracker] Offline mode."));
  int started = EventTracker::S().requestsStarted;
  EXPECT_EQ(started, 1);  // only AppStart was tried
  EventTracker::LogEvent("level_started", "");
  engine.StepFrames(10);
  // The same count after ten more frames shows that a later event does not try the service again.
  EXPECT_EQ(EventTracker::S().requestsStarted, started);
}

TEST_F(EventTrackerTest, NoNetworkOrNoAddressDecidesOfflineAtOnce) {
  for (const char* setting : {"offline", "none"}) {
    SCOPED_TRACE(setting);
    // A new Engine for each setting, since the decision holds for a whole launch.
    Engine fresh;
    fresh.log.stderrEnabled = false;
    LogCapture capture;
    Settings::Set("data.dir", dataDir);
    // The "offline" case also gets a working address, so only the flag can explain its result; the
    // other case sets no address at all.
    if (std::string(setting) == "offline") {
      Settings::Set("offline", "1");
      Settings::Set("tracker.url", server.url());
    }
    MakeCore();
    EventTracker::Initialize();
    // Decided before any frame is stepped, so no request had to be answered first.
    EXPECT_TRUE(EventTracker::ConfigApplied());
    EXPECT_TRUE(EventTracker::offlineMode());
    EXPECT_TRUE(capture.Contains("[EventTracker] Offline mode."));
    EventTracker::LogEvent("level_started", "");
    fresh.StepFrames(5);
  }
  // Not even AppStart was posted in either case.
  EXPECT_TRUE(server.Take().empty());
}

TEST_F(EventTrackerTest, BackgroundTripGivesOnePausedAndOneResumed) {
  Settings::Set("tracker.url", server.url());
  StartTracker();
  EventTracker* tracker = EventTracker::instance();
  std::string first = EventTracker::sessionId();
  // Leaving and returning each bring both callbacks, in opposite order, and each pair must count
  // once.
  tracker->OnApplicationFocus(false);
  tracker->OnApplicationPause(true);
  // In the background there is no current visit; the return starts one with a new id.
  EXPECT_TRUE(EventTracker::sessionId().empty());
  tracker->OnApplicationPause(false);
  tracker->OnApplicationFocus(true);
  std::string second = EventTracker::sessionId();
  EXPECT_NE(second, first);
  engine.StepUntil([&] { return Events().size() >= 3; }, 600);
  engine.StepFrames(5);
  // Posts complete in any order; each visit event comes once with its own id.
  std::map<std::string, std::vector<std::string>> byName;
  for (auto& e : Events()) byName[e["GameEventName"]].push_back(e["GameEventValue"]);
  EXPECT_EQ(byName["Session Paused"], std::vector<std::string>{first});
  EXPECT_EQ(byName["Session Resumed"], std::vector<std::string>{second});
  // The third name is AppStart, so nothing else was posted.
  EXPECT_EQ(byName.size(), 3u);
}

TEST_F(EventTrackerTest, EventsBeforeTheDecisionAreDropped) {
  Settings::Set("tracker.url", server.url());
  MakeCore();
  EventTracker::LogEvent("too_early", "");
  EventTracker::Initialize();
  // Initialize() has run, but AppStart is still unanswered. Neither this event nor the earlier one
  // is kept for later, so AppStart is the only post.
  EventTracker::LogEvent("still_early", "");
  engine.StepUntil([] { return EventTracker::ConfigApplied(); }, 1200);
  engine.StepFrames(5);
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["GameEventName"], "AppStart");
}

}  // namespace
}  // namespace airside::test
