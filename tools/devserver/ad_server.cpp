/*
 * Draws simple creatives in code, encodes them to PNG, MP4 and GIF, and serves them next to the ad
 * descriptions that point at them. A request to GetAd passes through the answer mode, then Choose
 * picks a game and Describe writes links that lead back to the creative route, where Find and the
 * cached makers supply the bytes. One mutex guards the answer mode, the rotation counter and the
 * cache. The list of games is filled in the constructor and not changed after that, so it is read
 * without the lock. Mount must run before requests arrive, and the object must outlive the server
 * it is mounted on.
 */
#include "tools/devserver/ad_server.h"

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/media/gif_writer.h"
#include "engine/media/video_writer.h"
#include "engine/render/image.h"
#include "engine/render/png_writer.h"

namespace airside::devserver {

namespace {

constexpr int kVideoW = 540, kVideoH = 960, kVideoFps = 24, kVideoFrames = 192;  // 8 s: skip comes at 5
constexpr int kCardSide = 360, kCardFrames = 12;
constexpr int kIconSide = 256;

struct Rgb {
  float r, g, b;
};
// Splits 0xRRGGBB into channels of 0 to 255: 0x3DA5F5 becomes 61, 165, 245.
Rgb FromHex(unsigned c) { return {float(c >> 16 & 255), float(c >> 8 & 255), float(c & 255)}; }
// Linear blend: t = 0 gives a and t = 1 gives b. t is not limited here; Put clamps whatever leaves
// the byte range.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Writes one opaque pixel. The buffer must already hold four bytes for each pixel, and x and y are
// not checked. Clamping comes before the cast because converting an out-of-range float to uint8_t
// is undefined.
void Put(std::vector<uint8_t>& rgba, int w, int x, int y, Rgb c) {
  uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
  p[0] = uint8_t(std::clamp(c.r, 0.f, 255.f));
  p[1] = uint8_t(std::clamp(c.g, 0.f, 255.f));
  p[2] = uint8_t(std::clamp(c.b, 0.f, 255.f));
  p[3] = 255;
}

// A little scene of the promoted game: a sky in its colour, stacked blocks that grow one by one and a ball
// that bounces over them. Drawn for any size; the proportions follow the 540 x 960 original.
void DrawVideoFrame(const PromotedGame& game, const ClipSize& size, int frame, std::vector<uint8_t>& rgba) {
  const Rgb theme = FromHex(game.color), white{255, 255, 255}, dark{30, 34, 48};
  const int w = size.width, h = size.height;
  // Lengths in pixels are given for a width of 540 and scaled by this factor, so a clip 270 wide
  // uses 0.5 and its ball has a radius of 23.
  const float k = float(w) / 540;
  const float t = float(frame) / size.framesPerSecond;
  // The tower starts with one block and ends with eight. With 192 frames a block is added every 24
  // frames: frame 23 gives 1 + 184 / 192 = 1, frame 24 gives 2 and frame 191 gives 8.
  const int blocks = 1 + frame * 8 / size.frameCount;
  // The ball swings between 15% and 85% of the width. Time is in seconds, so its speed does not
  // depend on the frame rate.
  const float ballX = w * (0.5f + 0.35f * std::sin(t * 2.1f));
  const float ballY = h * 0.3f + 160 * k * std::abs(std::sin(t * 3.3f));
  const float ball = 46 * k, step = 90 * k, edge = 8 * k;
  for (int y = 0; y < h; ++y) {
    const Rgb sky = Mix(theme, white, 0.55f * float(y) / h);
    for (int x = 0; x < w; ++x) {
      Rgb c = sky;
      // Rows count down from the top, but the tower is built from the ground, so the height is
      // measured from the last row, which is 0.
      const float fromBottom = float(h - 1 - y);
      const int level = int(fromBottom / step);
      // Each level is 12 units narrower on both sides: the half width is 160 at level 0 and 76 at
      // level 7.
      const float half = (160 - level * 12) * k;
      // The lowest 8 units of each block are its dark outline. The others get one of three shades,
      // repeating by level, so that neighbouring blocks differ.
      if (fromBottom < step * blocks && std::abs(x - w / 2.f) < half)
        c = (std::fmod(fromBottom, step) < edge) ? dark : Mix(theme, dark, 0.15f * float(level % 3));
      // The ball is tested last, so it covers both sky and tower. Comparing squares avoids a
      // square root for each pixel.
      const float dx = x - ballX, dy = y - ballY;
      if (dx * dx + dy * dy < ball * ball) c = white;
      Put(rgba, w, x, y, c);
    }
  }
}

// Gives the whole file as bytes, or an empty string when it cannot be opened, which the callers
// pass on as a failure.
std::string ReadAndRemove(const std::filesystem::path& path) {
  std::string bytes;
  {
    // The inner scope closes the stream before the file is removed; some systems refuse to delete
    // an open file.
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // With an error code, a failed removal does not throw and the bytes are still returned.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return bytes;
}

// The process id keeps two servers running at once from writing to the same file. Within one
// process the name repeats for a game, which works because Icon and Video hold the mutex while
// they make a file.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("airside-devserver-" + std::to_string(::getpid()) + "-" + name);
}

// Encodes the scene with its sound through a temporary file, since the encoder writes to a path.
// An empty result means failure.
std::string MakeVideo(const PromotedGame& game) {
  const ClipSize size{kVideoW, kVideoH, kVideoFps, kVideoFrames};
  VideoEncodeSettings s;
  s.width = kVideoW, s.height = kVideoH, s.framesPerSecond = kVideoFps, s.frameCount = kVideoFrames;
  s.bitRate = 1'500'000;
  // A rising three-note jingle, repeated.
  const float notes[3] = {523.25f, 659.25f, 783.99f};
  // Samples per channel, multiplied before dividing to stay exact: 192 * 44100 / 24 = 352800,
  // which is 8 seconds, as long as the picture.
  const int total = kVideoFrames * 44100 / kVideoFps;
  for (int i = 0; i < total; ++i) {
    const float t = float(i) / 44100;
    // Four notes a second, so the jingle repeats every 0.75 s. At t = 0.5 the index is 2, the
    // highest note; at t = 0.8 it is int(3.2) % 3 = 0 again.
    const int note = int(t * 4) % 3;
    // The volume falls from 1 to 0 within each note, so one note has faded out before the next
    // begins.
    const float envelope = 1 - std::fmod(t * 4, 1.f);
    const float v = 0.2f * envelope * std::sin(2 * float(M_PI) * notes[note] * t);
    // Left and right are interleaved, so the same value goes in twice.
    s.stereoSound.push_back(v);
    s.stereoSound.push_back(v);
  }
  const auto path = TempFile(game.id + ".mp4");
  if (!EncodeVideo(path.string(), s, [&](int i, std::vector<uint8_t>& rgba) { DrawVideoFrame(game, size, i, rgba); }))
    return {};
  return ReadAndRemove(path);
}

// The end card: the ball bouncing over the tower, 16 colours, looping.
std::string MakeCard(const PromotedGame& game) {
  GifMovie m;
  m.width = m.height = kCardSide;
  m.comment = "end card of " + game.names.at("English");
  const Rgb theme = FromHex(game.color);
  // Indices 0 to 13 run from the theme colour to white. The outline must follow as 14 and the ball
  // as 15, because the pixel loop below writes those numbers.
  for (int i = 0; i < 14; ++i) {
    const Rgb c = Mix(theme, Rgb{255, 255, 255}, float(i) / 13);
    m.palette.push_back(unsigned(c.r) << 16 | unsigned(c.g) << 8 | unsigned(c.b));
  }
  m.palette.push_back(0x1E2230);  // outlines
  m.palette.push_back(0xFFFFFF);  // ball
  for (int f = 0; f < kCardFrames; ++f) {
    GifWriteFrame frame;
    frame.width = frame.height = kCardSide;
    frame.delayHundredths = 8;
    frame.indices.resize(size_t(kCardSide) * kCardSide);
    // Half a sine wave over the 12 frames: the centre is at row 90 in frame 0 and at 210 in frame
    // 6. A frame 12 would be at 90 again, so the loop closes without a jump.
    const float ballY = 90 + 120 * std::abs(std::sin(float(f) / kCardFrames * float(M_PI)));
    for (int y = 0; y < kCardSide; ++y)
      for (int x = 0; x < kCardSide; ++x) {
        // Cuts the height into 14 bands, one for each shade: row 0 gives 0 and row 359 gives 5026
        // / 360 = 13.
        uint8_t index = uint8_t(std::min(13, y * 14 / kCardSide));
        const int fromBottom = kCardSide - 1 - y;
        // Three blocks of 50 rows. The integer division comes first, so the half width moves in
        // steps of 90, 75 and 60: at height 120 it is 90 - 2 * 15 = 60.
        if (fromBottom < 150 && std::abs(x - kCardSide / 2) < 90 - fromBottom / 50 * 15)
          index = fromBottom % 50 < 5 ? 14 : 2;
        const float dx = x - kCardSide / 2.f, dy = y - ballY;
        if (dx * dx + dy * dy < 28 * 28) index = 15;
        frame.indices[size_t(y) * kCardSide + x] = index;
      }
    m.frames.push_back(std::move(frame));
  }
  std::vector<uint8_t> bytes = EncodeGif(m);
  return {bytes.begin(), bytes.end()};
}

std::string MakeIcon(const PromotedGame& game) {
  Image icon;
  icon.width = icon.height = kIconSide;
  // Starts fully transparent; the pixels skipped outside the rounded corners stay that way.
  icon.rgba.assign(size_t(kIconSide) * kIconSide * 4, 0);
  const Rgb theme = FromHex(game.color);
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) {
      // A rounded square in the theme colour with a white ball.
      const float cx = std::max(0.f, std::abs(x - 127.5f) - 88), cy = std::max(0.f, std::abs(y - 127.5f) - 88);
      // cx and cy are the distances beyond an inner square of half side 88 and are 0 within it, so
      // only the corners are rounded. Pixel (0, 0) has 39.5 in both, and 3120.5 is more than 1600,
      // so it is left out; (0, 128) has 39.5 and 0 and is drawn.
      if (cx * cx + cy * cy > 40 * 40) continue;
      const float dx = x - 128.f, dy = y - 110.f;
      // The background darkens downwards, by about 28% at the last row (255 / 900).
      Put(icon.rgba, kIconSide, x, y, dx * dx + dy * dy < 50 * 50 ? Rgb{255, 255, 255} : Mix(theme, Rgb{0, 0, 0}, y / 900.f));
    }
  const auto path = TempFile(game.id + ".png");
  if (!WritePng(path.string(), icon)) return {};
  return ReadAndRemove(path);
}

}  // namespace

