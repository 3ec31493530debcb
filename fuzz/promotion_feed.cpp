// The cross-promotion feed ("xpromo.url"): whatever it holds, the games the window may promote are
// available ones with at least one playable video, every video is a shipped clip or a web address, and
// the click link built from the feed is an http or https address or nothing.
#include <cctype>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/device_info.h"
#include "engine/platform/url_opener.h"
#include "fuzz/fuzz_support.h"
#include "game/sdk/cross_manager.h"
#include "game/sdk/mirel_ads_loader.h"

namespace {

CrossManager& Window() {
  static CrossManager* window = airside::GameObject::Create("CrossManager")->AddComponent<CrossManager>();
  return *window;
}

bool WebOrEmpty(const std::string& link) {
  if (link.empty()) return true;
  std::string scheme = link.substr(0, 8);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  GameList list;
  std::string why;
  if (!GameList::Parse(text, list, &why)) {
    fuzz::Require(!why.empty(), "a feed refused without a reason");
    return 0;
  }
  for (const std::string& colour : list.Colors) {
    airside::Color c;
    (void)CrossManager::ParseHtmlColor("#" + colour, c);
  }
  CrossManager& window = Window();
  window.games = std::move(list);
  const std::string own = airside::DeviceInfo::ApplicationIdentifier();
  for (const GameData& game : window.EligibleGames()) {
    fuzz::Require(game.available && game.bundleID != own, "an unavailable game or this game itself promoted");
    fuzz::Require(!game.VideoContent.empty(), "a promoted game without a video");
    for (const VideoContent& video : game.VideoContent)
      fuzz::Require(video.available && (window.videoClips.count(video.name) || airside::UrlOpener::IsWebAddress(video.link)),
                    "a promoted video that is neither a shipped clip nor a web address");
    std::string link = MirelAds::Core::FormatLink(game.clickTrackerURL, {own, "colour-text-" + game.gameName});
    fuzz::Require(WebOrEmpty(link), "a click link that is neither http nor https");
  }
  return 0;
}
