#include "game/sdk/mirel_core.h"

#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "game/content/startup_scene.h"
#include "game/sdk/analytics.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/local_mediation_sdk.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::Advertisements;
using MirelSdk::MirelCore;

// The real start-up scene, with an empty stand-in for the game scene.
class StartupTest : public SdkTest {
 protected:
  void Launch() {
    SceneManager::Register(0, "Startup", [](Scene& s) { game::BuildStartupScene(s); });
    SceneManager::Register(1, "Game", [](Scene&) { GameObject::Create("GameSceneMarker"); });
    SceneManager::LoadScene(0);
  }
  bool InGameScene() { return SceneManager::GetActiveScene().buildIndex() == 1; }
  // Steps the current engine until the game scene is active, for at most the given wall-clock seconds
  // (the service bounds are wall-clock).
  bool RunToGame(double wallSeconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!InGameScene() && std::chrono::steady_clock::now() < until) Engine::Current().Step(1.0f / 60.0f);
    return InGameScene();
  }
};

TEST_F(StartupTest, NotApplicableConsentGoesStraightToTheGameScene) {
  Settings::Set("ads.consent", "not_applies");
  Launch();
  ASSERT_TRUE(RunToGame());
  MirelCore* core = MirelCore::instance();
  ASSERT_NE(core, nullptr);  // survived the scene change
  EXPECT_FALSE(core->gdpr_panel->isOpen());
  EXPECT_TRUE(Advertisements::S().skipGdpr);
  EXPECT_EQ(PlayerPrefs::GetInt(Advertisements::GDPR_CONSENT, 0), 1);
  EXPECT_TRUE(log.Contains("[EventTracker] Offline mode."));  // no tracker address configured
  EXPECT_TRUE(log.Contains("SHOW BANNER"));
  EXPECT_EQ(MirelCore::GetCountryCode(), "ZZ");
}

TEST_F(StartupTest, StoredConsentNeedsNoAnswer) {
  Settings::Set("ads.consent", "applies");
  PlayerPrefs::SetInt(Advertisements::GDPR_CONSENT, 1);
  Launch();
  ASSERT_TRUE(RunToGame());
  EXPECT_FALSE(MirelCore::instance()->gdpr_panel->isOpen());
  EXPECT_GT(MirelSdk::SdkServices::Current().localMediation()->interstitialLoads, 0);
}

TEST_F(StartupTest, ApplicableConsentWaitsForThePanel) {
  Settings::Set("ads.consent", "applies");
  Launch();
  engine.StepSeconds(10);  // the player has not answered yet
  EXPECT_FALSE(InGameScene());
  MirelCore* core = MirelCore::instance();
  MirelSdk::GDPRPanel* panel = core->gdpr_panel.Get();
  ASSERT_TRUE(panel->isOpen());
  EXPECT_FALSE(panel->confirmButton->interactable);
  panel->ConsentButtonPressed();
  EXPECT_TRUE(panel->consented);
  EXPECT_TRUE(panel->consentCheck->activeSelf());
  EXPECT_TRUE(panel->confirmButton->interactable);
  panel->OkButtonPressed();
  ASSERT_TRUE(RunToGame());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(Advertisements::GDPR_CONSENT, 0), 1);
  EXPECT_EQ(MirelSdk::SdkServices::Current().localMediation()->hasUserConsent, std::optional<bool>(true));
}

TEST_F(StartupTest, ServiceWaitsAreBounded) {
  Settings::Set("startup.analytics_wait", "0.3");
  ScriptedAnalytics& s = Scripted();
  s.answerDependencies = false;  // analytics never becomes ready
  Launch();
  ASSERT_TRUE(RunToGame());
  EXPECT_TRUE(log.Contains("analytics not ready after"));
}

TEST_F(StartupTest, TrackerDecisionWaitIsBounded) {
  // A server that accepts the connection and never answers within the bound.
  httplib::Server slow;
  slow.set_keep_alive_max_count(1);
  slow.Post(".*", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    res.set_content("{}", "application/json");
  });
  int port = slow.bind_to_any_port("127.0.0.1");
  std::thread t([&] { slow.listen_after_bind(); });
  while (!slow.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Settings::Set("tracker.url", "http://127.0.0.1:" + std::to_string(port));
  Settings::Set("startup.tracker_wait", "0.5");
  ScriptedAnalytics& remote = Scripted();
  Launch();
  // A quick first fetch, so that only the tracker holds the start-up.
  engine.StepUntil([] { return MirelSdk::Analytics::analyticsReady(); }, 600);
  remote.FinishFetch(MirelSdk::LastFetchStatus::Success);
  bool reached = RunToGame();
  slow.stop();
  t.join();
  ASSERT_TRUE(reached);
  EXPECT_TRUE(log.Contains("no online/offline decision after"));
}

