// In-house ads: the ad server's answers, the retry chain, and whole ads played against a local server that
// serves our own generated icon, video and end card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/templates.h"
#include "engine/core/screen.h"
#include "engine/media/gif_writer.h"
#include "engine/media/video_player.h"
#include "engine/media/video_writer.h"
#include "engine/platform/url_opener.h"
#include "engine/render/png_writer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/sdk/mirel_ads_core.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelAds::AdData;
using MirelAds::Core;
using MirelSdk::MirelAdsCore;
using MirelSdk::Ads::AdCore;

// The word "error" anywhere in the body decides before the JSON does: "Internal error" is no JSON
// yet reads as error, not unparsable, and the well-formed answer for "Sky error Tycoon" is refused
// too. Valid JSON without ad data, such as {} or [1,2], is none, while JSON cut off in the middle
// is unparsable.
TEST(MirelAdsAnswer, NullEmptyAndAnyErrorMeanNoAd) {
  struct Case { const char* body; Core::Answer answer; };
  const Case cases[] = {
      {"null", Core::Answer::none},
      {"", Core::Answer::none},
      {"{}", Core::Answer::none},
      {"[1,2]", Core::Answer::none},
      {"Internal error", Core::Answer::error},
      {R"({"gameName":"Sky error Tycoon"})", Core::Answer::error},
      {"{\"gameName\":", Core::Answer::unparsable},
      {R"({"gameName":"Tower Stack","icon":"http://x/i.png","extra":1,"videoName":7})", Core::Answer::ad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new AdData for each body, so that fields filled by one case cannot show up in the next.
    AdData ad;
    EXPECT_EQ(Core::ReadAnswer(c.body, ad), c.answer);
  }
  AdData ad;
  Core::ReadAnswer(R"({"gameName":"Tower Stack","icon":"http://x/i.png","extra":1,"videoName":7})", ad);
  EXPECT_EQ(ad.gameName, "Tower Stack");
  EXPECT_EQ(ad.icon, "http://x/i.png");
  EXPECT_EQ(ad.videoName, "") << "a member of the wrong type stays empty";
}

// Delays come in hundredths of a second: 5 gives 0.05 s and 20 gives 0.2 s, but 0 and 1 are too
// short to use and become 0.1 s.
TEST(MirelAdsAnswer, FrameDelaysAndLinks) {
  EXPECT_FLOAT_EQ(Core::FrameDelaySeconds(0), 0.1f);
  EXPECT_FLOAT_EQ(Core::FrameDelaySeconds(1), 0.1f);
  EXPECT_FLOAT_EQ(Core::FrameDelaySeconds(5), 0.05f);
  EXPECT_FLOAT_EQ(Core::FrameDelaySeconds(20), 0.2f);

  // The third value holds characters that have a meaning in an address. Each is percent-encoded
  // (space to %20, & to %26, = to %3D, + to %2B, / to %2F), while the template's own ? and & stay
  // as written and the spaces around it are trimmed.
  const std::vector<std::string> values = {"com.airside.game", "interstitial", "promo video&x=1+card/2"};
  EXPECT_EQ(Core::FormatLink("  https://t.example/i?p={0}&k={1}&c={2}  ", values),
            "https://t.example/i?p=com.airside.game&k=interstitial&c=promo%20video%26x%3D1%2Bcard%2F2");
  // A refused template gives an empty link rather than a partly filled one. The scheme has to
  // stand in the template itself: "{2}" alone is refused because a value may not supply it.
  for (const char* bad : {"javascript:alert({0})", "file:///etc/{0}", "intent://{1}#Intent;end", "{2}", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Core::FormatLink(bad, values), "");
  }
  // A value cannot turn the link into another address.
  EXPECT_EQ(Core::FormatLink("https://t.example/{0}", {"@evil.example/"}), "https://t.example/%40evil.example%2F");
}

// The media are generated once for the suite and kept in static members. Each test then serves
// them from its own server, so it can replace a single answer without touching the other tests.
class MirelAdsTest : public SdkTest {
 protected:
  static constexpr const char* kAdPath = "/api/LocalAds/GetAd";

  static void SetUpTestSuite() {
    // The process id in the folder name keeps test processes running side by side from overwriting
    // or deleting each other's media.
    dir = std::filesystem::temp_directory_path() / ("airside-mirelads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image icon;
    icon.width = icon.height = 64;
    icon.rgba.assign(64 * 64 * 4, 200);
    WritePng((dir / "icon.png").string(), icon);
    VideoEncodeSettings s;
    // Six seconds, longer than an interstitial's five-second countdown; few pictures, quick to decode.
    s.width = 64, s.height = 112, s.framesPerSecond = 10, s.frameCount = 60;
    EncodeVideo((dir / "video.mp4").string(), s, [](int, std::vector<uint8_t>& rgba) { std::fill(rgba.begin(), rgba.end(), 90); });
    GifMovie card;
    card.width = card.height = 32;
    card.palette = {0xFF0000, 0x00FF00};
    // The pictures use palette entries 0, 1, 0, so neighbouring frames differ, and each lasts 5
    // hundredths of a second.
    for (int i = 0; i < 3; ++i) {
      GifWriteFrame f;
      f.width = f.height = 32;
      f.indices.assign(32 * 32, uint8_t(i % 2));
      f.delayHundredths = 5;
      card.frames.push_back(f);
    }
    gifBytes = EncodeGif(card);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

  // Opened as binary so that no line-end translation changes the image or video bytes. A file that
  // can't be opened gives an empty string, not a failure here.
  static std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Answers and settings are in place before the core is made. Ads are not started here: a test
  // first changes the answers it needs, then calls StartAds.
  void SetUp() override {
    server.answers["/icon.png"] = Read("icon.png");
    server.answers["/video.mp4"] = Read("video.mp4");
    server.answers["/card.gif"] = std::string(gifBytes.begin(), gifBytes.end());
    server.answers[kAdPath] = AdJson(server.url() + "/card.gif");
    Settings::Set("ads.url", server.url());
    Settings::Set("open_url.dry_run", "1");
    core = MakeCore();
  }
  void TearDown() override {
    Settings::Remove("ads.url");
    Settings::Remove("open_url.dry_run");
  }

  // Only the card link varies, so a test can break the end card and keep the rest valid. In the
  // tracker links {0} is the bundle id, {1} the kind of ad and {2} the video and card names joined
  // by a plus, here "promo+card". The impression link has a space at each end on purpose, to
  // exercise the trimming.
  std::string AdJson(const std::string& cardLink) const {
    const std::string base = server.url();
    return R"({"gameName":"Tower Stack","campaignName":"c","icon":")" + base + R"(/icon.png","videoName":"promo",)" +
           R"("videoLink":")" + base + R"(/video.mp4","endCardName":"card","endCardLink":")" + cardLink + R"(",)" +
           R"("clickTrackerURL":")" + base + R"(/click/{0}/{1}/{2}","impressionTrackerURL":" )" + base +
           R"(/imp/{0}/{1}/{2} "})";
  }

  // The single frame is enough for both kinds of ad to send their first request, so an answer set
  // after this call comes too late for it. The game object owns the returned component.
  MirelAdsCore* StartAds() {
    auto* ads = GameObject::Create("MirelAdsCore")->AddComponent<MirelAdsCore>();
    engine.Step(1 / 60.f);
    return ads;
  }
  static bool Prepared(AdCore* ad) { return ad && ad->IsPrepared(); }
  // Counts interstitial and rewarded requests together, so one round of loading adds two.
  size_t AdRequests() { return server.OnPath(kAdPath).size(); }

  LocalServer server;
  MirelSdk::MirelCore* core = nullptr;
  static inline std::filesystem::path dir;
  static inline std::vector<uint8_t> gifBytes;
};

TEST_F(MirelAdsTest, FailedRequestsWaitThreeSixNineAndReportTheStreakOnce) {
  server.answers[kAdPath] = "null";
  StartAds();
  ASSERT_TRUE(StepUntil([&] { return AdRequests() >= 2; }, 1));  // both kinds ask at once
  const auto form = server.OnPath(kAdPath).front();
  EXPECT_EQ(form.contentType, "application/x-www-form-urlencoded");
  EXPECT_NE(form.body.find("BundleId=com.airside.game"), std::string::npos);
  EXPECT_NE(form.body.find("Language="), std::string::npos);
  EXPECT_TRUE(log.Contains("[MirelAds] No ads available."));
  // Retries 3, 6 and 9 s after each failure: at 3, 9 and 18 s from the start.
  struct Step { double until; size_t requests; };
  for (Step s : {Step{2.8, 2}, Step{3.6, 4}, Step{8.8, 4}, Step{9.6, 6}, Step{17.8, 6}, Step{18.6, 8}}) {
    SCOPED_TRACE(s.until);
    // Steps only what is left up to the absolute time, so the frames already spent waiting above
    // don't shift the schedule. Each retry is checked just before and just after it is due: 2
    // requests at 2.8 s, 4 at 3.6 s.
    StepSeconds(s.until - engine.time.unscaledTime);
    EXPECT_EQ(AdRequests(), s.requests);
  }
  // By now each kind has failed at least three times in a row, yet its event was logged once.
  EXPECT_EQ(log.Count("mirelads_inter_jsonFailed"), 1);
  EXPECT_EQ(log.Count("mirelads_rw_jsonFailed"), 1);
}

// A caller waits for an interstitial's close callback to go on, so it runs even when nothing was
// shown. The second callback of a rewarded ad grants the reward, so it must not run without a
// video.
TEST_F(MirelAdsTest, NothingPreparedClosesAnInterstitialAtOnceAndLeavesARewardedUntouched) {
  server.answers[kAdPath] = "null";
  StartAds();
  int opens = 0, closes = 0;
  EXPECT_FALSE(MirelAdsCore::ShowInterstitial([&] { ++opens; }, [&] { ++closes; }));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(MirelAdsCore::ShowRewarded([&] { ++opens; }, [&] { ++closes; }));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(opens, 0);
  EXPECT_TRUE(log.Contains("mirelads_inter_unavailable"));
  EXPECT_TRUE(log.Contains("mirelads_rw_unavailable"));
}

TEST_F(MirelAdsTest, InterstitialPlaysSkipsToTheEndCardOpensTheStoreAndCloses) {
  MirelAdsCore* ads = StartAds();
  ASSERT_TRUE(StepUntil([&] { return Prepared(ads->loadedInterstitial.Get()); })) << "the ad prepares";
  // The Ref turns false once the ad is destroyed, which the end of the test relies on; a raw
  // pointer would dangle there.
  Ref<AdCore> ad = ads->loadedInterstitial;
  EXPECT_EQ(ad->gameObject()->name, "Interstitial Ad");
  MirelSdk::Advertisements::S().isBannerActive = true;
  int opens = 0, closes = 0;
  ASSERT_TRUE(MirelAdsCore::ShowInterstitial([&] { ++opens; }, [&] { ++closes; }));
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(core->GetAdPanel()->shown());
  EXPECT_FALSE(MirelSdk::Advertisements::S().isBannerActive) << "the banner hides during the ad";
  EXPECT_TRUE(log.Contains("mirelads_inter_impression"));
  ASSERT_TRUE(StepUntil([&] { return !server.OnPath("/imp/com.airside.game/interstitial/promo+card").empty(); }, 2))
      << "the impression link is requested with its placeholders filled and its spaces trimmed";

  // This step and the 0.7 s one below lie on either side of the five-second countdown: 4.5 s, then
  // 5.2 s. The wait for the impression request adds to both, so it has to stay under half a
  // second.
  StepSeconds(4.5);
  EXPECT_FALSE(ad->skipButton->visible()) << "skip waits for the countdown";
  ad->storeButton->ClickEvent();
  ASSERT_EQ(UrlOpener::Current().opened.size(), 1u);
  // The opener records the address as sent, with the plus as %2B, whereas the server matched the
  // impression path above in its decoded form.
  EXPECT_EQ(UrlOpener::Current().opened[0], server.url() + "/click/com.airside.game/interstitial/promo%2Bcard");
  EXPECT_TRUE(ad) << "the store leaves the ad running";
  StepSeconds(0.7);
  EXPECT_TRUE(ad->skipButton->visible()) << "an interstitial offers skip when its countdown ends";

  ad->skipButton->ClickEvent();
  EXPECT_TRUE(ad->endCard->visible());
  EXPECT_FALSE(ad->video->visible());
  EXPECT_FALSE(ad->closeButton->visible());
  StepSeconds(1.1);
  EXPECT_TRUE(ad->closeButton->visible()) << "close comes a second after the card";
  // Taken before the close so that the request for the following ad is counted as new.
  const size_t requestsBefore = AdRequests();
  ad->closeButton->ClickEvent();
  ad->closeButton->ClickEvent();  // a second tap while closing does nothing more
  StepSeconds(0.6);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ad) << "the ad destroys itself";
  EXPECT_FALSE(core->GetAdPanel()->shown());
  EXPECT_TRUE(MirelSdk::Advertisements::S().isBannerActive) << "a banner that was up is up again";
  EXPECT_TRUE(StepUntil([&] { return AdRequests() > requestsBefore; }, 1)) << "the next ad loads at once";
}

