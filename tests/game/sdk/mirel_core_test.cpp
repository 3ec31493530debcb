#include "game/sdk/mirel_core.h"

#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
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

struct ConsentAnswer {
  const char* name;
  int boxPresses;  // 1 ticks the box; 0 and 2 leave it unticked
  bool consents;
};
// Test listings name the case, not its bytes.
void PrintTo(const ConsentAnswer& c, std::ostream* os) { *os << c.name; }

class ConsentAnswerTest : public StartupTest, public ::testing::WithParamInterface<ConsentAnswer> {};

TEST_P(ConsentAnswerTest, OkStoresWhatTheBoxSays) {
  const ConsentAnswer& c = GetParam();
  Settings::Set("ads.consent", "applies");
  Launch();
  engine.StepSeconds(10);  // the player has not answered yet
  EXPECT_FALSE(InGameScene());
  MirelCore* core = MirelCore::instance();
  MirelSdk::GDPRPanel* panel = core->gdpr_panel.Get();
  ASSERT_TRUE(panel->isOpen());
  EXPECT_TRUE(panel->confirmButton->interactable);  // refusing takes one press, as agreeing takes two
  // The player's touches: the box, then OK. No two controls of the card overlap, so none takes another's tap.
  auto rectOf = [](Component* c) { return c->gameObject()->GetComponent<ui::RectTransform>()->screenRect(); };
  Transform* privacy = panel->gdprPanel->transform()->Find("Card/PrivacyButton");
  ASSERT_NE(privacy, nullptr);
  const Rect controls[] = {rectOf(panel->consentButton.Get()), rectOf(privacy), rectOf(panel->confirmButton.Get())};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j) {
      const Rect &a = controls[i], &b = controls[j];
      bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
      EXPECT_FALSE(overlap) << "controls " << i << " and " << j << " of the consent card overlap";
    }
  auto tap = [&](const Rect& r) {
    InputInjector::Press(r.center());
    engine.Step(1 / 60.f);
    InputInjector::Release(r.center());
    engine.Step(1 / 60.f);
  };
  for (int i = 0; i < c.boxPresses; ++i) tap(controls[0]);
  EXPECT_EQ(panel->consented, c.consents);
  EXPECT_EQ(panel->consentCheck->activeSelf(), c.consents);
  tap(controls[2]);
  EXPECT_TRUE(log.Contains(c.consents ? "[MirelAds] consent given" : "[MirelAds] consent refused"));
  ASSERT_TRUE(RunToGame());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(Advertisements::GDPR_CONSENT, -1), c.consents ? 1 : 0);
  auto& sdk = *MirelSdk::SdkServices::Current().localMediation();
  EXPECT_EQ(sdk.hasUserConsent, std::optional<bool>(c.consents));
  EXPECT_EQ(core->gdpr_consent, c.consents);
  // A refusal gets rewarded videos only: no interstitial, no banner, and none shown at start-up.
  EXPECT_EQ(sdk.interstitialLoads > 0, c.consents);
  EXPECT_EQ(sdk.bannersCreated, c.consents ? 1 : 0);
  EXPECT_EQ(sdk.bannerVisible, c.consents);
  EXPECT_EQ(Advertisements::S().isBannerActive, c.consents);
  EXPECT_EQ(log.Contains("SHOW BANNER"), c.consents);
  EXPECT_GT(sdk.rewardedLoads, 0);
  EXPECT_FALSE(log.Contains("no banner was created"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsentAnswerTest,
                         ::testing::Values(ConsentAnswer{"ticked", 1, true}, ConsentAnswer{"unticked", 0, false},
                                           ConsentAnswer{"ticked_then_unticked", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ServiceWaitsAreBounded) {
  Settings::Set("startup.analytics_wait", "0.3");
  ScriptedAnalytics& s = Scripted();
  s.answerDependencies = false;  // analytics never becomes ready
  Launch();
  const double launched = engine.time.unscaledTime;
  ASSERT_TRUE(engine.StepUntil([&] { return log.Contains("analytics not ready after"); }, 60 * 60));
  // The limit counts the engine's unscaled clock (simulated when headless), not wall seconds, during which
  // a headless run would step far more than 0.3 s.
  EXPECT_LT(engine.time.unscaledTime - launched, 0.3 + 0.5);
  ASSERT_TRUE(RunToGame());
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
                        {"not json", "ZZ", "[Location] Error trying to parse content to Country details."},
                        {R"({"countryName":"France","countryCode":"FR","localityInfo":{"informative":[{"order":2e48}]}})",
                         "ZZ", "[Location] Error trying to parse content to Country details."},
                        {R"({"countryName":"Spain","countryCode":"es"})", "ZZ", "not two letters A-Z"},
                        {R"({"countryName":"Spain","countryCode":"ESP"})", "ZZ", "not two letters A-Z"},
                        {R"({"countryName":"Spain","countryCode":"E1"})", "ZZ", "not two letters A-Z"}};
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

TEST_F(StartupTest, ForgedGeolocationAnswerForgesNoLogLineAndNoCountry) {
  // A name and a code that try to end the location line and write one of their own.
  LocalServer geo;
  geo.answers["/data/reverse-geocode-client"] =
      R"({"countryName":"Nowhere\n[EventTracker] Online mode.","countryCode":"NL\r\n[error] forged\u001b[2J"})";
  Settings::Set("geo.url", geo.url());
  Launch();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(MirelCore::GetCountryCode(), "ZZ");
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
    EXPECT_NE(line.rfind("[EventTracker] Online mode.", 0), 0u) << "a forged line: " << line;
    EXPECT_NE(line.rfind("[error] forged", 0), 0u) << "a forged line: " << line;
  }
  EXPECT_TRUE(log.Contains(R"([Location] Nowhere\n[EventTracker] Online mode. : NL\r\n[error] forged\x1b[2J)"));
  EXPECT_EQ(engine.log.errorCount(), 0);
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