// Draws the same scene as MakeVideo, but at the caller's size, straight to the given path and with
// no sound samples. Returns false when encoding fails.
bool WritePromoClip(const PromotedGame& game, const ClipSize& size, const std::string& path) {
  VideoEncodeSettings s;
  s.width = size.width, s.height = size.height, s.framesPerSecond = size.framesPerSecond, s.frameCount = size.frameCount;
  s.bitRate = 400'000;
  return EncodeVideo(path, s, [&](int i, std::vector<uint8_t>& rgba) { DrawVideoFrame(game, size, i, rgba); });
}

// Compares with the words of ToString, so both directions agree. The match is exact: "badjson" is
// accepted and "badJson" is not. On failure out keeps its value. A new mode must be added to this
// list as well, or it cannot be set by name.
bool ParseAdAnswer(const std::string& text, AdAnswer& out) {
  for (AdAnswer a : {AdAnswer::ad, AdAnswer::null, AdAnswer::error, AdAnswer::badJson, AdAnswer::empty, AdAnswer::slow})
    if (text == ToString(a)) return out = a, true;
  return false;
}

const char* ToString(AdAnswer answer) {
  switch (answer) {
    case AdAnswer::ad: return "ad";
    case AdAnswer::null: return "null";
    case AdAnswer::error: return "error";
    case AdAnswer::badJson: return "badjson";
    case AdAnswer::empty: return "empty";
    case AdAnswer::slow: return "slow";
  }
  return "ad";
}

