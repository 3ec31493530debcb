// A frame in the game's own 540 x 960 window on this machine's OpenGL (a software rasteriser where there is
// no GPU): each mini-game in play, and the floor of the same window, clearing and presenting an empty frame.
// Wall time, since the rasteriser works on threads of its own. Triangles and draw calls per frame beside it.
// Needs a display: `xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_window_frame` (./dev bench
// does that when there is no display); without one every run is skipped and says so.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/render_system.h"
#include "game/content/default_rotation.h"
#include "support/mini_game_play.h"
#include "support/target.h"

using namespace airside;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The game's window on the display, or null after skipping the run with the reason.
std::unique_ptr<GlRenderer> OpenWindow(benchmark::State& state, Engine& engine) {
  engine.screen.width = kWidth;
  engine.screen.height = kHeight;
  GlWindowOptions wo;
  wo.width = kWidth;
  wo.height = kHeight;
  wo.resizable = false;
  std::string error;
  auto window = GlWindow::Create(wo, error);
  if (window && window->offscreen()) {
    error = window->displayError().empty() ? "no display server" : window->displayError();
    window.reset();
  }
  if (!window) {
    state.SkipWithError(("needs a display (run under xvfb-run -a -s \"-screen 0 1280x1024x24\"): " + error).c_str());
    return nullptr;
  }
  return std::make_unique<GlRenderer>(std::move(window));
}

// The window's renderer, or the headless one's bookkeeping while the bot walks to the frames measured.
class SwitchedRenderer final : public Renderer {
 public:
  explicit SwitchedRenderer(std::unique_ptr<GlRenderer> gl) : gl_(std::move(gl)) {}
  void Render(RenderFrame& frame) override {
    if (drawing) gl_->Render(frame);
    else headless_.Render(frame);
  }
  bool isGpu() const override { return true; }
  GlRenderer& gl() { return *gl_; }
  bool drawing = false;

 private:
  std::unique_ptr<GlRenderer> gl_;
  NullRenderer headless_;
};

// Steps and presents frames, adding each frame's triangles and draw calls to the counters.
struct FrameCounts {
  double triangles = 0, drawCalls = 0, worstTriangles = 0, worstDrawCalls = 0;
  void Add(const RenderStats& s) {
    triangles += double(s.triangles);
    drawCalls += s.drawCalls;
    worstTriangles = std::max(worstTriangles, double(s.triangles));
    worstDrawCalls = std::max(worstDrawCalls, double(s.drawCalls));
  }
  void Report(benchmark::State& state) const {
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["worst_triangles"] = worstTriangles;
    state.counters["worst_draw_calls"] = worstDrawCalls;
  }
};

void BM_WindowClearAndSwap(benchmark::State& state) {
  bench::SetWallTarget(state, "3 ms");
  Engine engine;
  std::unique_ptr<GlRenderer> owned = OpenWindow(state, engine);
  if (!owned) return;
  GlRenderer* gl = owned.get();
  RenderSystem::Current().SetRenderer(std::move(owned));
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.75f, 0.9f);
  engine.StepFrames(3);
  FrameCounts counts;
  for (auto _ : state) {
    engine.Step(1 / 60.f);
    gl->window().Swap();
    counts.Add(RenderSystem::Current().stats());
  }
  counts.Report(state);
}

// Boots the game scene on a fresh data folder straight into `subGame` and lets the bot play it. The way to
// play is stepped without drawing; the window draws only the measured frames of play.
void BM_WindowGameFrame(benchmark::State& state, const std::string& subGame) {
  bench::SetWallTarget(state, "8 ms");
  std::string dir = (std::filesystem::temp_directory_path() / ("airside-window-bench-" + subGame)).string();
  std::filesystem::remove_all(dir);
  {
    Engine engine;
    engine.log.stderrEnabled = false;
    std::unique_ptr<GlRenderer> gl = OpenWindow(state, engine);
    if (!gl) return;
    auto switched = std::make_unique<SwitchedRenderer>(std::move(gl));
    SwitchedRenderer* window = switched.get();
    RenderSystem::Current().SetRenderer(std::move(switched));
    auto playing = [&] { return bench::Playing(subGame); };
    if (!bench::StartPlaying(engine, dir, subGame)) {
      state.SkipWithError(("never reached " + subGame).c_str());
      return;
    }
    window->drawing = true;
    engine.StepFrames(2);  // uploads of the level's meshes and images
    FrameCounts counts;
    for (auto _ : state) {
      engine.Step(1 / 60.f);
      window->gl().window().Swap();
      counts.Add(RenderSystem::Current().stats());
      if (!playing()) {
        state.PauseTiming();
        window->drawing = false;
        engine.StepUntil(playing, 60 * 120);
        window->drawing = true;
        engine.StepFrames(2);
        state.ResumeTiming();
      }
    }
    counts.Report(state);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_WindowClearAndSwap", BM_WindowClearAndSwap)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(600);
  for (const game::MiniGameModule* m : game::RotationModules()) {
    std::string name = m->name;
    benchmark::RegisterBenchmark(("BM_WindowGameFrame/" + name).c_str(),
                                 [name](benchmark::State& state) { BM_WindowGameFrame(state, name); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(300);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
