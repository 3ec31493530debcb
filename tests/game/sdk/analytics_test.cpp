/*
 * Checks how analytics starts up, how remote values are read and what a level event sends to each
 * service. A scripted service answers the dependency check and the fetch only as the test directs,
 * so each stage of a launch can be held and inspected. Reads use remote values after a successful
 * fetch and the shipped record before it, with the caller's default as the last resort. The level
 * tests add recording progression and attribution services, and follow the stored count of
 * completed levels through replays and resets.
 */
#include "game/sdk/analytics.h"

#include "engine/platform/preferences.h"
#include "game/sdk/local_sdks.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::Analytics;
using MirelSdk::LastFetchStatus;

class AnalyticsTest : public SdkTest {
 protected:
  // Brings the service to ready, optionally with a successful first fetch.
  ScriptedAnalytics& Ready(bool remote) {
    // The scripted service is fetched before initialisation, so that start-up runs against it. The
    // fetch stays open until FinishFetch is called, which is why passing false leaves the remote
    // data not ready.
    ScriptedAnalytics& s = Scripted();
    Analytics::InitializeAnalyticsService();
    EXPECT_TRUE(Analytics::analyticsReady());
    if (remote) s.FinishFetch(LastFetchStatus::Success);
    EXPECT_EQ(Analytics::isRemoteDataReady(), remote);
    return s;
  }
};

TEST_F(AnalyticsTest, StartsInOrderAndLogsTheFetch) {
  ScriptedAnalytics& s = Ready(false);
  EXPECT_TRUE(s.collection);
  ASSERT_FALSE(s.defaults.empty());  // the shipped record reached the service
  // The first position must not be negative and the others must rise from it, so one condition
  // proves both that all four lines exist and that they come in order.
  int setting = log.IndexOf("Setting Defaults..."), send = log.IndexOf("Send Defaults...");
  int finished = log.IndexOf("Finished Defaults..."), fetching = log.IndexOf("Fetching data...");
  EXPECT_TRUE(setting >= 0 && setting < send && send < finished && finished < fetching);
  s.FinishFetch(LastFetchStatus::Success);
  EXPECT_TRUE(log.Contains("Remote Data Loaded and Ready (last fetch time 2024-01-01T00:00:00Z). "));
  // The fetched values are activated once, after the fetch has succeeded.
  EXPECT_EQ(s.activations, 1);
}

TEST_F(AnalyticsTest, FailedOrPendingFetchKeepsShippedDefaultsForTheLaunch) {
  for (auto status : {LastFetchStatus::Failure, LastFetchStatus::Pending}) {
    // Each status gets its own engine, log capture and data directory setting, so the second pass
    // is a launch of its own and does not inherit the first one's outcome.
    Engine fresh;
    fresh.log.stderrEnabled = false;
    LogCapture capture;
    Settings::Set("data.dir", dataDir);
    ScriptedAnalytics& s = Scripted();
    Analytics::InitializeAnalyticsService();
    s.FinishFetch(status);
    EXPECT_FALSE(Analytics::isRemoteDataReady());
    EXPECT_TRUE(capture.Contains(status == LastFetchStatus::Failure ? "Remote Data failed."
                                                                    : "Remote Data Latest fetch still pending"));
  }
}

TEST_F(AnalyticsTest, UnavailableDependenciesLeaveAnalyticsOff) {
  ScriptedAnalytics& s = Scripted();
  // Must be set before initialisation, which is when the dependency check is answered.
  s.dependencies = MirelSdk::DependencyStatus::UnavailablePermission;
  Analytics::InitializeAnalyticsService();
  EXPECT_FALSE(Analytics::analyticsReady());
  EXPECT_TRUE(log.Contains("UnavailablePermission"));
  // With the check failed, start-up ends before a fetch is requested.
  EXPECT_FALSE(s.pendingFetch);
}

