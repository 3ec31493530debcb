/*
 * Plays out the life of full-screen and rewarded ads against a local mediation service, with time
 * advanced by stepping the engine. The fixture stores consent, installs a counting in-house
 * fallback, sets the ad ids, initialises the ads and waits for the first loads, in that order.
 * Tests then change settings to script how an ad behaves, and check the pacing clock, the paused
 * time scale and how often callbacks run. The consent test at the end builds its own engine,
 * because the fixture's stored consent would defeat it.
 */
#include "game/sdk/advertisements.h"

#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "game/sdk/analytics.h"
#include "game/sdk/local_mediation_sdk.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::Advertisements;
using MirelSdk::RewardAdResult;

// Counts in-house calls; shows nothing, as the in-house ads do until their server is wired.
class CountingInHouse : public MirelSdk::IInHouseAds {
 public:
  // Runs the close callback at once and still reports that nothing was shown. A caller's
  // continuation therefore runs through this path, and must not be run a second time because of
  // the false result.
  bool ShowInterstitial(std::function<void()>, std::function<void()> onClose) override {
    ++interstitials;
    if (onClose) onClose();
    return false;
  }
  // Neither callback is called, so a request that ends up here grants no reward.
  bool ShowRewarded(std::function<void()>, std::function<void()>) override {
    ++rewarded;
    return false;
  }
  bool IsRewardedReady() const override { return false; }
  int interstitials = 0, rewarded = 0;
};

class AdvertisementsTest : public SdkTest {
 protected:
  // Consent has to be stored before InitializeAds, since without it only rewarded videos are set
  // up. The fallback and the ids are likewise in place before initialisation.
  void SetUp() override {
    PlayerPrefs::SetInt(Advertisements::GDPR_CONSENT, 1);
    core = MakeCore();
    auto inHouse = std::make_unique<CountingInHouse>();
    // The services take ownership in the next statement, so the plain pointer is kept for reading
    // the counters.
    this->inHouse = inHouse.get();
    MirelSdk::SdkServices::Current().SetInHouseAds(std::move(inHouse));
    Advertisements::SetIDs("key", "inter", "rewarded", "banner");
    ads()->InitializeAds();
    engine.StepSeconds(0.3f);  // the first loads answer
  }
  Advertisements* ads() { return Advertisements::component(); }
  // Looked up at each call, because some tests replace the mediation service and a stored
  // reference would then dangle.
  MirelSdk::LocalMediationSdk& sdk() { return *MirelSdk::SdkServices::Current().localMediation(); }
  double last() { return Advertisements::S().lastAdShowTime; }

  MirelSdk::MirelCore* core = nullptr;
  CountingInHouse* inHouse = nullptr;
};

TEST_F(AdvertisementsTest, PacingClockUsesTheRemoteIntervalWithDefault25) {
  // The clock counts from start-up, even though no ad has been shown yet. Elapsed time is rounded
  // to whole seconds before it is compared: 24.4 becomes 24 and is refused, 24.6 becomes 25 and
  // passes.
  double t0 = last();
  EXPECT_FALSE(Advertisements::CheckCanShowAd(t0 + 24.4));
  EXPECT_TRUE(Advertisements::CheckCanShowAd(t0 + 24.6));  // rounds to 25
  EXPECT_TRUE(Advertisements::CheckCanShowAd(t0 + 25));
  EXPECT_FALSE(Advertisements::ShowInterstitial());  // right after start-up
  EXPECT_TRUE(log.Contains("ads_interval -> 25"));

  ScriptedAnalytics& remote = Scripted();
  MirelSdk::Analytics::InitializeAnalyticsService();
  remote.FinishFetch(MirelSdk::LastFetchStatus::Success);
  // A remote interval of 0 allows an ad with no time elapsed at all. An empty remote text brings
  // back the default of 25, so 24 seconds are refused again.
  remote.values["ads_interval"] = "0";
  EXPECT_TRUE(Advertisements::CheckCanShowAd(t0));
  remote.values["ads_interval"] = "";
  EXPECT_FALSE(Advertisements::CheckCanShowAd(t0 + 24));
  EXPECT_TRUE(Advertisements::CheckCanShowAd(t0 + 25));
}