TEST_F(MirelAdsTest, RewardedAdHasNoSkipAndRewardsOnlyFromItsEndCard) {
  MirelAdsCore* ads = StartAds();
  EXPECT_FALSE(MirelSdk::SdkServices::Current().inHouseAds().IsRewardedReady());
  ASSERT_TRUE(StepUntil([&] { return Prepared(ads->loadedRewarded.Get()); }));
  EXPECT_TRUE(MirelSdk::SdkServices::Current().inHouseAds().IsRewardedReady()) << "rewarded buttons may show";
  Ref<AdCore> ad = ads->loadedRewarded;
  // The opposite of the interstitial test: the banner is down before the show, so closing the ad
  // must not bring it up.
  MirelSdk::Advertisements::S().isBannerActive = false;
  int rewards = 0;
  ASSERT_TRUE(MirelAdsCore::ShowRewarded(nullptr, [&] { ++rewards; }));
  // 60 pictures at 10 per second make 6 s; the interstitial's five-second countdown does not apply
  // here.
  EXPECT_NEAR(ad->counter, 6.0, 0.2) << "the countdown is the video's length";
  // The clip ends once every picture has been decoded (1080x1920 each, on the worker's real time).
  ASSERT_TRUE(StepUntil([&] { return ad->onEndCard; }, 120)) << "the video plays to its end";
  EXPECT_FALSE(ad->skipButton->visible());
  // Reaching the end card grants nothing yet; the reward comes once the card is closed.
  EXPECT_EQ(rewards, 0);
  StepSeconds(1.1);
  ad->closeButton->ClickEvent();
  StepSeconds(0.6);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(MirelSdk::Advertisements::S().isBannerActive) << "a hidden banner stays hidden";
}