TEST_F(StartupTest, SlowRemoteFetchDelaysAtMostThreeSeconds) {
  ScriptedAnalytics& s = Scripted();  // its fetch never finishes
  Launch();
  ASSERT_TRUE(engine.StepUntil([] { return MirelSdk::Analytics::analyticsReady(); }, 600));
  float readyAt = Time::time();
  ASSERT_TRUE(RunToGame());
  EXPECT_LE(Time::time() - readyAt, 3.2f);
  EXPECT_GE(Time::time() - readyAt, 2.9f);
  EXPECT_TRUE(s.pendingFetch != nullptr);
}

// No retry follows a failed first fetch, so waiting on for remote values would only hold the player up.
TEST_F(StartupTest, FailedRemoteFetchEndsTheWaitAtOnce) {
  ScriptedAnalytics& remote = Scripted();
  Launch();
  ASSERT_TRUE(engine.StepUntil([] { return MirelSdk::Analytics::analyticsReady(); }, 600));
  engine.StepSeconds(0.5f);
  EXPECT_FALSE(InGameScene()) << "the fetch is still under way";
  remote.FinishFetch(MirelSdk::LastFetchStatus::Failure);
  float failedAt = Time::time();
  ASSERT_TRUE(RunToGame());
  EXPECT_LE(Time::time() - failedAt, 0.2f);
  EXPECT_FALSE(MirelSdk::Analytics::isRemoteDataReady());
}

TEST_F(StartupTest, CountryComesFromTheGeolocationAnswer) {
  struct Case {
    const char* answer;
    const char* want;
    const char* logLine;
  };
  const Case cases[] = {{R"({"countryName":"Netherlands","countryCode":"NL"})", "NL", "[Location] Netherlands : NL"},
                        {R"({"countryName":"Nowhere","countryCode":""})", "ZZ", "[Location] Nowhere : "},
                        {R"({"countryCode": 42})", "ZZ", "[Location] Error trying to parse content to Country details."},
                        {"not json", "ZZ", "[Location] Error trying to parse content to Country details."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Engine fresh;
    fresh.log.stderrEnabled = false;
    LogCapture capture;
    LocalServer geo;
    geo.answers["/data/reverse-geocode-client"] = c.answer;
    Settings::Set("data.dir", dataDir);
    Settings::Set("geo.url", geo.url());
    Launch();
    ASSERT_TRUE(RunToGame());
    EXPECT_EQ(MirelCore::GetCountryCode(), c.want);
    EXPECT_TRUE(capture.Contains(c.logLine));
    EXPECT_EQ(geo.OnPath("/data/reverse-geocode-client").size(), 1u);
  }
}

TEST_F(StartupTest, LoadingTextCyclesEveryHalfSecond) {
  Settings::Set("ads.consent", "applies");  // keeps the start-up waiting
  Launch();
  engine.StepFrames(1);
  MirelCore* core = MirelCore::instance();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    seen.push_back(core->loadingText);
    engine.StepSeconds(0.5f);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
}

TEST_F(StartupTest, LosingTheWindowFocusHidesTheGameAndPausesTheTracker) {
  Settings::Set("ads.consent", "not_applies");
  Launch();
  ASSERT_TRUE(RunToGame());
  Engine::Current().SendApplicationFocus(false);
  EXPECT_EQ(Time::timeScale(), 0.0f);  // the social SDK covers the game
  EXPECT_TRUE(MirelSdk::EventTracker::S().isPaused);
  Engine::Current().SendApplicationFocus(true);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(MirelSdk::EventTracker::S().isPaused);
}

TEST_F(StartupTest, SecondBootstrapDestroysItself) {
  MirelCore* first = MakeCore();
  MirelCore* second = MakeCore();
  second->SetEnabled(true);  // a second bootstrap as a scene would make it
  engine.StepFrames(2);
  EXPECT_EQ(MirelCore::instance(), first);
  EXPECT_EQ(GameObject::FindObjectsOfType<MirelCore>().size(), 1u);
}

}  // namespace
}  // namespace airside::test
