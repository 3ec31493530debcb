// The video player plays clips made by the project's own encoder, from a file and over http, into a texture,
// with its notifications on the main thread; hostile addresses and files are refused with a reason.
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/media/video_stream.h"
#include "engine/media/video_writer.h"

namespace airside {
namespace {

namespace fs = std::filesystem;

// Fifteen frames keep the grey levels inside a byte: the last is 16 * 14 = 224, while a frame 16
// would wrap to 0 and look like the first.
constexpr int kW = 64, kH = 48, kFps = 30, kFrames = 15;  // half a second

// Frame i is a flat grey of level 16 * i, so a picture tells which frame it came from.
uint8_t LevelOf(int frame) { return uint8_t(16 * frame); }
// Reads the red byte of the centre pixel, row 24 and column 32, at offset (1536 + 32) * 4 = 6272.
// Rounding to the nearest level absorbs small coding losses: 100 / 16.0 = 6.25 still gives frame
// 6.
int FrameOf(const std::vector<uint8_t>& rgba) { return int(std::lround(rgba.at(size_t(kW * kH / 2 + kW / 2) * 4) / 16.0)); }

// Clips are encoded once for the suite and shared by its tests, which only read them, while the
// engine is fresh for each test. The process id in the directory name keeps parallel test runs
// from sharing files.
class VideoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("airside_video_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    VideoEncodeSettings s;
    s.width = kW, s.height = kH, s.framesPerSecond = kFps, s.frameCount = kFrames;
    s.bitRate = 4'000'000;
    for (int i = 0; i < AudioClip::kFrequency / 2; ++i) {
      const float v = 0.3f * std::sin(float(i) * 0.06f);
      s.stereoSound.push_back(v);
      s.stereoSound.push_back(-v);
    }
    std::string error;
    ASSERT_TRUE(EncodeVideo((dir / "clip.mp4").string(), s, [](int i, std::vector<uint8_t>& rgba) {
      for (size_t p = 0; p < rgba.size(); p += 4) rgba[p] = rgba[p + 1] = rgba[p + 2] = LevelOf(i), rgba[p + 3] = 255;
    }, &error)) << error;
    // Without samples the encoder gets no sound to write, which the looping test relies on. The
    // callback leaves the pictures alone, as no test reads the grey levels of this clip.
    s.stereoSound.clear();
    ASSERT_TRUE(EncodeVideo((dir / "silent.mkv").string(), s, [](int, std::vector<uint8_t>&) {}, &error)) << error;
    std::ofstream(dir / "text.mp4") << "this is not a video";
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }

  void SetUp() override { engine.log.stderrEnabled = false; }

