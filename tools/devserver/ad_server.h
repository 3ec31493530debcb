#pragma once
// The in-house ad server of the dev server: answers the game's ad requests with one of a few ads of our own
// made-up games, and serves their icons, videos and end cards, drawn and encoded here on first use (nothing
// is downloaded or copied). It can be told to answer "null", an error text, bad JSON, nothing, or slowly,
// to exercise the game's retries.
//   POST /api/LocalAds/GetAd            form BundleId, Language -> an ad description (JSON)
//   GET  /ads/icon/<id>.png, /ads/video/<id>.mp4, /ads/card/<id>.gif
//   GET  /ads/impression, /ads/click    tracker hits (kept with their query, see GET /received)
//   GET  /ads/answer[?set=MODE]         the current answer mode; MODE: ad, null, error, badjson, empty, slow
//   GET  /crosspromo.json               the cross-promotion feed: our made-up games with videos on this server,
//                                       plus the game's own package and an unavailable game (both never shown)
//   GET  /xpromo/click                  the feed's click link (kept with its query, see GET /received)
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace airside::devserver {

enum class AdAnswer { ad, null, error, badJson, empty, slow };
bool ParseAdAnswer(const std::string& text, AdAnswer& out);
const char* ToString(AdAnswer answer);

struct AdServerOptions {
  AdAnswer answer = AdAnswer::ad;
  double slowSeconds = 35;  // longer than the game's whole-transfer timeout
};

struct PromotedGame {
  std::string id;
  std::string package;
  std::map<std::string, std::string> names;  // by language ("English" always present)
  unsigned color = 0;                        // theme of its creatives, 0xRRGGBB
};

// A clip of a promoted game's little scene, without sound (the shipped cross-promotion clips).
struct ClipSize {
  int width = 540, height = 960, framesPerSecond = 24, frameCount = 192;
};
bool WritePromoClip(const PromotedGame& game, const ClipSize& size, const std::string& path);

class AdServer {
 public:
  explicit AdServer(AdServerOptions options);

  // Adds the routes. keep records a request like the event endpoints do; base gives this server's address.
  void Mount(httplib::Server& server, std::function<void(const httplib::Request&)> keep,
             std::function<std::string()> base);
  void SetAnswer(AdAnswer answer);
  AdAnswer answer() const;
  const std::vector<PromotedGame>& games() const { return games_; }
  // The ad a request of this package and language gets, or null when every game is the asker's own.
  const PromotedGame* Choose(const std::string& package);
  std::string Describe(const PromotedGame& game, const std::string& language, const std::string& base) const;
  // The cross-promotion feed; one video of the first game carries the name of the clip the game ships.
  std::string CrossPromoFeed(const std::string& base) const;
  static constexpr const char* kShippedClipName = "towerstack_promo";

  // The creatives, made on first use and kept; empty on an encoding failure.
  const std::string& Icon(const PromotedGame& game);
  const std::string& Video(const PromotedGame& game);
  const std::string& Card(const PromotedGame& game);

 private:
  const PromotedGame* Find(const std::string& id) const;

  AdServerOptions options_;
  std::vector<PromotedGame> games_;
  mutable std::mutex mutex_;
  size_t next_ = 0;
  std::map<std::string, std::string> made_;  // "<kind>/<id>" -> bytes
};

}  // namespace airside::devserver