// Shipped record: "ads_interval" = "25", "pin_move_duration" = "1.5", "subgame_sequence" = "".
TEST_F(AnalyticsTest, TypedReadsFallBackInTwoLevels) {
  struct Case {
    const char* name;
    bool remoteReady;
    std::map<std::string, std::string> remote;
    int64_t wantInt;
    double wantFloat;
    const char* wantLog;
  };
  // After a good fetch an empty remote value gives the caller's 99 and 9.5, not the shipped 25 and
  // 1.5. Before the fetch the remote "7" is ignored and the shipped record answers.
  const Case cases[] = {
      {"remote value", true, {{"ads_interval", "7"}, {"pin_move_duration", "0.25"}}, 7, 0.25, "ads_interval -> 7"},
      {"empty remote value gives the caller's default", true, {{"ads_interval", ""}, {"pin_move_duration", ""}}, 99,
       9.5, "ads_interval -> "},
      {"shipped default before the fetch", false, {{"ads_interval", "7"}}, 25, 1.5, "ads_interval -> 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;
    fresh.log.stderrEnabled = false;
    LogCapture capture;
    Settings::Set("data.dir", dataDir);
    ScriptedAnalytics& s = Scripted();
    // Filled in before initialisation, so the values are already there in the case without a
    // fetch, and the test shows that they are not used.
    s.values = c.remote;
    Analytics::InitializeAnalyticsService();
    if (c.remoteReady) s.FinishFetch(LastFetchStatus::Success);
    EXPECT_EQ(Analytics::GetRemoteIntValue("ads_interval", 99), c.wantInt);
    EXPECT_DOUBLE_EQ(Analytics::GetRemoteFloatValue("pin_move_duration", 9.5), c.wantFloat);
    EXPECT_TRUE(capture.Contains(c.wantLog));
  }
}

TEST_F(AnalyticsTest, MissingKeyGivesCallerDefaultAndSaysSo) {
  // Nothing has been initialised here, so both reads go to the shipped record. Neither finds its
  // key, and each logs the missing default once.
  EXPECT_EQ(Analytics::GetRemoteIntValue("no_such_key", 25), 25);
  EXPECT_EQ(Analytics::GetRemoteStringValue("no_such_key", "error"), "error");
  EXPECT_EQ(log.Count("No Defaults available."), 2);
  // Before any fetch, a key the shipped record holds empty is returned as it stands.
  EXPECT_EQ(Analytics::GetRemoteStringValue("subgame_sequence", "error"), "");
}

TEST_F(AnalyticsTest, RemoteIntegersAreTruncatedTo32BitsAndGarbageIsRefused) {
  ScriptedAnalytics& s = Ready(true);
  // 4294967297 is 2 to the power of 32 plus 1, so its low 32 bits leave 1. A text that isn't a
  // number gives the caller's default, for whole and for fractional reads alike.
  s.values = {{"big", "4294967297"}, {"text", "abc"}, {"neg", "-3"}};
  EXPECT_EQ(Analytics::GetRemoteIntValue("big", 0), 1);
  EXPECT_EQ(Analytics::GetRemoteIntValue("neg", 0), -3);
  EXPECT_EQ(Analytics::GetRemoteIntValue("text", 5), 5);
  EXPECT_DOUBLE_EQ(Analytics::GetRemoteFloatValue("text", 2.5), 2.5);
}

class LevelEventsTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    MakeCore(false);
    // The services own these two objects from the Set calls on. The plain pointers stay valid only
    // as long as no test installs replacements.
    progression = new MirelSdk::LocalProgressionSdk();
    MirelSdk::SdkServices::Current().SetProgression(std::unique_ptr<MirelSdk::IProgressionSdk>(progression));
    attribution = new MirelSdk::LocalAttributionSdk();
    MirelSdk::SdkServices::Current().SetAttribution(std::unique_ptr<MirelSdk::IAttributionSdk>(attribution));
  }
  MirelSdk::LocalProgressionSdk* progression = nullptr;
  MirelSdk::LocalAttributionSdk* attribution = nullptr;
};