TEST_F(AdvertisementsTest, InterstitialPausesTheGameUntilHidden) {
  Settings::Set("ads.duration", "1");
  // Takes the clock past the 25-second interval, so that a refusal could not come from pacing.
  engine.StepSeconds(25.5f);
  ASSERT_TRUE(Advertisements::IsInterstitialReady());
  EXPECT_TRUE(Advertisements::ShowInterstitial());
  double shownAt = last();
  // The display notification arrives on a later frame, and the game is paused only then.
  engine.StepFrames(2);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(log.Contains("inter_impression"));
  engine.StepSeconds(1.2f);  // real time runs on while the game is paused
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_GT(last(), shownAt);
  EXPECT_FALSE(Advertisements::ShowInterstitial());  // the clock was set again when it closed
}

TEST_F(AdvertisementsTest, InterstitialWithCallbackInvokesExactlyOnceInEveryPath) {
  int calls = 0;
  auto count = [&] { ++calls; };
  // Paced out: at once, no in-house attempt.
  EXPECT_FALSE(Advertisements::ShowInterstitialWithCallback(count));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(inHouse->interstitials, 0);

  // Paced in but nothing loaded: the in-house call answers for it.
  engine.StepSeconds(26);
  // A fresh service has loaded nothing. It is swapped in after the wait, so no time passes in
  // which it could load an ad.
  MirelSdk::SdkServices::Current().SetMediation(std::make_unique<MirelSdk::LocalMediationSdk>());
  EXPECT_FALSE(Advertisements::ShowInterstitialWithCallback(count));
  // The added call comes from the in-house close callback. A third would mean that the false
  // result had been answered as well.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(inHouse->interstitials, 1);
}

TEST_F(AdvertisementsTest, ShownInterstitialCallsBackOnceWhenHidden) {
  int calls = 0;
  // Keeps the ad open until the test closes it, so the three frames below can show that displaying
  // alone does not call back.
  Settings::Set("ads.autoclose", "off");
  engine.StepSeconds(26);
  EXPECT_TRUE(Advertisements::ShowInterstitialWithCallback([&] { ++calls; }));
  engine.StepFrames(3);
  EXPECT_EQ(calls, 0);
  sdk().Close(false);
  engine.StepSeconds(4);  // the next load answers; nothing may call back again
  EXPECT_EQ(calls, 1);
}