TEST_F(MirelAdsTest, AVideoFailureDuringTheShowEndsTheRequestAndPutsTheOverlayBack) {
  MirelAdsCore* ads = StartAds();
  ASSERT_TRUE(StepUntil([&] { return Prepared(ads->loadedInterstitial.Get()); }));
  Ref<AdCore> ad = ads->loadedInterstitial;
  int closes = 0;
  ASSERT_TRUE(MirelAdsCore::ShowInterstitial(nullptr, [&] { ++closes; }));
  ad->video->RejectAd();  // what the player's error notification calls
  // One frame must be enough for the close callback, the ad's destruction and the hiding of the
  // overlay.
  engine.Step(1 / 60.f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ad);
  EXPECT_FALSE(core->GetAdPanel()->shown()) << "the game never waits behind the overlay";
  EXPECT_TRUE(log.Contains("[MirelAds] Error loading video."));
  EXPECT_TRUE(log.Contains("mirelads_inter_videoFailed"));
}

TEST_F(MirelAdsTest, AGifBombIsRefusedAsARejectedCard) {
  // 32 bytes that declare a 60000 x 60000 picture.
  const std::string bomb = std::string("GIF89a") + "\x60\xEA\x60\xEA" + std::string("\0\0\0;", 4);
  // The sizes are little-endian, so bytes 60 EA read as 0xEA60, or 60000. The tail is built with
  // an explicit length because its zero bytes would otherwise end the string at once.
  server.answers["/bomb.gif"] = bomb;
  server.answers[kAdPath] = AdJson(server.url() + "/bomb.gif");
  StartAds();
  ASSERT_TRUE(StepUntil([&] { return log.Contains("mirelads_inter_cardFailed"); }, 5));
  EXPECT_TRUE(log.Contains("[MirelAds] Error trying to parse gif."));
  EXPECT_TRUE(log.Contains("larger than 2048x2048"));
}