  // The worker decodes in real time while the engine steps as fast as it can.
  template <class F> bool StepUntil(F done, double realSeconds = 10) {
    // The limit is in wall time, not engine frames, because the decoding worker does not follow
    // the engine's clock. A false return means the condition was not met in time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Returns false for a failed stream and also for one still preparing after ten seconds, so
  // callers that expect a failure must check state() as well.
  static bool WaitReady(VideoStream& s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (s.state() == VideoStream::State::preparing && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return s.state() == VideoStream::State::ready;
  }
  VideoPlayer* MakePlayer(const std::string& url) {
    auto* p = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    p->url = url;
    p->width = kW, p->height = kH;
    return p;
  }
  // Needs a player whose texture exists, so call it after Prepare.
  const Image& Picture(const VideoPlayer* p) { return *engine.System<ImageRegistry>().Get(p->texture()); }

  static inline fs::path dir;
  Engine engine;
};

TEST_F(VideoTest, StreamGivesPicturesByTheirTimeThenEndsAndRewinds) {
  VideoStream stream((dir / "clip.mp4").string(), kW, kH);
  ASSERT_TRUE(WaitReady(stream)) << stream.error();
  EXPECT_NEAR(stream.length(), 0.5, 0.05);
  ASSERT_NE(stream.sound(), nullptr);
  EXPECT_EQ(stream.sound()->channels(), 2);
  EXPECT_NEAR(stream.sound()->length(), 0.5, 0.06);

  std::vector<uint8_t> picture;
  ASSERT_TRUE(stream.TakePictureAt(0, picture));
  EXPECT_EQ(picture.size(), size_t(kW * kH * 4));
  EXPECT_EQ(FrameOf(picture), 0);
  // At 30 frames per second picture 1 is due at about 0.033 s, so asking for 0.01 s finds nothing
  // new.
  EXPECT_FALSE(stream.TakePictureAt(0.01, picture)) << "the next picture is not due yet";
  // Pictures arrive a few at a time; the newest due one wins.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int newest = 0;
  while (!stream.finished() && std::chrono::steady_clock::now() < until) {
    // Time 1.0 lies past the half-second clip, so whatever has been decoded is due. newest is
    // overwritten on each success and must end as the last picture, 14.
    if (stream.TakePictureAt(1.0, picture)) newest = FrameOf(picture);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(stream.finished());
  EXPECT_EQ(newest, kFrames - 1);

  stream.Rewind();
  EXPECT_FALSE(stream.finished());
  const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool took = false;
  // The worker needs time to decode from the start again, so the first attempts may give nothing.
  // took tells a delivered picture from a timeout.
  while (!(took = stream.TakePictureAt(0, picture)) && std::chrono::steady_clock::now() < again)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(took);
  EXPECT_EQ(FrameOf(picture), 0);
}

TEST_F(VideoTest, RefusesHostileAddressesAndBadFilesWithAReason) {
  VideoLimits tiny;
  // Both limits are set below what the good clip needs, so the last two cases fail on size alone:
  // 1000 bytes for the file, and a side of 32 against a 64x48 picture.
  tiny.maxBytes = 1000;
  VideoLimits narrow;
  narrow.maxSide = 32;
  struct Case { const char* name; std::string source; VideoLimits limits; const char* reason; };
  const Case cases[] = {
      {"file scheme", "file:///etc/passwd", {}, "refused address"},
      {"concat protocol", "concat:" + (dir / "clip.mp4").string() + "|" + (dir / "clip.mp4").string(), {}, "refused address"},
      {"javascript", "javascript:alert(1)", {}, "refused address"},
      {"empty", "", {}, "refused address"},
      {"missing file", (dir / "none.mp4").string(), {}, "cannot open"},
      {"not a video", (dir / "text.mp4").string(), {}, "not a video"},
      {"too large", (dir / "clip.mp4").string(), tiny, "larger than"},
      {"picture too wide", (dir / "clip.mp4").string(), narrow, "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoStream stream(c.source, kW, kH, c.limits);
    EXPECT_FALSE(WaitReady(stream));
    EXPECT_EQ(stream.state(), VideoStream::State::failed);
    EXPECT_NE(stream.error().find(c.reason), std::string::npos) << stream.error();
  }
}

TEST_F(VideoTest, PlayerDrawsIntoItsTextureAndSaysPreparedAndEndOnTheMainThread) {
  VideoPlayer* player = MakePlayer((dir / "clip.mp4").string());
  const std::thread::id main = std::this_thread::get_id();
  int prepared = 0, ended = 0;
  bool onMain = true;
  // onMain starts true and stays false once a callback has arrived on another thread.
  player->prepareCompleted = [&](VideoPlayer&) { ++prepared, onMain = onMain && std::this_thread::get_id() == main; };
  player->loopPointReached = [&](VideoPlayer&) { ++ended, onMain = onMain && std::this_thread::get_id() == main; };
  player->Prepare();
  ASSERT_NE(player->texture(), 0u);
  EXPECT_EQ(Picture(player).width, kW);
  ASSERT_TRUE(StepUntil([&] { return prepared > 0; }));
  EXPECT_TRUE(player->isPrepared());
  EXPECT_NEAR(player->length(), 0.5, 0.05);
  EXPECT_EQ(FrameOf(Picture(player).rgba), 0) << "the first picture shows before play";
  EXPECT_FALSE(player->isPlaying());

  player->Play();
  EXPECT_TRUE(player->isPlaying());
  auto* sound = player->GetComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isPlaying());
  const uint32_t before = Picture(player).version;
  ASSERT_TRUE(StepUntil([&] { return ended > 0; }));
  EXPECT_GT(Picture(player).version, before);
  EXPECT_EQ(FrameOf(Picture(player).rgba), kFrames - 1) << "the last picture stays";
  EXPECT_FALSE(player->isPlaying());
  EXPECT_GE(player->time(), 0.5 - 0.02);
  // Another half second of frames would expose a second prepared or end notification.
  for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(onMain);

  player->SetDirectAudioMute(0, true);
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  EXPECT_TRUE(sound->mute);
  EXPECT_FALSE(player->GetDirectAudioMute(1));
}

TEST_F(VideoTest, LoopingPlayerStartsOverAndPauseHoldsTheClock) {
  VideoPlayer* player = MakePlayer((dir / "silent.mkv").string());
  player->isLooping = true;
  int ended = 0;
  player->loopPointReached = [&](VideoPlayer&) { ++ended; };
  player->Play();  // prepares first, plays when ready
  // Waiting for two ends shows that the clip started again after the first one, since each pass
  // reports its own end.
  ASSERT_TRUE(StepUntil([&] { return ended >= 2; }));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->GetComponent<AudioSource>(), nullptr) << "a clip without sound adds no speaker";

  player->Pause();
  const double held = player->time();
  for (int i = 0; i < 20; ++i) engine.Step(1 / 60.f);
  EXPECT_TRUE(player->isPaused());
  EXPECT_DOUBLE_EQ(player->time(), held);
  player->Stop();
  EXPECT_EQ(player->time(), 0);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoTest, PlayerStreamsOverHttpAndReportsErrorsOnce) {
  httplib::Server server;
  server.set_mount_point("/v", dir.string());
  // Closes each connection after one request, so no idle connection occupies a server thread.
  server.set_keep_alive_max_count(1);
  // Binding before the thread starts makes the port number known here and lets the system pick a
  // free one.
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/v/";

  VideoPlayer* good = MakePlayer(base + "clip.mp4");
  bool prepared = false;
  good->prepareCompleted = [&](VideoPlayer&) { prepared = true; };
  good->Prepare();
  int errors = 0;
  std::string why;
  // Two different failures: a file the server does not have, and a scheme that is refused. Both
  // players run alongside the good one, so their errors must not disturb its stream.
  for (const std::string& url : {base + "missing.mp4", std::string("gopher://127.0.0.1/x")}) {
    VideoPlayer* bad = MakePlayer(url);
    bad->errorReceived = [&](VideoPlayer&, const std::string& e) { ++errors, why = e; };
    bad->Play();
  }
  // A failed expectation still goes on to stop() and join(); an early return from here would
  // destroy a joinable std::thread and end the whole program. stop() must come first, as it makes
  // listen_after_bind return.
  EXPECT_TRUE(StepUntil([&] { return prepared && errors == 2; }));
  for (int i = 0; i < 10; ++i) engine.Step(1 / 60.f);
  EXPECT_EQ(errors, 2) << "each error is told once";
  EXPECT_NEAR(good->length(), 0.5, 0.05);
  server.stop();
  thread.join();
}

}  // namespace
}  // namespace airside