TEST_F(AdvertisementsTest, RewardSettlesOneSecondAfterHidden) {
  struct Case {
    const char* name;
    const char* watch;
    const char* rewardDelay;
    RewardAdResult want;
  };
  // A reward notification counts if it comes before the ad is hidden or within the second after
  // it. A delay of 0.8 s falls inside that window and 1.5 s falls outside, even though the video
  // was watched in full.
  const Case cases[] = {{"reward before hidden", "full", "0", RewardAdResult::Reward},
                        {"reward 0.8 s after hidden", "full", "0.8", RewardAdResult::Reward},
                        {"reward 1.5 s after hidden is too late", "full", "1.5", RewardAdResult::Skipped},
                        {"closed early", "close_early", "0", RewardAdResult::Skipped}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::Set("ads.rewarded_watch", c.watch);
    Settings::Set("ads.reward_delay", c.rewardDelay);
    Settings::Set("ads.duration", "1");
    // Gives the next rewarded video time to load after the previous case used one up.
    engine.StepSeconds(0.5f);
    ASSERT_TRUE(Advertisements::IsRewardedAdReady());
    int opened = 0, finished = 0;
    double clock = last();
    // The settlement counter keeps growing across the cases, so each one waits for it to pass the
    // value noted here.
    int settled = Advertisements::S().rewardCallBacks;
    Advertisements::Reward([&] { ++opened; }, [&] { ++finished; });
    engine.StepFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    engine.StepUntil([&] { return Advertisements::S().rewardCallBacks > settled; }, 600);
    EXPECT_EQ(Advertisements::S().lastRewardResult, c.want);
    EXPECT_EQ(finished, c.want == RewardAdResult::Reward ? 1 : 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(core->GetAdPanel()->shown());
    // Only a video that earned its reward restarts the pacing clock. A skipped one leaves the time
    // of the next interstitial as it was.
    if (c.want == RewardAdResult::Reward) EXPECT_GT(last(), clock);
    else EXPECT_EQ(last(), clock);
    // In the 1.5 s case the notification arrives about half a second after settlement, so two
    // seconds are enough to catch a wrongful grant.
    engine.StepSeconds(2);  // a late reward notification must not grant anything afterwards
    EXPECT_EQ(finished, c.want == RewardAdResult::Reward ? 1 : 0);
  }
}

TEST_F(AdvertisementsTest, NetworkThatDisplaysInsideTheShowCallKeepsTheCallersActions) {
  // The display notification now arrives while Reward is still running. The caller's actions must
  // be stored before the network is asked to show, or "opened" would be lost.
  sdk().displaysAtOnce = true;
  Settings::Set("ads.duration", "1");
  ASSERT_TRUE(Advertisements::IsRewardedAdReady());
  int opened = 0, finished = 0;
  Advertisements::Reward([&] { ++opened; }, [&] { ++finished; });
  EXPECT_EQ(opened, 1);  // "displayed" came before Reward returned
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Read after Reward returns, while the video is still up and nothing has been settled.
  int settled = Advertisements::S().rewardCallBacks;
  ASSERT_TRUE(engine.StepUntil([&] { return Advertisements::S().rewardCallBacks > settled; }, 600));
  EXPECT_EQ(Advertisements::S().lastRewardResult, RewardAdResult::Reward);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(opened, 1);
}

TEST_F(AdvertisementsTest, NoRewardedVideoFallsBackToInHouse) {
  // The video loads normally and fails only when it is displayed. That must settle as Failed and
  // leave the game running at normal speed.
  Settings::Set("ads.display_fail", "on");
  int finished = 0;
  Advertisements::Reward([&] { ++finished; });  // loaded, but its display fails
  engine.StepFrames(3);
  EXPECT_EQ(Advertisements::S().lastRewardResult, RewardAdResult::Failed);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The new service has no video loaded, so the second request goes to the in-house ads. They are
  // called once over both requests.
  MirelSdk::SdkServices::Current().SetMediation(std::make_unique<MirelSdk::LocalMediationSdk>());
  Advertisements::Reward([&] { ++finished; });
  EXPECT_EQ(inHouse->rewarded, 1);
  EXPECT_TRUE(log.Contains("rw_unavailable"));
  EXPECT_EQ(finished, 0);
}

TEST_F(AdvertisementsTest, RevenueIsSentAsN15Text) {
  struct Case {
    double value;
    const char* want;
  };
  // Fifteen decimals are always written, with commas between thousands and a point before the
  // fraction. Zero keeps its full row of decimals, and a negative value keeps its sign.
  const Case cases[] = {{0.0012, "0.001200000000000"},
                        {1234567.5, "1,234,567.500000000000000"},
                        {0, "0.000000000000000"},
                        {-12.25, "-12.250000000000000"}};
  for (const Case& c : cases) EXPECT_EQ(Advertisements::FormatRevenue(c.value), c.want);
}

TEST(AdvertisementsConsent, WithoutStoredConsentOnlyRewardedVideosAreSetUp) {
  Engine engine;
  engine.log.stderrEnabled = false;
  // A directory of its own keeps this test's preferences apart from the fixture's. DeleteAll then
  // removes anything an earlier run left there, so that no consent is stored when the ads start.
  Settings::Set("data.dir", (std::filesystem::temp_directory_path() / "airside-sdk-noconsent").string());
  PlayerPrefs::DeleteAll();
  GameObject* go = GameObject::Create("MirelCore");
  go->AddComponent<Advertisements>();
  Advertisements::component()->InitializeAds();
  engine.StepSeconds(1);
  auto& sdk = *MirelSdk::SdkServices::Current().localMediation();
  EXPECT_EQ(sdk.interstitialLoads, 0);
  EXPECT_EQ(sdk.bannersCreated, 0);
  // A rewarded video is loaded and ready without consent, while interstitials are never requested
  // and no banner is created.
  EXPECT_EQ(sdk.rewardedLoads, 1);
  EXPECT_TRUE(Advertisements::IsRewardedAdReady());
}

}  // namespace
}  // namespace airside::test
