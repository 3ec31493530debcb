#pragma once
// CrossManager: the small promotion window that plays short videos of our other games, with a play button
// that opens the promoted game's store link. The list of games, their videos, button texts and colours is
// a JSON feed downloaded once at start from the setting "xpromo.url". The panels decide when the window is
// visible (ShowPromo / HidePromo); the object survives scene changes and a second copy destroys itself.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/flow/routine.h"
#include "engine/render/image.h"

namespace airside {
class GameObject;
class VideoPlayer;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace airside

// One video of a promoted game: `name` is also the name of a clip shipped under "CrossVideos".
struct VideoContent {
  std::string name;
  bool available = false;
  std::string link;
};

struct GameData {
  std::string gameName;
  std::string bundleID;
  int index = 0;
  bool available = false;
  bool availableOnAndroid = false;
  std::vector<::VideoContent> VideoContent;
  std::string clickTrackerURL;       // {0} = our package, {1} = the button description
  std::string impressionTrackerURL;  // kept as the feed gives it; nothing sends it
};

// The feed document; members missing from the JSON (or of another type) stay empty.
struct GameList {
  std::vector<std::string> PlayNow;
  std::vector<std::string> Colors;  // HTML colours without the leading "#"
  std::vector<::GameData> GameData;

  // False (out untouched, why filled in) when the text is not a JSON object.
  static bool Parse(const std::string& text, GameList& out, std::string* why = nullptr);
};

class CrossManager : public airside::Component {
 public:
  static constexpr const char* kFeedSetting = "xpromo.url";
  static constexpr const char* kClipFolder = "CrossVideos";
  static constexpr size_t kMaxFeedBytes = size_t(1) << 20;
  static constexpr float kClickSpeed = 15;

  static inline airside::Ref<CrossManager> instance;

  airside::Ref<airside::ui::Canvas> ownCanvas;
  airside::Ref<airside::VideoPlayer> videoPlayer;
  airside::TextureId videoTexture = 0;
  airside::Ref<airside::ui::Image> rawImageVideo;
  airside::Ref<airside::ui::Image> buttonImage;
  airside::Ref<airside::ui::Text> gameName, playText;
  VideoContent videoContent;
  std::string buttonColor, buttonText;
  std::deque<GameData> queue;
  std::map<std::string, std::string> videoClips;  // clip name -> file
  GameData currentGame;
  GameList games;
  bool isReady = false;
  bool playing = false;
  bool clickAnimationRunning = false;
  std::string url;
  std::string content;

  // The window object with its layout and this component, as the start-up scene creates it.
  static CrossManager* Create();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadData();
  void ShowPromo();
  void HidePromo();
  bool IsPromoPlaying() const { return playing; }
  void OnFireButtonPressed();
  // Picks the next game's video and starts preparing it; false when no game of the feed can be shown.
  bool PrepareVideo();
  void PrepareVideo(airside::VideoPlayer& source);  // reached the end
  void PlayVideo(airside::VideoPlayer& source);     // prepared
  void ErrorReceived(airside::VideoPlayer& source, const std::string& why);

  // The games of the feed that may be promoted, in promotion order, each with its playable videos only.
  std::deque<GameData> EligibleGames() const;
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
  static bool ParseHtmlColor(const std::string& text, airside::Color& out);

 private:
  airside::Routine LoadDataAsync();
  airside::Routine ApplyPicksNextFrame(airside::Color color);
  airside::Routine ClickAnimation(float speed);
  void ShowPrepared();
  void LoadClips();

  bool duplicate_ = false;
  bool preparing_ = false;          // a video is being prepared
  bool preparedWhileHidden_ = false;
  int failuresInRow_ = 0;           // player errors since the last video that played
  bool nothingEligibleSaid_ = false;
};

// The demonstration keys of the window: S shows it, H hides it.
class XPromoExample : public airside::Component {
 public:
  void Update() override;
};
