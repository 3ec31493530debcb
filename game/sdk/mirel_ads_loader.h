#pragma once
// The in-house ads' loader: one ad description from our own ad server, the promoted game's icon, and the
// animated end card, each as a cooperative routine run on the object that asks. Everything it fetches comes
// from the network, so each kind is capped in size before it is decoded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/flow/routine.h"
#include "engine/render/image.h"

namespace MirelAds {

// One in-house ad as the ad server describes it; members missing from the JSON stay empty.
struct AdData {
  std::string gameName;
  std::string campaignName;
  std::string icon;
  std::string videoName;
  std::string videoLink;
  std::string endCardName;
  std::string endCardLink;
  std::string clickTrackerURL;
  std::string impressionTrackerURL;
};

class Core {
 public:
  static constexpr const char* kAdPath = "/api/LocalAds/GetAd";
  static constexpr const char* kServerSetting = "ads.url";  // the ad server's base address
  static constexpr size_t kMaxDescriptionBytes = size_t(1) << 20;
  static constexpr size_t kMaxIconBytes = size_t(4) << 20;
  static constexpr int kMaxIconSide = 4096;
  static constexpr size_t kMaxGifBytes = size_t(16) << 20;

  using AdLoaded = std::function<void(const AdData&)>;
  using AdFailed = std::function<void(float nextDelay)>;
  using IconLoaded = std::function<void(airside::TextureId)>;
  using GifLoaded = std::function<void(std::vector<airside::TextureId> frames, std::vector<float> delays)>;
  using Failed = std::function<void()>;

  // Waits `delay` real seconds, then asks the ad server for one ad. Exactly one of the two actions runs.
  static airside::Routine LoadAd(float delay, AdLoaded success, AdFailed failure);
  // The icon as a texture of the image registry (the caller removes it when done with it).
  static airside::Routine LoadIconAsync(std::string url, IconLoaded success, Failed failure);
  // Decodes one GIF record per frame; the textures belong to the caller.
  static airside::Routine LoadGif(std::string url, GifLoaded success, Failed failure);
  static void ConsoleLog(const std::string& message);

  // The server's answer: an ad, or nothing ("null", empty, or any text containing "error").
  enum class Answer { ad, none, error, unparsable };
  static Answer ReadAnswer(const std::string& body, AdData& out);
  // A GIF frame's stored delay in seconds: 0 and 1 hundredths mean 0.1 s.
  static float FrameDelaySeconds(int hundredths) { return hundredths <= 1 ? 0.1f : float(hundredths) / 100.f; }
  // A tracker or click link with its placeholders {0}, {1}, {2} replaced by the percent-encoded values and
  // spaces trimmed; empty unless the result is an http or https address.
  static std::string FormatLink(const std::string& pattern, const std::vector<std::string>& values);
  static std::string PercentEncode(const std::string& value);
  // The last path segment of an address (no query), as download failures name what failed.
  static std::string LastSegment(const std::string& url);
  // Outside text made safe for one log line (no control characters, bounded length).
  static std::string LogSafe(const std::string& text);
};

}  // namespace MirelAds