AdServer::AdServer(AdServerOptions options) : options_(options) {
  // Ids may hold only the letters a to z, because the creative route matches nothing else. Each
  // game needs an English name, which the code reads with at() and which would throw if absent.
  games_ = {
      {"towerstack", "com.airside.towerstack", {{"English", "Tower Stack"}, {"Dutch", "Torenstapel"}}, 0x3DA5F5},
      {"harbourhop", "com.airside.harbourhop", {{"English", "Harbour Hop"}, {"Dutch", "Havenhop"}}, 0x2BB673},
      {"cloudkitchen", "com.airside.cloudkitchen", {{"English", "Cloud Kitchen"}, {"Dutch", "Wolkenkeuken"}}, 0xF57C3D},
  };
}

void AdServer::SetAnswer(AdAnswer answer) {
  std::lock_guard lock(mutex_);
  options_.answer = answer;
}

AdAnswer AdServer::answer() const {
  std::lock_guard lock(mutex_);
  return options_.answer;
}

// The pointer stays valid as long as the server object, because the list does not change after
// construction. An unknown id gives null.
const PromotedGame* AdServer::Find(const std::string& id) const {
  for (const auto& g : games_)
    if (g.id == id) return &g;
  return nullptr;
}

// Takes the games in turn and passes over the asker's own. With next_ at 0 and the package of the
// first game, index 0 is skipped, index 1 is returned and the next call starts at 2. Trying each
// game once at most ends the loop when all are the asker's.
const PromotedGame* AdServer::Choose(const std::string& package) {
  std::lock_guard lock(mutex_);
  for (size_t tries = 0; tries < games_.size(); ++tries) {
    const PromotedGame& g = games_[next_++ % games_.size()];
    if (g.package != package) return &g;
  }
  return nullptr;
}

