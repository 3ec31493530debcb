/*
 * Plays test ads through the local mediation SDK and checks what the ad screen shows and when it
 * can be left. The fixture stores consent, builds the screen and then initializes the ads, and
 * each test opens an ad, lets time pass and invokes the close button's handler. Closing hides the
 * screen and settles a rewarded video, with or without its reward.
 */
#include "game/sdk/local_ad_screen.h"

#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/sdk/local_mediation_sdk.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::Advertisements;
using MirelSdk::LocalAdScreen;

class LocalAdScreenTest : public SdkTest {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt(Advertisements::GDPR_CONSENT, 1);
    // Two seconds per ad; the waiting times in the tests are chosen around this number.
    Settings::Set("ads.duration", "2");
    MirelSdk::MirelCore* core = MakeCore();
    screen = core->gameObject()->AddComponent<LocalAdScreen>();
    screen->Build();
    Advertisements::SetIDs("key", "inter", "rewarded", "banner");
    Advertisements::component()->InitializeAds();
    engine.StepSeconds(0.3f);  // the first loads answer
  }
  MirelSdk::LocalMediationSdk& sdk() { return *MirelSdk::SdkServices::Current().localMediation(); }
  bool CloseShown() { return screen->closeButton->gameObject()->activeInHierarchy(); }

  LocalAdScreen* screen = nullptr;
};

TEST_F(LocalAdScreenTest, InterstitialCanBeClosedOnceItsCountdownRanOut) {
  ASSERT_TRUE(sdk().IsInterstitialReady("inter"));
  sdk().ShowInterstitial("inter");
  engine.StepFrames(2);
  ASSERT_TRUE(screen->screen->activeSelf());
  // The game stands still under the ad, yet the countdown below runs out, so it must not depend on
  // scaled time.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(screen->title->text, "Test interstitial");
  EXPECT_EQ(screen->countdown->text, "2");
  EXPECT_FALSE(CloseShown());
  EXPECT_FALSE(screen->finished());
  // The ad waits for the player: well past its countdown it is still up, with its close button.
  engine.StepSeconds(3);
  ASSERT_TRUE(sdk().showing());
  EXPECT_TRUE(screen->finished());
  EXPECT_TRUE(CloseShown());
  screen->closeButton->onClick.Invoke();
  engine.StepFrames(2);
  EXPECT_FALSE(sdk().showing());
  EXPECT_FALSE(screen->screen->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LocalAdScreenTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    float watchSeconds;
    int wantRewards;
  };
  // Measured against the two-second ad: 0.2 and 1.0 stop short of its end, 2.2 is just past it.
  const Case cases[] = {{"closed at once", 0.2f, 0}, {"closed half way", 1.0f, 0}, {"watched to the end", 2.2f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case used up its ad, so the next one has to be loaded before it can be shown.
    ASSERT_TRUE(engine.StepUntil([] { return Advertisements::IsRewardedAdReady(); }, 600));
    int rewards = 0;
    // This counter also rises when no reward is given, so the wait below ends in each case. That
    // wait also keeps the captured counter alive until the callback is done.
    int settled = Advertisements::S().rewardCallBacks;
    Advertisements::Reward([&] { ++rewards; });
    engine.StepSeconds(c.watchSeconds);
    ASSERT_TRUE(screen->screen->activeSelf());
    EXPECT_EQ(screen->title->text, "Test rewarded video");
    EXPECT_TRUE(CloseShown());  // a rewarded video can always be left
    EXPECT_EQ(screen->hint->text, c.wantRewards ? "Reward earned! Close the ad to collect it"
                                                : "Watch to the end for your reward");
    screen->closeButton->onClick.Invoke();
    ASSERT_TRUE(engine.StepUntil([&] { return Advertisements::S().rewardCallBacks > settled; }, 600));
    EXPECT_EQ(rewards, c.wantRewards);
    EXPECT_FALSE(screen->screen->activeSelf());
  }
}

}  // namespace
}  // namespace airside::test
