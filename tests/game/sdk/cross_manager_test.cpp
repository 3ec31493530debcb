// The cross-promotion window against a local server that serves the feed and small generated clips: the
// promotion order, which games are skipped, shipped clips before links, show/hide around a preparation,
// the click link and the feed's failures.
#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/media/video_player.h"
#include "engine/media/video_writer.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sdk/cross_manager.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

// A feed game: name, package, index, available, then its videos as {name, available, link path}.
struct FeedVideo {
  std::string name;
  bool available = true;
  std::string path;  // on the test server; a full address when it starts with a scheme
};
// Members stand in the order the constants below fill them. In the default click link, {0} takes
// our own package name and {1} the description of what was on show.
struct FeedGame {
  std::string name, package;
  int index = 0;
  bool available = true;
  std::vector<FeedVideo> videos;
  std::string click = "/click?p={0}&b={1}";
};

class CrossManagerTest : public SdkTest {
 protected:
  // Encoding is done once for the suite; the tests then serve the same bytes from memory.
  static void SetUpTestSuite() {
    // The process id keeps two runs on one machine out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("airside-xpromo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "resources" / "CrossVideos");
    VideoEncodeSettings s;
    // One second of a few small pictures: quick to decode, so videos follow one another fast.
    s.width = 64, s.height = 112, s.framesPerSecond = 10, s.frameCount = 10;
    EncodeVideo((dir / "clip.mp4").string(), s, [](int i, std::vector<uint8_t>& rgba) {
      // Fills each picture with one flat value, alpha byte included: 40 for the first up to 40 + 9
      // * 10 = 130 for the last, which fits a byte.
      std::fill(rgba.begin(), rgba.end(), uint8_t(40 + i * 10));
    });
    // The same clip again as a shipped one. The window finds it by the name of the feed's video,
    // so a test has to name its video "shipped_clip".
    std::filesystem::copy_file(dir / "clip.mp4", dir / "resources" / "CrossVideos" / "shipped_clip.mp4");
    std::ifstream in(dir / "clip.mp4", std::ios::binary);
    clip.assign(std::istreambuf_iterator<char>(in), {});
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

  void SetUp() override {
    // Only these paths get a clip. "/v/gone.mp4" and "/v/missing.mp4" are left out, as the tests
    // expect that nobody asks for them.
    for (const char* name : {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4", "/v/own.mp4"}) server.answers[name] = clip;
    Settings::Set("open_url.dry_run", "1");
    Settings::Set("assets.dir", dir.string());
  }
  void TearDown() override {
    // The keys must not outlive a test: the one without a feed address depends on "xpromo.url"
    // being absent.
    for (const char* key : {"open_url.dry_run", "assets.dir", "xpromo.url"}) Settings::Remove(key);
  }

  // Writes the feed as text. The colours and texts are pasted in as they are, so a caller must
  // pass valid JSON arrays; the games are built and dumped by the JSON library.
  std::string Feed(const std::vector<FeedGame>& games, const std::string& colors = R"(["FF8800"])",
                   const std::string& texts = R"(["PLAY NOW"])") const {
    nlohmann::json list = nlohmann::json::array();
    for (const FeedGame& g : games) {
      nlohmann::json videos = nlohmann::json::array();
      for (const FeedVideo& v : g.videos)
        videos.push_back({{"name", v.name},
                          {"available", v.available},
                          {"link", v.path.find(':') != std::string::npos ? v.path : server.url() + v.path}});
      const std::string click = g.click.find(':') != std::string::npos ? g.click : server.url() + g.click;
      // The Android flag is true for each game, so it is the game's own "available" that switches
      // one off in these tests.
      list.push_back({{"gameName", g.name}, {"bundleID", g.package}, {"index", g.index}, {"available", g.available},
                      {"availableOnAndroid", true}, {"VideoContent", videos}, {"clickTrackerURL", click},
                      {"impressionTrackerURL", ""}});
    }
    return R"({"PlayNow":)" + texts + R"(,"Colors":)" + colors + R"(,"GameData":)" + list.dump() + "}";
  }

  // The window as the start-up scene makes it, its feed served at /feed.json; steps until it is read.
  CrossManager* Start(const std::string& feed, bool waitForFeed = true) {
    // The answer and the address are in place before the window is created, so its request cannot
    // come too early.
    server.answers["/feed.json"] = feed;
    Settings::Set("xpromo.url", server.url() + "/feed.json");
    CrossManager* promo = CrossManager::Create();
    // Tests of a bad feed pass false and wait for a log line instead, since they cannot count on
    // isReady.
    if (waitForFeed) EXPECT_TRUE(StepUntil([promo] { return promo->isReady; }, 5)) << "the feed arrives";
    return promo;
  }

  // Both halves are needed: a prepared video behind a hidden canvas is not shown, and neither is
  // an open canvas whose video stands still.
  static bool Shown(CrossManager* p) { return p->ownCanvas->enabled() && p->videoPlayer->isPlaying(); }
  size_t Requests(const std::string& path) { return server.OnPath(path).size(); }
  // Counts the requests whose path begins with "/v/". Take() hands back the whole list each time,
  // so the number is a total for the test so far and callers compare totals.
  size_t VideoRequests() {
    size_t n = 0;
    for (const auto& r : server.Take()) n += r.path.rfind("/v/", 0) == 0;
    return n;
  }
  void TapWindow(CrossManager* p) {
    // Brings the layout up to date first, so that screenRect() gives the window's present place
    // and the tap lands in its middle.
    ui::Canvas::ForceUpdateCanvases();
    auto* window = p->ownCanvas->transform()->GetChild(0)->gameObject()->GetComponent<ui::RectTransform>();
    const Rect r = window->screenRect();
    const vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    InputInjector::Press(at);
    // Press and release fall in separate frames, so the input code sees a finger go down and then
    // up.
    engine.Step(1 / 60.f);
    InputInjector::Release(at);
    engine.Step(1 / 60.f);
  }

  // A new server for each test keeps the request counts apart. The folder and clip are static
  // because the suite set-up fills them before any fixture object exists.
  LocalServer server;
  static inline std::filesystem::path dir;
  static inline std::string clip;
};

const FeedGame kThird{"Third", "com.x.third", 3, true, {{"c", true, "/v/c.mp4"}}};
const FeedGame kFirst{"First", "com.x.first", 1, true, {{"a", true, "/v/a.mp4"}}};
// Index 0 would put this game first if it were not skipped for carrying our own package name.
const FeedGame kOwn{"Ourselves", "com.airside.game", 0, true, {{"own", true, "/v/own.mp4"}}};
// Its video is available, so only the game's own flag can keep it out.
const FeedGame kOff{"Switched Off", "com.x.off", 2, false, {{"b", true, "/v/b.mp4"}}};
// The reverse case: the game is on, but its single video is off.
const FeedGame kNoVideo{"No Video", "com.x.novideo", 2, true, {{"b", false, "/v/b.mp4"}}};
// One video on and one off, so whatever way a video is picked, it has to be "b".
const FeedGame kSecond{"Second", "com.x.second", 2, true, {{"b", true, "/v/b.mp4"}, {"gone", false, "/v/gone.mp4"}}};

TEST_F(CrossManagerTest, GamesFollowTheirIndexAndSkipOurOwnTheSwitchedOffAndTheVideoless) {
  // Indexes 3, 0, 2, 1, 2, 2, out of order on purpose. Without our own, the switched-off and the
  // videoless game, 3, 1, 2 remain and must play as 1, 2, 3.
  CrossManager* promo = Start(Feed({kThird, kOwn, kOff, kFirst, kNoVideo, kSecond}));
  EXPECT_TRUE(log.Contains("Requested with success!"));
  std::vector<std::string> shown;
  promo->ShowPromo();
  // "Playing" already holds once a show has been asked for, before any picture is visible.
  EXPECT_TRUE(promo->IsPromoPlaying());
  EXPECT_FALSE(promo->ownCanvas->enabled()) << "the window waits for the prepared video";
  // Each finished video is followed by the next game's; after the last the queue starts over.
  ASSERT_TRUE(StepUntil([&] {
    // The same video is seen on many steps, so a name is added only when it differs from the last
    // one. The fourth entry proves the return to the start of the queue.
    if (Shown(promo) && (shown.empty() || shown.back() != promo->currentGame.gameName))
      shown.push_back(promo->currentGame.gameName);
    return shown.size() >= 4;
  }, 60));
  EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second", "Third", "First"}));
  EXPECT_EQ(Requests("/v/own.mp4"), 0u) << "our own game is never promoted";
  EXPECT_EQ(Requests("/v/gone.mp4"), 0u) << "an unavailable video is never picked";
  engine.Step(1 / 60.f);
  EXPECT_EQ(promo->gameName->text, "First") << "the name follows the video a frame later";
  EXPECT_EQ(promo->playText->text, "PLAY NOW");
  EXPECT_EQ(promo->buttonImage->color, Color::FromHex(0xFF8800));
}

TEST_F(CrossManagerTest, AShippedClipPlaysInsteadOfItsLink) {
  // No clip is served for this link, so only the shipped file can bring the window up.
  FeedGame game{"Shipped", "com.x.shipped", 1, true, {{"shipped_clip", true, "/v/missing.mp4"}}};
  CrossManager* promo = Start(Feed({game}));
  promo->ShowPromo();
  ASSERT_TRUE(StepUntil([&] { return Shown(promo); }, 10));
  EXPECT_EQ(std::filesystem::path(promo->videoPlayer->url).filename(), "shipped_clip.mp4");
  EXPECT_EQ(Requests("/v/missing.mp4"), 0u);
}

TEST_F(CrossManagerTest, AFeedWithNothingToPromoteShowsNothingAndStopsAsking) {
  struct Case {
    const char* name;
    std::vector<FeedGame> games;
  };
  // The game and its video are both available; only the scheme of the link rules it out.
  const FeedGame localFile{"Local", "com.x.local", 1, true, {{"l", true, "file:///etc/passwd"}}};
  const Case cases[] = {{"only our own and switched-off games", {kOwn, kOff, kNoVideo}},
                        {"a video that is not a web address", {localFile}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrossManager* promo = Start(Feed(c.games));
    // Three shows with time in between, against a single log line expected below: later shows must
    // neither repeat the message nor start a request.
    for (int i = 0; i < 3; ++i) {
      promo->ShowPromo();
      StepSeconds(0.5);
    }
    EXPECT_FALSE(promo->IsPromoPlaying()) << "nothing is shown, so nothing is playing";
    EXPECT_FALSE(promo->ownCanvas->enabled());
    EXPECT_TRUE(promo->videoPlayer->url.empty()) << "no video was ever prepared";
    EXPECT_EQ(VideoRequests(), 0u);
    EXPECT_EQ(log.Count("No game of the feed can be promoted here"), 1);
    // Create() returns the existing window while there is one, so this one has to go at once for
    // the next case to read its own feed.
    GameObject::DestroyImmediate(promo->gameObject());
    log.Clear();
  }
}

TEST_F(CrossManagerTest, VideosThatAllFailStopAfterOnePass) {
  FeedGame a{"A", "com.x.a", 1, true, {{"a", true, "/v/broken-a.mp4"}}};
  FeedGame b{"B", "com.x.b", 2, true, {{"b", true, "/v/broken-b.mp4"}}};
  // The server does answer these requests; what fails is opening the content as a video.
  server.answers["/v/broken-a.mp4"] = server.answers["/v/broken-b.mp4"] = "not a video";
  CrossManager* promo = Start(Feed({a, b}));
  promo->ShowPromo();
  // Far longer than two failures need, so a window that kept going round would show up as more
  // than two requests.
  StepSeconds(4);
  EXPECT_EQ(VideoRequests(), 2u) << "each game is tried once, then the window rests";
  EXPECT_FALSE(promo->IsPromoPlaying());
  EXPECT_FALSE(promo->ownCanvas->enabled());
  EXPECT_TRUE(log.Contains("No video of the feed could be played"));
  promo->ShowPromo();
  StepSeconds(2);
  // A total for the test: two from the first pass and two more from this one.
  EXPECT_EQ(VideoRequests(), 4u) << "a later show tries again";
}

TEST_F(CrossManagerTest, AVideoPreparedAfterAHideStaysHiddenUntilTheNextShow) {
  CrossManager* promo = Start(Feed({kFirst, kSecond}));
  promo->ShowPromo();
  // No step runs between the two calls, so the hide comes before the video can be ready. The
  // preparation still finishes, as the wait below shows; only its display is held back.
  promo->HidePromo();
  EXPECT_FALSE(promo->IsPromoPlaying());
  ASSERT_TRUE(StepUntil([&] { return promo->videoPlayer->isPrepared(); }, 10));
  StepSeconds(0.5);
  EXPECT_FALSE(promo->ownCanvas->enabled()) << "the window never shows while it is not playing";
  EXPECT_FALSE(promo->videoPlayer->isPlaying());
  // Counted before the second show, so an equal count afterwards proves that the prepared video
  // was used.
  const size_t asked = VideoRequests();
  promo->ShowPromo();
  EXPECT_TRUE(Shown(promo)) << "the prepared video shows at once";
  EXPECT_EQ(promo->currentGame.gameName, "First");
  EXPECT_EQ(VideoRequests(), asked) << "nothing new is prepared";

  // Hidden during the video, it resumes where it stopped.
  StepSeconds(0.3);
  promo->HidePromo();
  promo->HidePromo();  // hiding twice does nothing more
  const double at = promo->videoPlayer->time();
  // About 0.3 s of the one-second clip has played. The bound of 0.1 allows for a slow start and
  // still rules out a position of zero, which would hide a restart below.
  EXPECT_GT(at, 0.1);
  StepSeconds(0.5);
  EXPECT_EQ(promo->videoPlayer->time(), at);
  promo->ShowPromo();
  promo->ShowPromo();  // showing twice does nothing more
  EXPECT_TRUE(Shown(promo));
  EXPECT_EQ(promo->currentGame.gameName, "First");
  // Compared before any step, so the video has had no time to move on; a restart would read 0
  // here.
  EXPECT_EQ(promo->videoPlayer->time(), at);
}

TEST_F(CrossManagerTest, TappingTheWindowOpensTheFormattedLinkAndAnimatesOnce) {
  // Left unencoded, the "&" would end the value after "PLAY" and begin a new parameter. A single
  // colour and a single text also make the description predictable, whichever way they are picked.
  CrossManager* promo = Start(Feed({kFirst}, R"(["FF8800"])", R"(["PLAY & WIN"])"));
  promo->ShowPromo();
  ASSERT_TRUE(StepUntil([&] { return Shown(promo); }, 10));
  TapWindow(promo);
  ASSERT_EQ(UrlOpener::Current().opened.size(), 1u);
  // The description "colour-text-video" goes in whole as one encoded value.
  EXPECT_EQ(UrlOpener::Current().opened[0], server.url() + "/click?p=com.airside.game&b=FF8800-PLAY%20%26%20WIN-a");
  EXPECT_TRUE(promo->clickAnimationRunning);
  promo->OnFireButtonPressed();  // a second tap while the card is still growing
  EXPECT_EQ(UrlOpener::Current().opened.size(), 2u) << "every tap opens the link";
  float peak = 1;
  // Keeps the largest scale seen on any step until the animation ends, with one second as the
  // limit.
  StepUntil([&] {
    peak = std::max(peak, promo->ownCanvas->transform()->GetChild(0)->localScale().x);
    return !promo->clickAnimationRunning;
  }, 1);
  // The tolerance is for steps that fall just beside the peak.
  EXPECT_NEAR(peak, 1.05f, 0.01f);
  EXPECT_FLOAT_EQ(promo->ownCanvas->transform()->GetChild(0)->localScale().x, 1.f) << "one animation, back to 1";
}

TEST_F(CrossManagerTest, AClickLinkThatIsNotAWebAddressIsRefused) {
  for (const char* link : {"javascript:alert({0})", "intent://{0}#Intent;end", "file:///tmp/{1}"}) {
    SCOPED_TRACE(link);
    // A copy with a playable video, so that only the click link differs from a good game.
    FeedGame game = kFirst;
    game.click = link;
    CrossManager* promo = Start(Feed({game}));
    promo->ShowPromo();
    // A bad click link does not stop the promotion: the video still shows, and the refusal comes
    // with the tap.
    ASSERT_TRUE(StepUntil([&] { return Shown(promo); }, 10));
    promo->OnFireButtonPressed();
    EXPECT_TRUE(UrlOpener::Current().opened.empty());
    EXPECT_TRUE(log.Contains("Click link of First refused"));
    GameObject::DestroyImmediate(promo->gameObject());
  }
}

TEST_F(CrossManagerTest, AFeedThatCannotBeUsedMeansNoPromotion) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    // The log line that tells the feed has been dealt with; the test waits for it before it asks
    // for a show.
    const char* line;
  };
  // The first body is valid JSON without any games, so it is read with success and still promotes
  // nothing. The last is ten bytes over the limit.
  const Case cases[] = {
      {"an error text", R"({"error":"no such file"})", 200, "Requested with success!"},
      {"not JSON", "<html>", 200, "The feed could not be read (not JSON)"},
      {"a failed request", "{}", 404, "feed.json: Error:"},
      {"larger than 1 MB", std::string(CrossManager::kMaxFeedBytes + 10, ' '), 200, "feed.json: Error:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Start(), which sends the request that must get this status.
    server.status = c.status;
    CrossManager* promo = Start(c.body, false);
    ASSERT_TRUE(StepUntil([&] { return log.Contains(c.line); }, 5));
    promo->ShowPromo();
    StepSeconds(0.3);
    EXPECT_TRUE(promo->games.GameData.empty());
    EXPECT_FALSE(promo->IsPromoPlaying());
    EXPECT_TRUE(promo->videoPlayer->url.empty());
    GameObject::DestroyImmediate(promo->gameObject());
    // The last two cases wait for the same line, so without this the oversized feed would pass on
    // the entry left by the failed request.
    log.Clear();
  }
  server.status = 200;
}

TEST_F(CrossManagerTest, WithoutAFeedAddressItSaysSoOnceAndAsksNobody) {
  // Created directly, because Start() would set the address.
  CrossManager* promo = CrossManager::Create();
  EXPECT_EQ(CrossManager::Create(), promo) << "a second copy destroys itself";
  StepSeconds(0.5);
  promo->ShowPromo();
  EXPECT_EQ(log.Count("No feed address (xpromo.url)"), 1);
  EXPECT_TRUE(server.Take().empty());
  EXPECT_FALSE(promo->IsPromoPlaying());
}

TEST_F(CrossManagerTest, KeysSShowAndHHideTheWindow) {
  CrossManager* promo = Start(Feed({kFirst}));
  // No ShowPromo() call here: the key alone has to start the promotion, and the video then needs
  // time to prepare.
  Keyboard::Press(Key::S);
  ASSERT_TRUE(StepUntil([&] { return Shown(promo); }, 10));
  Keyboard::Press(Key::H);
  // One step is enough for H, as hiding waits for nothing.
  engine.Step(1 / 60.f);
  EXPECT_FALSE(promo->IsPromoPlaying());
  EXPECT_FALSE(promo->ownCanvas->enabled());
}

TEST(CrossPromoColors, HtmlColoursParseAndOthersAreRefused) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  // Three digits are doubled, so "#f80" is FF8800; eight digits carry alpha last, so 80 is 128 of
  // 255. The "#" is required, five digits match no form, and "#red" has the right length but "r"
  // is no hex digit.
  const Case cases[] = {
      {"#FF8800", true, Color::FromHex(0xFF8800)},   {"#f80", true, Color::FromHex(0xFF8800)},
      {"#FF880080", true, Color::FromHex(0xFF8800, 128 / 255.f)}, {"#", false, {}},
      {"#GG0000", false, {}},                        {"FF8800", false, {}},
      {"#12345", false, {}},                         {"#red", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color out = Color::White();
    EXPECT_EQ(CrossManager::ParseHtmlColor(c.text, out), c.ok);
    // After a refusal the content of the output is left open, so callers should use it only when
    // the result is true.
    if (c.ok) EXPECT_EQ(out, c.color);
  }
}

}  // namespace
}  // namespace airside::test
