/*
 * Downloads a JSON feed of games and plays their videos one after another in a small window whose
 * tap opens the current game's link. Awake connects the player's callbacks, Start begins the
 * download, and ShowPromo does nothing until the feed has given some games. PrepareVideo then
 * picks a video, the prepared callback leads through PlayVideo to ShowPrepared, and the end and
 * error callbacks move on to the next game. The flags playing, preparing_ and preparedWhileHidden_
 * keep these delayed steps in line with showing and hiding.
 */
#include "game/sdk/cross_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/media/video_player.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sdk/mirel_ads_loader.h"

using airside::Log;
using airside::Ref;
using airside::Routine;
using MirelAds::Core;

namespace {

airside::ImageRegistry& Images() { return airside::Engine::Current().System<airside::ImageRegistry>(); }

void Say(const std::string& line) { Log::Info("[CrossPromo] " + line); }

// The first object named `name` below `t` (depth first), or null.
airside::GameObject* FindChild(airside::Transform* t, const std::string& name) {
  for (int i = 0; i < t->childCount(); ++i) {
    airside::Transform* c = t->GetChild(i);
    if (c->gameObject()->name == name) return c->gameObject();
    if (airside::GameObject* deeper = FindChild(c, name)) return deeper;
  }
  return nullptr;
}

// Copies a member only when it is present and its JSON type fits T; otherwise the target keeps its
// default. Every T other than std::string and bool takes the integer branch.
template <class T> void Field(const nlohmann::json& j, const char* name, T& to) {
  auto it = j.find(name);
  if (it == j.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) to = it->get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) to = it->get<bool>();
  } else {
    // Read as 64 bits and clamped before narrowing, so 3000000000 becomes 2147483647 instead of
    // wrapping. A number written with a fraction, such as 2.0, is not an integer here and is
    // ignored.
    if (it->is_number_integer()) to = int(std::clamp<int64_t>(it->get<int64_t>(), INT32_MIN, INT32_MAX));
  }
}

void Strings(const nlohmann::json& j, const char* name, std::vector<std::string>& to) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_array()) return;
  for (const auto& v : *it)
    if (v.is_string()) to.push_back(v.get<std::string>());
}

bool IsVideoFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // Lower-casing lets CLIP.MP4 count as a video too. The parameter is unsigned char because
  // std::tolower is undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".mp4" || ext == ".webm" || ext == ".mkv" || ext == ".mov";
}

}  // namespace

// Only the outermost shape decides the result: "{}" succeeds and gives an empty list, which
// ShowPromo and PrepareVideo treat as nothing to show.
bool GameList::Parse(const std::string& text, GameList& out, std::string* why) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (why) *why = j.is_discarded() ? "not JSON" : "not a JSON object";
    return false;
  }
  GameList list;
  Strings(j, "PlayNow", list.PlayNow);
  Strings(j, "Colors", list.Colors);
  if (auto games = j.find("GameData"); games != j.end() && games->is_array())
    for (const auto& g : *games) {
      // An entry that is not an object is dropped, while an object with missing members is still
      // added. Its available flag then stays false, and EligibleGames filters it out later.
      if (!g.is_object()) continue;
      ::GameData game;
      Field(g, "gameName", game.gameName);
      Field(g, "bundleID", game.bundleID);
      Field(g, "index", game.index);
      Field(g, "available", game.available);
      Field(g, "availableOnAndroid", game.availableOnAndroid);
      Field(g, "clickTrackerURL", game.clickTrackerURL);
      Field(g, "impressionTrackerURL", game.impressionTrackerURL);
      if (auto videos = g.find("VideoContent"); videos != g.end() && videos->is_array())
        for (const auto& v : *videos) {
          if (!v.is_object()) continue;
          ::VideoContent video;
          Field(v, "name", video.name);
          Field(v, "available", video.available);
          Field(v, "link", video.link);
          game.VideoContent.push_back(std::move(video));
        }
      list.GameData.push_back(std::move(game));
    }
  out = std::move(list);
  return true;
}

// Widens the short forms to the long ones by doubling each digit, then reads two digits per
// channel. "#F80" becomes FF8800, which gives 1, 136/255 (about 0.53) and 0, with alpha 1 because
// no fourth pair exists. The output is written only on success, and ShowPrepared relies on that to
// keep the button's own colour.
bool CrossManager::ParseHtmlColor(const std::string& text, airside::Color& out) {
  if (text.size() < 2 || text[0] != '#') return false;
  std::string hex = text.substr(1);
  // Checking every digit first means std::stoi below cannot throw on a stray letter or accept a
  // sign or a space.
  if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) return false;
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    for (char c : hex) wide += std::string(2, c);
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return false;
  auto byte = [&](size_t i) { return float(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.f; };
  out = airside::Color(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f);
  return true;
}