TEST_F(LevelEventsTest, PerLevelNamesUseTwoDigitsUpTo99) {
  ScriptedAnalytics& s = Ready(false);
  Analytics::LogLevelStartWithIndex(7);
  Analytics::LogLevelCompletedWithIndex(42);
  Analytics::LogLevelCompletedWithIndex(100);
  Analytics::LogLevelFailedEventWithIndex(3);
  // The general event comes first, then the one naming the level. Level 100 has no two-digit name,
  // so it sends only the general event and is absent from the progression list too.
  EXPECT_EQ(s.events, (std::vector<std::string>{"level_started", "level_07_started", "level_completed",
                                                 "level_42_completed", "level_completed", "level_failed",
                                                 "level_03_failed"}));
  EXPECT_EQ(progression->events,
            (std::vector<std::string>{"Start:level_07", "Complete:level_42", "Fail:level_03"}));
  // "lvl_completed" goes to attribution with its configured token on every completion, 100 included.
  MirelSdk::MirelCore* core = MirelSdk::MirelCore::instance();
  ASSERT_EQ(attribution->tracked.size(), 2u);
  EXPECT_EQ(attribution->tracked[0], core->config_data.TokenFor("lvl_completed"));
  // An unknown name also yields an empty token, so without this check the comparison above could
  // pass on two empty texts.
  EXPECT_FALSE(attribution->tracked[0].empty());
}

TEST_F(LevelEventsTest, EventsBeforeReadinessAreDroppedNotQueued) {
  ScriptedAnalytics& s = Scripted();
  // Holds the dependency check open, so that the events below are logged during start-up. The test
  // answers it by hand afterwards, and the events list must still be empty.
  s.answerDependencies = false;
  Analytics::InitializeAnalyticsService();
  Analytics::LogLevelStartWithIndex(7);
  Analytics::LogAnalyticsEvent("skip_lvl");
  s.pendingCheck(MirelSdk::DependencyStatus::Available);
  EXPECT_TRUE(Analytics::analyticsReady());
  EXPECT_TRUE(s.events.empty());
  EXPECT_TRUE(log.Contains("Analytics not ready, message dropped: level_07_started"));
  EXPECT_FALSE(log.Contains("dropped: level_started"));  // the level-independent event is not even tried
}

TEST_F(LevelEventsTest, UnknownAttributionNameIsTrackedWithEmptyToken) {
  Analytics::LogAttributionEvent("not_configured");
  Analytics::LogAttributionEvent(MirelSdk::MirelAttributionEnums::rw_keys);
  ASSERT_EQ(attribution->tracked.size(), 2u);
  // A name without a configured token is still tracked, with an empty token, and does not stop the
  // next event.
  EXPECT_EQ(attribution->tracked[0], "");
  EXPECT_EQ(attribution->tracked[1], MirelSdk::MirelCore::instance()->config_data.TokenFor("rw_keys"));
}

TEST_F(LevelEventsTest, TrackedAndProgressionRecordsKeepOnlyTheLatest) {
  const size_t extra = 3;
  // Three more than the limit are added, so token0 to token2 fall out and token3 becomes the
  // oldest one kept. The newest is number kMaxTracked + 2.
  for (size_t i = 0; i < MirelSdk::LocalAttributionSdk::kMaxTracked + extra; ++i)
    attribution->TrackEvent("token" + std::to_string(i));
  ASSERT_EQ(attribution->tracked.size(), MirelSdk::LocalAttributionSdk::kMaxTracked);
  EXPECT_EQ(attribution->tracked.front(), "token" + std::to_string(extra));
  EXPECT_EQ(attribution->tracked.back(), "token" + std::to_string(MirelSdk::LocalAttributionSdk::kMaxTracked + extra - 1));

  for (size_t i = 0; i < MirelSdk::LocalProgressionSdk::kMaxEvents + extra; ++i)
    progression->AddProgressionEvent(MirelSdk::ProgressionStatus::Start, "level_" + std::to_string(i));
  ASSERT_EQ(progression->events.size(), MirelSdk::LocalProgressionSdk::kMaxEvents);
  EXPECT_EQ(progression->events.front(), "Start:level_" + std::to_string(extra));
  EXPECT_EQ(progression->events.back(), "Start:level_" + std::to_string(MirelSdk::LocalProgressionSdk::kMaxEvents + extra - 1));
}

