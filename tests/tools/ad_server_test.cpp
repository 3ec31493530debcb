// The dev server's in-house ad server: ads chosen by package and language, creatives the game can decode,
// the answer modes that exercise the game's retries, and tracker hits kept with their values.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/media/gif_decoder.h"
#include "engine/media/video_stream.h"
#include "engine/render/image.h"
#include "tools/devserver/dev_server.h"

namespace airside::devserver {
namespace {

using nlohmann::json;

// Runs a real server inside the test process and talks to it over loopback, so the answers pass
// through actual HTTP. Each test gets its own server, and with it its own answer mode and kept
// requests.
class AdServerTest : public ::testing::Test {
 protected:
  AdServerTest() {
    DevServerOptions o;
    // Port 0 lets the system pick a free one. The real number is known only after Start, which is
    // why the client is created after it.
    o.port = 0;
    o.quiet = true;
    server = std::make_unique<DevServer>(o);
    EXPECT_TRUE(server->Start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(30, 0);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
  // Sends the request as a form post, and looks at the body alone, not the status. A failed
  // connection gives a text of its own, so it can't pass for the empty body that one answer mode
  // sends.
  std::string Ask(const std::string& package, const std::string& language = "English") {
    httplib::Params form{{"BundleId", package}, {"Language", language}};
    auto r = client->Post("/api/LocalAds/GetAd", form);
    return r ? r->body : "(no answer)";
  }
  std::string Fetch(const std::string& url) {
    auto r = client->Get(url.substr(Base().size()));
    return r && r->status == 200 ? r->body : "";
  }

  std::unique_ptr<DevServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(AdServerTest, ChoosesAnotherGameInTheAskersLanguageWithDecodableCreatives) {
  json ad = json::parse(Ask("com.airside.game", "Dutch"));
  ASSERT_TRUE(ad.is_object());
  EXPECT_EQ(ad["gameName"], "Torenstapel");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // link begins with this server's own base.
  for (const char* link : {"icon", "videoLink", "endCardLink"})
    EXPECT_EQ(ad[link].get<std::string>().rfind(Base(), 0), 0u) << link << " is served here";

  std::string icon = Fetch(ad["icon"]);
  std::string error;
  auto image = DecodeImage({icon.begin(), icon.end()}, 4096, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 256);

  std::string card = Fetch(ad["endCardLink"]);
  GifDecoder gif({card.begin(), card.end()});
  // Frames are read only after the whole card has decoded. More than one frame means that it is
  // animated.
  ASSERT_EQ(gif.DecodeAll(), GifDecoder::Status::done) << gif.error();
  EXPECT_GT(gif.frames().size(), 1u);

  // The stream gets the full address and loads the clip itself, not through the test's client, so
  // this also covers fetching as a player would do it.
  VideoStream video(ad["videoLink"].get<std::string>(), 108, 192);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Preparing goes on while this thread sleeps, so the state is polled. The deadline turns a
  // stream that never gets ready into a failed check below instead of a hang.
  while (video.state() == VideoStream::State::preparing && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(video.state(), VideoStream::State::ready) << video.error();
  EXPECT_NEAR(video.length(), 8.0, 0.2);
  EXPECT_NE(video.sound(), nullptr) << "the ad has a sound track";

  // Asked several times, since a single answer could avoid the asker's game by chance. Ask
  // defaults to English, so the English name is the one to compare.
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(json::parse(Ask("com.airside.towerstack"))["gameName"], "Tower Stack") << "never the asker's own game";
}

TEST_F(AdServerTest, AnswerModesAndTrackerHitsKeptWithTheirValues) {
  struct Case { const char* mode; std::string body; };
  // Bodies are compared byte for byte. They cover valid JSON that is no object, plain text, JSON
  // cut off in the middle and nothing at all.
  const Case cases[] = {{"null", "null"}, {"error", "Internal error: no campaign for this request"},
                        {"badjson", "{\"gameName\": \"Tower"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(client->Get((std::string("/ads/answer?set=") + c.mode).c_str()));
    EXPECT_EQ(Ask("com.airside.game"), c.body);
  }
  // An unknown mode is refused with 400 rather than accepted silently.
  auto bad = client->Get("/ads/answer?set=sometimes");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);

  // %2B is an encoded plus sign. The kept target must still hold it encoded, because a bare plus
  // in a query is commonly read as a space.
  client->Get("/ads/impression?package=com.airside.game&kind=interstitial&creative=towerstack_video%2Btowerstack_card");
  auto kept = client->Get("/received?path=/ads/impression");
  ASSERT_TRUE(kept);
  // Records come one per line, and the first is enough here. If there is no line break, find gives
  // npos and substr takes the whole body.
  json line = json::parse(kept->body.substr(0, kept->body.find('\n')));
  EXPECT_EQ(line["target"], "/ads/impression?package=com.airside.game&kind=interstitial&creative=towerstack_video%2Btowerstack_card");
  // No new ad request is needed: those made in the loop above are still kept, whatever answer mode
  // they met.
  auto form = client->Get("/received?path=/api/LocalAds/GetAd");
  ASSERT_TRUE(form);
  EXPECT_NE(form->body.find("BundleId=com.airside.game"), std::string::npos) << "ad requests are kept with their form";
}

TEST_F(AdServerTest, CrossPromotionFeedListsOurGamesWithServedVideosAndKeepsClicks) {
  auto r = client->Get("/crosspromo.json");
  ASSERT_TRUE(r);
  json feed = json::parse(r->body);
  ASSERT_TRUE(feed["GameData"].is_array());
  EXPECT_FALSE(feed["PlayNow"].empty());
  EXPECT_FALSE(feed["Colors"].empty());
  EXPECT_EQ(r->body.find("error"), std::string::npos) << "the game takes any text with \"error\" as no feed";
  // Gathered over the whole list with |=, so one matching game or video anywhere is enough and the
  // order of the feed doesn't matter.
  bool own = false, unavailable = false, shipped = false;
  for (const json& g : feed["GameData"]) {
    own |= g["bundleID"] == "com.airside.game";
    unavailable |= g["available"] == false;
    EXPECT_EQ(g["clickTrackerURL"].get<std::string>().rfind(Base() + "/xpromo/click?", 0), 0u);
    for (const json& v : g["VideoContent"]) {
      shipped |= v["name"] == AdServer::kShippedClipName;
      // Follows each listed link to make sure that the feed names no video the server can't
      // deliver.
      auto video = client->Get(v["link"].get<std::string>().substr(Base().size()));
      ASSERT_TRUE(video);
      EXPECT_EQ(video->status, 200) << v["link"];
      EXPECT_EQ(video->get_header_value("Content-Type"), "video/mp4");
    }
  }
  EXPECT_TRUE(own) << "our own package is listed, to show that the game skips it";
  EXPECT_TRUE(unavailable);
  EXPECT_TRUE(shipped) << "one video is named like the clip the game ships";
  // The button value contains encoded spaces, and the check below expects them back unchanged.
  client->Get("/xpromo/click?package=com.airside.game&button=43A047-PLAY%20NOW-towerstack_promo&game=towerstack");
  auto kept = client->Get("/received?path=/xpromo/click");
  ASSERT_TRUE(kept);
  EXPECT_NE(kept->body.find("button=43A047-PLAY%20NOW-towerstack_promo"), std::string::npos);
}

}  // namespace
}  // namespace airside::devserver