// At 1000 pixels wide the canvas scale is 1.08. The tall phone gets a 900-wide layer in 16:9, 1600
// high and centred vertically. The tablet is 1400 * 1.08 = 1512 units high, less 90 at each end
// leaves 1332, and 9/16 of that is a width of 749.25.
TEST_F(MirelAdsTest, LayoutFollowsTheScreenRatioAtItsBoundaries) {
  // The layer is 1080 canvas units wide at every size; the size markers sit 90 units inside it.
  struct Case { const char* name; int w, h; vec2 anchorMin, anchorMax; float gifSide; float layerSize; };
  const Case cases[] = {
      {"1.87 tall phone", 1000, 1870, {0, 0.5f}, {1, 0.5f}, 900, 900 * 16 / 9.f},
      {"1.74 full screen", 1000, 1740, {0, 0}, {1, 1}, 900, 0},
      {"1.5 unchanged", 1000, 1500, {0, 0}, {1, 1}, 860, 0},
      {"1.4 tablet", 1000, 1400, {0.5f, 0}, {0.5f, 1}, 860, (1400 * 1.08f - 180) * 9 / 16.f},
  };
  MirelSdk::Ads::RegisterMirelAdsTemplate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size has to be set before ResizeByRatio, which lays the ad out for the current screen.
    Screen::SetSize(c.w, c.h);
    auto* ad = Templates::Instantiate(AdCore::kTemplate)->GetComponent<AdCore>();
    ad->ResizeByRatio();
    ui::RectTransform* layer = ad->responsiveLayer.Get();
    EXPECT_EQ(layer->anchorMin, c.anchorMin);
    EXPECT_EQ(layer->anchorMax, c.anchorMax);
    EXPECT_NEAR(ad->gif->sizeDelta.x, c.gifSide, 0.5f);
    EXPECT_EQ(ad->gif->sizeDelta.x, ad->gif->sizeDelta.y);
    // sizeDelta is a real size only on an axis whose two anchors coincide. On a stretched axis it
    // is an offset from the parent, so the full-screen cases leave layerSize at 0 and skip both
    // checks.
    if (c.anchorMin.y == 0.5f) EXPECT_NEAR(layer->sizeDelta.y, c.layerSize, 0.5f);
    if (c.anchorMin.x == 0.5f) EXPECT_NEAR(layer->sizeDelta.x, c.layerSize, 0.5f);
    GameObject::DestroyImmediate(ad->gameObject());
  }
  // The loop ends on the tablet size, which would otherwise stay set.
  Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace airside::test
