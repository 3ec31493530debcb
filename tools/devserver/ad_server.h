#pragma once
// The in-house ad server of the dev server: answers the game's ad requests with one of a few ads of our own
// made-up games, and serves their icons, videos and end cards, drawn and encoded here on first use (nothing
// is downloaded or copied). It can be told to answer "null", an error text, bad JSON, nothing, or slowly,
// to exercise the game's retries.
//   POST /api/LocalAds/GetAd            form BundleId, Language -> an ad description (JSON)
//   GET  /ads/icon/<id>.png, /ads/video/<id>.mp4, /ads/card/<id>.gif
//   GET  /ads/impression, /ads/click    tracker hits (kept with their query, see GET /received)
//   GET  /ads/answer[?set=MODE]         the current answer mode; MODE: ad, null, error, badjson, empty, slow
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
