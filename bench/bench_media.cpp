// Media: decoding an end-card GIF one record per frame (the worst record is what a frame pays; target at
// most 4 ms), and the video player's main-thread cost on a frame that shows a new 1080x1920 picture
// (target at most 2 ms; the decoding itself runs on the player's worker).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/media/gif_decoder.h"
#include "engine/media/gif_writer.h"
#include "engine/media/video_player.h"
#include "engine/media/video_writer.h"
#include "support/target.h"

using namespace airside;

namespace {

// A 540x540 card of 40 full-canvas frames with a moving pattern of 64 colours.
std::vector<uint8_t> EndCardGif() {
  GifMovie m;
  m.width = m.height = 540;
  for (int i = 0; i < 64; ++i) m.palette.push_back(uint32_t((i * 4) << 16 | (255 - i * 4) << 8 | (i * 37 % 256)));
  for (int f = 0; f < 40; ++f) {
    GifWriteFrame frame;
    frame.width = frame.height = 540;
    frame.indices.resize(540 * 540);
    for (int y = 0; y < 540; ++y)
      for (int x = 0; x < 540; ++x) frame.indices[size_t(y) * 540 + x] = uint8_t(((x + f * 7) / 9 + (y / 13) * 3) % 64);
    frame.delayHundredths = 5;
    m.frames.push_back(std::move(frame));
  }
  return EncodeGif(m);
}

}  // namespace

static void BM_GifDecodeWorstRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = EndCardGif();
  double worstMs = 0;
  for (auto _ : state) {
    GifDecoder gif(bytes);
    while (true) {
      const auto t0 = std::chrono::steady_clock::now();
      const GifDecoder::Status s = gif.Step();
      worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (s != GifDecoder::Status::decoding) break;
    }
    benchmark::DoNotOptimize(gif.frames().size());
  }
  state.counters["worst_record_ms"] = worstMs;
  state.counters["target_ms"] = 4;
}
BENCHMARK(BM_GifDecodeWorstRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_VideoPlayerFrameWithNewPicture(benchmark::State& state) {
  const std::filesystem::path clip =
      std::filesystem::temp_directory_path() / ("airside_bench_" + std::to_string(::getpid()) + ".mp4");
  VideoEncodeSettings s;
  s.width = 1080, s.height = 1920, s.framesPerSecond = 30, s.frameCount = 90;
  const bool made = EncodeVideo(clip.string(), s, [](int i, std::vector<uint8_t>& rgba) {
    for (size_t p = 0; p < rgba.size(); p += 4) {
      const size_t px = p / 4;
      rgba[p] = uint8_t(px % 1080 + i * 3), rgba[p + 1] = uint8_t(px / 1080 + i), rgba[p + 2] = 90, rgba[p + 3] = 255;
    }
  });
  if (!made) {
    state.SkipWithError("could not encode the clip");
    return;
  }
  Engine engine;
  engine.log.stderrEnabled = false;
  auto* player = GameObject::Create("screen")->AddComponent<VideoPlayer>();
  player->url = clip.string();
  player->isLooping = true;
  player->Play();
  for (int i = 0; i < 20000 && !player->isPlaying(); ++i) {
    engine.Step(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const TextureId texture = player->texture();
  auto& images = engine.System<ImageRegistry>();
  long shown = 0;
  for (auto _ : state) {
    // Untimed: give the worker the real time a picture takes, so each timed frame has a new one to show.
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const uint32_t before = images.Get(texture)->version;
    state.ResumeTiming();
    engine.Step(1 / 30.f);
    state.PauseTiming();
    shown += images.Get(texture)->version != before;
    state.ResumeTiming();
  }
  state.counters["frames_with_new_picture"] = benchmark::Counter(double(shown), benchmark::Counter::kAvgIterations);
  bench::SetTarget(state, "2 ms");
  std::filesystem::remove(clip);
}
BENCHMARK(BM_VideoPlayerFrameWithNewPicture)->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK_MAIN();