TEST_F(LevelEventsTest, ReviewIsRequestedAtStartLevelThenEveryLoop) {
  MirelSdk::MirelCore* core = MirelSdk::MirelCore::instance();
  core->reviewStartLevel = 3;
  core->reviewLoopCount = 5;
  std::vector<int> askedAt;
  for (int level = 1; level <= 14; ++level) {
    // The counter is compared before and after each completion, which ties every request to the
    // level that caused it.
    int before = core->reviewsRequested;
    Analytics::LogLevelCompletedWithIndex(level);
    if (core->reviewsRequested > before) askedAt.push_back(level);
  }
  // The first request comes at level 3 and then one every 5 levels: 3, 8, 13. The next would be
  // 18, beyond the loop.
  EXPECT_EQ(askedAt, (std::vector<int>{3, 8, 13}));
  EXPECT_EQ(PlayerPrefs::GetInt(Analytics::kTotalLevelsCompletedKey, 0), 14);
  // Launching takes place on later frames, so the engine is stepped before the launches are
  // counted.
  engine.StepFrames(3);
  auto& review = static_cast<MirelSdk::LocalReviewService&>(MirelSdk::SdkServices::Current().review());
  EXPECT_EQ(review.launches, 3);
}

// A stop between counting a win and storing the next level replays that level: its second win does not
// move the completed-levels counter again. A record moved back (reset, --level) counts from there.
TEST_F(LevelEventsTest, AWinReplayedAfterAStopIsCountedOnce) {
  using MirelSdk::Analytics;
  auto total = [] { return PlayerPrefs::GetInt(Analytics::kTotalLevelsCompletedKey, 0); };
  Analytics::LogLevelCompletedWithIndex(4);
  Analytics::LogLevelCompletedWithIndex(5);
  EXPECT_EQ(total(), 2);
  // The stored level equals the last counted one, which marks the coming win as a replay. The
  // total stays at 2, and level 6 then counts as usual.
  Analytics::ReconcileCompletedLevels(5);  // the stop came before level 6 was stored
  Analytics::LogLevelCompletedWithIndex(5);
  EXPECT_EQ(total(), 2);
  EXPECT_TRUE(log.Contains("Level 5 was counted as completed before; the counters stay"));
  Analytics::LogLevelCompletedWithIndex(6);
  EXPECT_EQ(total(), 3);

  // Level 2 lies below the last counted level 6, so counting starts again from there. The total
  // itself is not lowered: winning level 2 raises it from 3 to 4.
  Analytics::ReconcileCompletedLevels(2);  // progress reset to level 2
  EXPECT_TRUE(log.Contains("Stored level 2 is below the last counted level 6"));
  Analytics::LogLevelCompletedWithIndex(2);
  EXPECT_EQ(total(), 4);
}

TEST(AnalyticsWithoutBootstrap, LevelEventsAreSkipped) {
  // Only an engine exists here, without the core object that the fixture would create. Both calls
  // must return quietly, without even the "message dropped" line seen during start-up.
  Engine engine;
  engine.log.stderrEnabled = false;
  LogCapture log;
  Analytics::LogLevelCompletedWithIndex(5);
  Analytics::LogAnalyticsEvent("x");
  EXPECT_FALSE(log.Contains("level_05"));
  EXPECT_FALSE(log.Contains("message"));
}

}  // namespace
}  // namespace airside::test
