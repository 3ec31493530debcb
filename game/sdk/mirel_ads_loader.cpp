/*
 * Fetches ad descriptions, icons and GIF end cards over HTTP, in coroutines that give the frame
 * back while they wait. Each routine sends its request through Fetch, waits until the shared slot
 * holds an answer, then parses or decodes it and reports through a success or a failure action.
 * The text helpers turn outside text into log lines and links. No state is kept between calls: the
 * growing retry wait goes out through the failure action and comes back as the next delay.
 */
#include "game/sdk/mirel_ads_loader.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/media/gif_decoder.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/url_opener.h"

namespace MirelAds {

using airside::HttpClient;
using airside::HttpRequest;
using airside::HttpResponse;
using airside::NextFrame;
using airside::WaitForSecondsRealtime;
using airside::WaitUntil;

namespace {

// Sends the request and leaves the answer in the returned slot when it arrives; a routine waits on it.
std::shared_ptr<std::optional<HttpResponse>> Fetch(HttpRequest request) {
  // The callback holds its own share of the slot, so an answer that arrives after the waiting
  // routine is gone still has valid memory to write to.
  auto slot = std::make_shared<std::optional<HttpResponse>>();
  HttpClient::Current().Send(std::move(request), [slot](const HttpResponse& r) { *slot = r; });
  return slot;
}

// Fetches one creative (bounded) unless the game is offline, which it says in the given line; the answer is
// left in *out (nothing when offline). The caller's routine awaits it.
airside::Routine Download(std::string url, size_t maxBytes, const char* offlineLine, std::optional<HttpResponse>* out) {
  // The address is taken by value because the coroutine can outlive the caller's argument. The
  // target of out must stay valid until this routine ends, which holds for a local of the routine
  // awaiting it.
  if (!airside::Network::IsReachable()) {
    Core::ConsoleLog(offlineLine);
    co_return;
  }
  HttpRequest request;
  request.url = std::move(url);
  request.maxResponseBytes = maxBytes;
  auto slot = Fetch(std::move(request));
  // The predicate uses a plain pointer; slot stays in this routine's frame and keeps the target
  // alive through the wait.
  auto* answer = slot.get();
  co_await WaitUntil([answer] { return answer->has_value(); });
  *out = std::move(*answer);
}

airside::ImageRegistry& Images() { return airside::Engine::Current().System<airside::ImageRegistry>(); }

}  // namespace

std::string Core::LastSegment(const std::string& url) {
  // A path such as a/card.gif/?v=2 loses its query, then its trailing slash, and gives card.gif.
  // Without a ? or # the npos result keeps the whole text.
  std::string path = url.substr(0, url.find_first_of("?#"));
  while (!path.empty() && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Core::ConsoleLog(const std::string& message) { airside::Log::Info("[MirelAds] " + message); }

std::string Core::LogSafe(const std::string& text) {
  std::string out;
  // The cast matters where char is signed: without it, bytes of 0x80 and above would be negative,
  // count as control characters and blank out non-ASCII text.
  for (char c : text.substr(0, 300)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  return out;
}

Core::Answer Core::ReadAnswer(const std::string& body, AdData& out) {
  // Looked for in the raw text before any parsing, wherever it stands, so a body like
  // {"gameName":"Terror"} gives this answer too.
  if (body.find("error") != std::string::npos) return Answer::error;
  if (body.empty() || body == "null") return Answer::none;
  // With exceptions off, bad JSON comes back as a discarded value instead of throwing inside the
  // coroutine.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return Answer::unparsable;
  if (!j.is_object() || j.empty()) return Answer::none;
  auto field = [&](const char* name, std::string& to) {
    auto it = j.find(name);
    // A member of another type, such as a number or null, is treated like a missing one;
    // get<std::string>() would throw on it.
    if (it != j.end() && it->is_string()) to = it->get<std::string>();
  };
  AdData ad;
  field("gameName", ad.gameName);
  field("campaignName", ad.campaignName);
  field("icon", ad.icon);
  field("videoName", ad.videoName);
  field("videoLink", ad.videoLink);
  field("endCardName", ad.endCardName);
  field("endCardLink", ad.endCardLink);
  field("clickTrackerURL", ad.clickTrackerURL);
  field("impressionTrackerURL", ad.impressionTrackerURL);
  out = std::move(ad);
  return Answer::ad;
}

std::string Core::PercentEncode(const std::string& value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps isalnum defined and both table indexes within 0 to 15: '+' is
  // 0x2B, which picks kHex[2] and kHex[11] and gives %2B.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Fills the pattern in a single pass: the part id={0}&k={1} with the values "a b" and "rw" becomes
// id=a%20b&k=rw. The scan runs over the pattern and not over the inserted values. An index without
// a value, such as {7} with three values, is copied as it stands.
std::string Core::FormatLink(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        size_t(pattern[i + 1] - '0') < values.size()) {
      out += PercentEncode(values[size_t(pattern[i + 1] - '0')]);
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  const size_t first = out.find_first_not_of(' ');
  const size_t last = out.find_last_not_of(' ');
  out = first == std::string::npos ? "" : out.substr(first, last - first + 1);
  return airside::UrlOpener::IsWebAddress(out) ? out : "";
}

airside::Routine Core::LoadAd(float delay, AdLoaded success, AdFailed failure) {
  co_await WaitForSecondsRealtime{delay};
  const float next = delay + 3;
  const std::string server = airside::Settings::Get(kServerSetting);
  // Checked after the wait, so a retry sees the connection and the setting as they are now.
  if (!airside::Network::IsReachable() || server.empty()) {
    ConsoleLog("No internet connection to load ad.");
    if (failure) failure(next);
    co_return;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = server + kAdPath;
  request.form = {{"BundleId", airside::DeviceInfo::ApplicationIdentifier()},
                  {"Language", airside::DeviceInfo::SystemLanguageName()}};
  request.maxResponseBytes = kMaxDescriptionBytes;
  auto slot = Fetch(std::move(request));
  auto* answer = slot.get();
  co_await WaitUntil([answer] { return answer->has_value(); });
  const HttpResponse& r = **answer;
  AdData ad;
  switch (ReadAnswer(r.body, ad)) {
    case Answer::ad:
      if (success) success(ad);
      co_return;
    case Answer::unparsable: ConsoleLog("Error trying to parse ad's json."); break;
    case Answer::error: ConsoleLog(LastSegment(kAdPath) + ": Error: " + LogSafe(r.error)); break;
    case Answer::none:
      // A transfer that failed outright brings no body either; say why.
      ConsoleLog(r.ok() || r.error.empty() ? "No ads available." : LastSegment(kAdPath) + ": Error: " + LogSafe(r.error));
      break;
  }
  if (failure) failure(next);
}

airside::Routine Core::LoadIconAsync(std::string url, IconLoaded success, Failed failure) {
  std::optional<HttpResponse> answer;
  co_await Download(url, kMaxIconBytes, "No internet connection to load icon.", &answer);
  if (!answer) {
    if (failure) failure();
    co_return;
  }
  if (!answer->ok()) {
    ConsoleLog("Failed to load ad's icon.");
    if (failure) failure();
    co_return;
  }
  const std::string& body = answer->body;
  std::string why;
  // The download cap bounds the compressed file, while the side limit bounds the decoded picture:
  // 4096 by 4096 pixels at four bytes each are already 64 MB.
  std::optional<airside::Image> image = airside::DecodeImage({body.begin(), body.end()}, kMaxIconSide, &why);
  if (!image) {
    ConsoleLog("Error trying to parse icon.");
    if (failure) failure();
    co_return;
  }
  const airside::TextureId icon = Images().Add(std::move(*image));
  if (success) success(icon);
}

airside::Routine Core::LoadGif(std::string url, GifLoaded success, Failed failure) {
  std::optional<HttpResponse> answer;
  co_await Download(url, kMaxGifBytes, "No internet connection to load gif.", &answer);
  if (!answer) {
    if (failure) failure();
    co_return;
  }
  if (!answer->ok()) {
    airside::Log::Info(LastSegment(url) + ": Error: " + LogSafe(answer->error));
    if (failure) failure();
    co_return;
  }
  const std::string& body = answer->body;
  airside::GifDecoder decoder(std::vector<uint8_t>(body.begin(), body.end()));
  answer.reset();  // the bytes now live in the decoder
  std::vector<airside::TextureId> frames;
  std::vector<float> delays;
  size_t commentsLogged = 0;
  // One record per frame, so a long card never stalls the game.
  while (decoder.Step() == airside::GifDecoder::Status::decoding) {
    for (; commentsLogged < decoder.comments().size(); ++commentsLogged)
      airside::Log::Info(LogSafe(decoder.comments()[commentsLogged]));
    co_await NextFrame{};
  }
  if (decoder.status() != airside::GifDecoder::Status::done) {
    ConsoleLog("Error trying to parse gif.");
    airside::Log::Info("[MirelAds] " + LogSafe(url) + ": " + decoder.error());
    if (failure) failure();
    co_return;
  }
  // Textures are registered only after the whole file has been decoded, so a broken GIF leaves
  // none to remove. frames and delays grow together and share their index, which EndCard::RunGif
  // relies on; a stored delay of 7 becomes 0.07 s.
  for (airside::GifFrame& f : decoder.TakeFrames()) {
    airside::Image image;
    image.width = decoder.width();
    image.height = decoder.height();
    image.rgba = std::move(f.rgba);
    frames.push_back(Images().Add(std::move(image)));
    delays.push_back(FrameDelaySeconds(f.delayHundredths));
  }
  if (success) success(std::move(frames), std::move(delays));
}

}  // namespace MirelAds