void CrossManager::Awake() {
  if (instance && instance.Get() != this) {
    // Start and OnDestroy test this flag, so the extra copy neither downloads the feed nor clears
    // the first copy's instance.
    duplicate_ = true;
    airside::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject()->DontDestroyOnLoad();
  if (!ownCanvas) ownCanvas = GetComponentInChildren<airside::ui::Canvas>(true);
  // Stays off until a video is ready; ShowPrepared switches it on.
  if (ownCanvas) ownCanvas->SetEnabled(false);
  url = airside::Settings::Get(kFeedSetting);

  if (!videoPlayer) videoPlayer = GetComponent<airside::VideoPlayer>();
  if (airside::GameObject* raw = FindChild(transform(), "Video")) rawImageVideo = raw->GetComponent<airside::ui::Image>();
  if (videoPlayer && rawImageVideo) {
    const airside::vec2 size = rawImageVideo->GetComponent<airside::ui::RectTransform>()->sizeDelta;
    airside::Image image;
    // The texture takes the size of the layout box, with at least 2 pixels a side so that an empty
    // box still gives a real image.
    image.width = std::max(2, int(size.x));
    image.height = std::max(2, int(size.y));
    // Four bytes per pixel, all zero at first; a 156 by 277 box needs 172848 bytes. The cast comes
    // first so the whole product is computed as size_t.
    image.rgba.assign(size_t(image.width) * image.height * 4, 0);
    videoTexture = Images().Add(std::move(image));
    videoPlayer->targetTexture = videoTexture;
    rawImageVideo->sprite = videoTexture;
    rawImageVideo->color = airside::Color::White();
  }
  if (airside::GameObject* o = FindChild(transform(), "Game Name")) gameName = o->GetComponent<airside::ui::Text>();
  if (airside::GameObject* o = FindChild(transform(), "Play Text")) playText = o->GetComponent<airside::ui::Text>();
  if (airside::GameObject* o = FindChild(transform(), "Fake Button")) buttonImage = o->GetComponent<airside::ui::Image>();
  LoadClips();
  queue.clear();
  if (videoPlayer) {
    // The callbacks capture a Ref and test it before each use, so a call that comes once the
    // component is gone does nothing.
    Ref<CrossManager> self(this);
    videoPlayer->loopPointReached = [self](airside::VideoPlayer& p) {
      if (self) self->PrepareVideo(p);
    };
    videoPlayer->prepareCompleted = [self](airside::VideoPlayer& p) {
      if (self) self->PlayVideo(p);
    };
    videoPlayer->errorReceived = [self](airside::VideoPlayer& p, const std::string& why) {
      if (self) self->ErrorReceived(p, why);
    };
  }
}

// The feed is fetched from the first frame on, once the launch is really running (a launch that stops at
// its command line or display check says nothing about promotions).
void CrossManager::Start() {
  if (!duplicate_) LoadData();
}

void CrossManager::OnDestroy() {
  if (duplicate_) return;
  if (instance.Get() == this) instance = nullptr;
  if (videoTexture) Images().Remove(videoTexture);
  // Zero stands for no texture, the same value the member starts with.
  videoTexture = 0;
}

void CrossManager::LoadClips() {
  videoClips.clear();
  std::optional<std::string> folder = airside::Resources::ResolvePath(kClipFolder);
  std::error_code ec;
  if (!folder || !std::filesystem::is_directory(*folder, ec)) return;
  // The key is the file name without its extension, so intro.mp4 serves a feed video named
  // "intro". Two files with the same stem share one key, and the one visited last is kept. A
  // folder that cannot be opened gives an empty loop, because the error goes to ec.
  for (const auto& entry : std::filesystem::directory_iterator(*folder, ec))
    if (entry.is_regular_file(ec) && IsVideoFile(entry.path()))
      videoClips[entry.path().stem().string()] = entry.path().string();
}

void CrossManager::LoadData() {
  if (url.empty()) {
    Say("No feed address (xpromo.url): the promotion window stays hidden.");
    return;
  }
  StartCoroutine(LoadDataAsync());
}

Routine CrossManager::LoadDataAsync() {
  // There is no time limit: a launch that begins offline fetches the feed once the network can be
  // reached.
  co_await airside::WaitUntil([] { return airside::Network::IsReachable(); });
  // Shared with the response callback, which can therefore still store its answer if this routine
  // has already ended.
  auto answer = std::make_shared<std::optional<airside::HttpResponse>>();
  airside::HttpRequest request;
  request.url = url;
  request.maxResponseBytes = kMaxFeedBytes;
  airside::HttpClient::Current().Send(std::move(request), [answer](const airside::HttpResponse& r) { *answer = r; });
  auto* slot = answer.get();
  co_await airside::WaitUntil([slot] { return slot->has_value(); });
  const airside::HttpResponse& r = **slot;
  if (!r.ok()) {
    Log::Info(Core::LastSegment(url) + ": Error: " + Core::LogSafe(r.error));
    co_return;
  }
  Log::Info("Requested with success!");
  content = r.body;
  // A body containing the word "error" is taken as a failure message and is not parsed, so games
  // keeps what it held.
  if (content.find("error") == std::string::npos) {
    std::string why;
    if (!GameList::Parse(content, games, &why)) Say("The feed could not be read (" + why + "): no promotion this time.");
  }
  // Means that a successful response arrived, not that it held any games. Tapping depends on this
  // flag, while ShowPromo looks at the games list itself.
  isReady = true;
}

std::deque<GameData> CrossManager::EligibleGames() const {
  // Works on a copy because unusable videos are erased below and games must stay whole for the
  // next round.
  std::vector<GameData> sorted = games.GameData;
  // A stable sort keeps feed order among games with the same index.
  std::stable_sort(sorted.begin(), sorted.end(), [](const GameData& a, const GameData& b) { return a.index < b.index; });
  const bool android = airside::DeviceInfo::Platform() == "Android";
  const std::string own = airside::DeviceInfo::ApplicationIdentifier();
  std::deque<GameData> out;
  for (GameData& game : sorted) {
    // availableOnAndroid matters only on Android, while available is required everywhere. The
    // bundle test keeps the running game from promoting itself.
    if ((android && !game.availableOnAndroid) || game.bundleID == own || !game.available) continue;
    // A video plays from its shipped clip, or streams from a web address; anything else the feed names
    // (a local file, another scheme) is never opened.
    std::erase_if(game.VideoContent, [this](const VideoContent& v) {
      return !v.available || (!videoClips.count(v.name) && !airside::UrlOpener::IsWebAddress(v.link));
    });
    // Dropping games without a playable video guarantees PrepareVideo a non-empty list to pick
    // from.
    if (!game.VideoContent.empty()) out.push_back(std::move(game));
  }
  return out;
}

bool CrossManager::PrepareVideo() {
  if (games.GameData.empty() || !videoPlayer) return false;
  // Refilled only once it has run out, so every eligible game gets a turn before one repeats.
  // Indexes 3, 1, 2 play as 1, 2, 3 and then start again at 1.
  if (queue.empty()) queue = EligibleGames();
  if (queue.empty()) {
    if (!nothingEligibleSaid_) Say("No game of the feed can be promoted here: nothing to show.");
    nothingEligibleSaid_ = true;
    return false;
  }
  currentGame = std::move(queue.front());
  queue.pop_front();
  // The upper bound must be exclusive for the index to stay inside the list.
  videoContent = currentGame.VideoContent[size_t(airside::Random::Range(0, int(currentGame.VideoContent.size())))];
  auto clip = videoClips.find(videoContent.name);
  // A shipped clip wins over the link. Without a clip the link is a web address, since
  // EligibleGames let the video through.
  videoPlayer->url = clip != videoClips.end() ? clip->second : videoContent.link;
  // Both flags are set before Prepare, because the callbacks it leads to change them.
  preparing_ = true;
  preparedWhileHidden_ = false;
  videoPlayer->Prepare();
  return true;
}

void CrossManager::PrepareVideo(airside::VideoPlayer&) {
  // The end of a video brings the next game rather than a repeat, as long as the window is still
  // wanted.
  if (playing) PrepareVideo();
}

void CrossManager::ErrorReceived(airside::VideoPlayer&, const std::string& why) {
  preparing_ = false;
  Say("Video " + Core::LogSafe(videoContent.name) + " could not be played: " + Core::LogSafe(why));
  // A failure while hidden is not counted and starts nothing; with preparing_ cleared, the next
  // ShowPromo can prepare another video.
  if (!playing) return;
  // Every eligible game failed one after another (a dead network, say): stop here rather than trying
  // the same videos again and again; the next show starts over.
  if (++failuresInRow_ >= int(EligibleGames().size())) {
    Say("No video of the feed could be played: the window stays hidden until it is shown again.");
    // Gives the next show a full round of tries. With three eligible games, the first two failures
    // each move on to another game and the third reaches the limit. ShowPrepared also resets the
    // count, so only an unbroken run of failures ends here.
    failuresInRow_ = 0;
    playing = false;
    if (ownCanvas) ownCanvas->SetEnabled(false);
    return;
  }
  PrepareVideo();
}

void CrossManager::PlayVideo(airside::VideoPlayer&) {
  preparing_ = false;
  // A video that finished preparing after the window was hidden waits for the next show.
  if (!playing) {
    preparedWhileHidden_ = true;
    return;
  }
  ShowPrepared();
}

void CrossManager::ShowPrepared() {
  preparedWhileHidden_ = false;
  failuresInRow_ = 0;
  if (ownCanvas) ownCanvas->SetEnabled(true);
  // Starts from the current colour, which therefore stays when the feed has no colours or the
  // picked one cannot be read.
  airside::Color color = buttonImage ? buttonImage->color : airside::Color::White();
  if (!games.Colors.empty()) {
    buttonColor = games.Colors[size_t(airside::Random::Range(0, int(games.Colors.size())))];
    if (!ParseHtmlColor("#" + buttonColor, color))
      Say("Button colour '" + Core::LogSafe(buttonColor) + "' is not an HTML colour: the button keeps its own.");
  }
  if (!games.PlayNow.empty()) buttonText = games.PlayNow[size_t(airside::Random::Range(0, int(games.PlayNow.size())))];
  videoPlayer->Play();
  StartCoroutine(ApplyPicksNextFrame(color));
}

// The colour is passed by value because it is a local of ShowPrepared, which has returned by the
// time this resumes. The game name and button text are read from the members at that later moment.
Routine CrossManager::ApplyPicksNextFrame(airside::Color color) {
  co_await airside::NextFrame{};
  if (gameName) gameName->text = currentGame.gameName;
  if (buttonImage) buttonImage->color = color;
  if (playText && !buttonText.empty()) playText->text = buttonText;
}

// Chooses between three ways to start: resume a paused video, show one that became ready while
// hidden, or prepare a new one. If a video is already being prepared, it only sets playing, and
// PlayVideo opens the window when the player reports back.
void CrossManager::ShowPromo() {
  if (!videoPlayer || !ownCanvas || games.GameData.empty() || playing) return;
  if (videoPlayer->isPaused()) {
    ownCanvas->SetEnabled(true);
    videoPlayer->Play();
  } else if (preparedWhileHidden_ && videoPlayer->isPrepared()) {
    playing = true;
    // Called directly because the prepared callback has already fired for this video and will not
    // open the window.
    ShowPrepared();
    return;
  } else if (!preparing_ && !PrepareVideo()) {
    return;  // nothing can be shown: the window stays hidden and says it is not playing
  }
  // The window is wanted from here on, though the canvas may stay off until the video is ready.
  playing = true;
}

void CrossManager::HidePromo() {
  if (!videoPlayer || !ownCanvas || !playing) return;
  // Pausing instead of stopping lets the next ShowPromo carry on with the same video.
  videoPlayer->Pause();
  ownCanvas->SetEnabled(false);
  playing = false;
}

void CrossManager::OnFireButtonPressed() {
  if (!isReady) return;
  // Joins what the player saw at the tap: FF8800, Play and intro give "FF8800-Play-intro", which
  // is handed to the click link.
  const std::string description = buttonColor + "-" + buttonText + "-" + videoContent.name;
  const std::string link =
      Core::FormatLink(currentGame.clickTrackerURL, {airside::DeviceInfo::ApplicationIdentifier(), description});
  if (link.empty())
    Say("Click link of " + Core::LogSafe(currentGame.gameName) + " refused: not an http or https address.");
  else
    airside::UrlOpener::OpenURL(link);
  // Runs for a refused link as well, so the tap still gets visible feedback.
  StartCoroutine(ClickAnimation(kClickSpeed));
}

Routine CrossManager::ClickAnimation(float speed) {
  // A tap during a running animation is ignored, since two routines would both be setting the same
  // scale.
  if (clickAnimationRunning || !ownCanvas || ownCanvas->transform()->childCount() == 0) co_return;
  clickAnimationRunning = true;
  Ref<airside::Transform> target(ownCanvas->transform()->GetChild(0));
  // Two passes: the card grows from 1 to 1.05, then shrinks back to 1.
  for (float from : {1.f, 1.05f}) {
    const float to = from == 1.f ? 1.05f : 1.f;
    for (float progress = 0; progress < 1;) {
      // The cap makes each pass end exactly on its target scale. At speed 15 and 60 frames a
      // second, progress grows by about 0.25 a frame, or roughly four frames a pass. Unscaled time
      // keeps the pace independent of the game's time scale.
      progress = std::min(1.f, progress + speed * airside::Time::unscaledDeltaTime());
      // Tested at every step because the card may be destroyed during the waits between frames.
      if (target) target->SetLocalScale(airside::vec3(from + (to - from) * progress));
      co_await airside::NextFrame{};
    }
  }
  clickAnimationRunning = false;
}

void XPromoExample::Update() {
  CrossManager* promo = CrossManager::instance.Get();
  // No manager exists before the first one wakes or after it is destroyed.
  if (!promo) return;
  if (airside::Keyboard::GetKeyDown(airside::Key::S)) promo->ShowPromo();
  if (airside::Keyboard::GetKeyDown(airside::Key::H)) promo->HidePromo();
}
