// Cost of one frame: 500 primitives sharing 20 materials plus 100 interface elements, built for the null
// back end (our own work, measured alone) and drawn through OpenGL. Steady frames make no heap allocation ("allocs/frame" counter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/alloc_counter.h"
#include "support/target.h"

namespace {

using namespace airside;

void BuildScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 8, -30});
  cam->transform()->SetEulerAngles({15, 0, 0});
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 20; ++i) materials.push_back(Material::Create(Color(float(i) / 20, 0.6f, 1 - float(i) / 20)));
  const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                 PrimitiveType::Capsule, PrimitiveType::Plane};
  for (int i = 0; i < 500; ++i) {
    GameObject* g = CreatePrimitive(types[i % 5]);
    g->transform()->SetPosition({float(i % 25) - 12, float(i / 25 % 5) * 2, float(i / 125) * 3});
    g->transform()->SetLocalScale(vec3(0.8f));
    g->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i) % 20]);
  }
  ui::Canvas* canvas = ui::Canvas::Create("Canvas");
  for (int i = 0; i < 100; ++i) {
    ui::RectTransform* r = ui::RectTransform::Create("Element", canvas->rectTransform());
    r->anchoredPosition = {float(i % 10) * 90 - 400, float(i / 10) * 90 - 400};
    r->sizeDelta = {80, 80};
    auto* img = r->gameObject()->AddComponent<ui::Image>();
    img->color = Color(1, 0.5f, 0.2f, 0.9f);
    img->cornerRadius = i % 2 ? 20 : 0;
  }
}

// Frames before the count starts: shaders compiled, meshes uploaded, lists at their size.
constexpr int kWarmUpFrames = 120;

void Report(benchmark::State& state, size_t allocsBefore) {
  // Counted before the counters below, which allocate themselves.
  const size_t allocs = bench::AllocationCount() - allocsBefore;
  const RenderStats& s = RenderSystem::Current().stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["mesh_batches"] = s.meshBatches;
  state.counters["ui_draw_calls"] = s.uiDrawCalls;
  state.counters["visible"] = s.visibleRenderers;
  state.counters["allocs/frame"] = double(allocs) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_RenderFrameNull(benchmark::State& state) {
  bench::SetTarget(state, "1.5 ms");
  Engine engine;
  engine.screen.width = 1080;
  engine.screen.height = 1920;
  RenderSystem::Current().SetBuildHeadlessFrames(true);  // this is the frame building being measured
  BuildScene();
  engine.StepFrames(kWarmUpFrames);
  size_t allocs = bench::AllocationCount();
  for (auto _ : state) engine.Step(1 / 60.f);
  Report(state, allocs);
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMillisecond);

// The whole frame through OpenGL, rasterising included (on a software rasteriser the vertex work runs on the
// calling thread, so the CPU time holds more than our own code): with the window's samples on such a rasteriser
// (none), held to the window's frame budget, and with the 4 samples of screenshots, for comparison.
void BM_RenderFrameOffscreenGl(benchmark::State& state) {
  const int samples = int(state.range(0));
  if (samples == 0) bench::SetWallTarget(state, "8 ms");
  Engine engine;
  Settings::Set("render.msaa", std::to_string(samples));
  engine.screen.width = 540;
  engine.screen.height = 960;
  std::string error;
  GlWindowOptions wo;
  wo.offscreen = true;
  auto window = GlWindow::Create(wo, error);
  if (!window) {
    state.SkipWithError(("no OpenGL here: " + error).c_str());
    return;
  }
  auto gl = std::make_unique<GlRenderer>(std::move(window));
  GlRenderer* raw = gl.get();
  RenderSystem::Current().SetRenderer(std::move(gl));
  BuildScene();
  engine.StepFrames(kWarmUpFrames);
  size_t allocs = bench::AllocationCount();
  // The whole frame, rasterising included: the renderer ends each frame itself, so a swap left out of the
  // timing would not leave the drawing out with it.
  for (auto _ : state) {
    engine.Step(1 / 60.f);
    raw->window().Swap();
  }
  Report(state, allocs);
  Settings::Remove("render.msaa");
}
BENCHMARK(BM_RenderFrameOffscreenGl)->ArgName("samples")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