// base must not end in a slash, since the paths added to it begin with one. A language without a
// name falls back to English.
std::string AdServer::Describe(const PromotedGame& g, const std::string& language, const std::string& base) const {
  auto name = g.names.find(language);
  nlohmann::ordered_json j;
  j["gameName"] = name != g.names.end() ? name->second : g.names.at("English");
  j["campaignName"] = "house_" + g.id;
  j["icon"] = base + "/ads/icon/" + g.id + ".png";
  j["videoName"] = g.id + "_video";
  j["videoLink"] = base + "/ads/video/" + g.id + ".mp4";
  j["endCardName"] = g.id + "_card";
  j["endCardLink"] = base + "/ads/card/" + g.id + ".gif";
  // The numbered placeholders are sent literally; nothing on this side fills them in.
  j["clickTrackerURL"] = base + "/ads/click?package={0}&kind={1}&creative={2}&game=" + g.id;
  j["impressionTrackerURL"] = base + "/ads/impression?package={0}&kind={1}&creative={2}&game=" + g.id;
  return j.dump();
}

std::string AdServer::CrossPromoFeed(const std::string& base) const {
  nlohmann::ordered_json feed;
  feed["PlayNow"] = {"PLAY NOW", "PLAY FREE", "TRY IT"};
  feed["Colors"] = {"43A047", "FB8C00", "1E88E5", "E53935"};
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  auto entry = [&](const std::string& name, const std::string& package, int index, bool available,
                   nlohmann::ordered_json videos, const std::string& id) {
    nlohmann::ordered_json g;
    g["gameName"] = name;
    g["bundleID"] = package;
    g["index"] = index;
    g["available"] = available;
    g["availableOnAndroid"] = true;
    g["VideoContent"] = std::move(videos);
    g["clickTrackerURL"] = base + "/xpromo/click?package={0}&button={1}&game=" + id;
    g["impressionTrackerURL"] = base + "/xpromo/impression?package={0}&game=" + id;
    list.push_back(std::move(g));
  };
  auto video = [&](const std::string& name, const std::string& id, bool available = true) {
    // Each inner pair begins with a string, so the JSON library builds an object here and not an
    // array.
    return nlohmann::ordered_json{{"name", name}, {"available", available}, {"link", base + "/ads/video/" + id + ".mp4"}};
  };
  // Listed out of order: the game sorts by index.
  int index = int(games_.size());
  // The index counts down as the list goes on: 3, 2, 1 for three games, which leaves 0 to the
  // game's own entry below.
  for (const PromotedGame& g : games_) {
    nlohmann::ordered_json videos = nlohmann::ordered_json::array();
    videos.push_back(video(g.id + "_video", g.id));
    // Compares addresses, so the loop must go by reference. The first game's video takes the name
    // of the shipped clip, while its link still leads to this server.
    if (&g == &games_.front()) {
      videos = nlohmann::ordered_json::array();
      videos.push_back(video(kShippedClipName, g.id));
    }
    entry(g.names.at("English"), g.package, index--, true, std::move(videos), g.id);
  }
  entry("Airside", "com.airside.game", 0, true, nlohmann::ordered_json::array({video("airside_video", "towerstack")}),
        "airside");
  // Only the game's own flag is false. Its video is marked available, so a reader has to look at
  // the game's flag to leave it out.
  entry("Runway Rush", "com.airside.runwayrush", 9, false,
        nlohmann::ordered_json::array({video("runwayrush_video", "harbourhop")}), "runwayrush");
  feed["GameData"] = std::move(list);
  return feed.dump(2);
}

// The lock is held while drawing, so two first requests do not make the same icon twice. The
// reference stays valid after unlocking because a map does not move its entries when others are
// added. A failed attempt leaves the slot empty, and the next request tries again.
const std::string& AdServer::Icon(const PromotedGame& g) {
  std::lock_guard lock(mutex_);
  std::string& slot = made_["icon/" + g.id];
  if (slot.empty()) slot = MakeIcon(g);
  return slot;
}

// The first request encodes the whole clip under the lock, so calls that need the answer mode or
// the rotation wait until it is done.
const std::string& AdServer::Video(const PromotedGame& g) {
  std::lock_guard lock(mutex_);
  std::string& slot = made_["video/" + g.id];
  if (slot.empty()) slot = MakeVideo(g);
  return slot;
}

const std::string& AdServer::Card(const PromotedGame& g) {
  std::lock_guard lock(mutex_);
  std::string& slot = made_["card/" + g.id];
  if (slot.empty()) slot = MakeCard(g);
  return slot;
}

// The handlers keep copies of both functions and a pointer to this object. base is called for each
// request and not here, so the port may still be unknown when the routes are added.
void AdServer::Mount(httplib::Server& server, std::function<void(const httplib::Request&)> keep,
                     std::function<std::string()> base) {
  server.Post("/api/LocalAds/GetAd", [this, keep, base](const httplib::Request& req, httplib::Response& res) {
    // Recorded before the mode is looked at, so requests that get a bad answer are kept too.
    keep(req);
    // None of these cases sets a status, so even the error text goes out as a success.
    switch (answer()) {
      case AdAnswer::null: return res.set_content("null", "application/json");
      case AdAnswer::error: return res.set_content("Internal error: no campaign for this request", "text/plain");
      case AdAnswer::badJson: return res.set_content("{\"gameName\": \"Tower", "application/json");
      case AdAnswer::empty: return res.set_content("", "text/plain");
      case AdAnswer::slow:
        // Sleeps on the worker thread of this request without holding the mutex, so other requests
        // can go on.
        std::this_thread::sleep_for(std::chrono::duration<double>(options_.slowSeconds));
        return res.set_content("null", "application/json");
      case AdAnswer::ad: break;
    }
    // A missing package becomes an empty string, which equals no game's package, so no game is
    // passed over.
    const std::string package = req.has_param("BundleId") ? req.get_param_value("BundleId") : "";
    const std::string language = req.has_param("Language") ? req.get_param_value("Language") : "English";
    const PromotedGame* g = Choose(package);
    res.set_content(g ? Describe(*g, language, base()) : "null", "application/json");
  });
  // Creatives: /ads/<kind>/<id>.<ext>
  server.Get(R"(/ads/(icon|video|card)/([a-z]+)\.(png|mp4|gif))", [this](const httplib::Request& req,
                                                                          httplib::Response& res) {
    const PromotedGame* g = Find(req.matches[2]);
    const std::string kind = req.matches[1];
    // One branch is a temporary, so the whole expression yields a copy, which the reference keeps
    // alive until the handler ends.
    const std::string& bytes = !g ? std::string() : kind == "icon" ? Icon(*g) : kind == "video" ? Video(*g) : Card(*g);
    // Covers both an unknown id and a creative that could not be made.
    if (bytes.empty()) {
      res.status = 404;
      return res.set_content("{\"error\":\"no such creative\"}", "application/json");
    }
    res.set_content(bytes, kind == "icon" ? "image/png" : kind == "video" ? "video/mp4" : "image/gif");
  });
  auto tracker = [keep](const httplib::Request& req, httplib::Response& res) {
    keep(req);
    res.set_content("{\"ok\":true}", "application/json");
  };
  server.Get("/ads/impression", tracker);
  server.Get("/ads/click", tracker);
  server.Get("/xpromo/click", tracker);
  server.Get("/xpromo/impression", tracker);
  server.Get("/crosspromo.json", [this, base](const httplib::Request&, httplib::Response& res) {
    res.set_content(CrossPromoFeed(base()), "application/json");
  });
  // Reads the mode, or sets it first and then reports it, so the reply shows the new mode. An
  // unknown word gets status 400 and changes nothing.
  server.Get("/ads/answer", [this](const httplib::Request& req, httplib::Response& res) {
    if (req.has_param("set")) {
      AdAnswer a;
      if (!ParseAdAnswer(req.get_param_value("set"), a)) {
        res.status = 400;
        return res.set_content("{\"error\":\"answer is one of ad, null, error, badjson, empty, slow\"}",
                               "application/json");
      }
      SetAnswer(a);
    }
    res.set_content(std::string("{\"answer\":\"") + ToString(answer()) + "\"}", "application/json");
  });
}

}  // namespace airside::devserver
