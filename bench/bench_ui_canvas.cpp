// Cost of the interface per frame: layout, hit testing and draw-list building for a busy screen (HUD,
// a 3 x 3 chest grid, 100, 1,000 or 10,000 buttons with labels, a radial timer), with the allocations it
// makes once warm.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/alloc_counter.h"

namespace {

using namespace airside;

// Fills one canvas with the grid, the buttons and the timer. Each button is an image with a label
// object stretched over it, so 100 buttons make 200 objects.
void BuildScreen(int buttons) {
  ui::Canvas* canvas = ui::Canvas::Create("Canvas");
  ui::RectTransform* grid = ui::RectTransform::Create("Chests", canvas->rectTransform());
  grid->sizeDelta = {900, 900};
  auto* layout = grid->gameObject()->AddComponent<ui::GridLayoutGroup>();
  // Three cells of 280 and two gaps of 30 add up to 900, the width of the grid.
  layout->cellSize = {280, 280};
  layout->spacing = {30, 30};
  layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 3;
  for (int i = 0; i < buttons; ++i) {
    // The first nine buttons go into the 3 x 3 grid; the rest hang directly on the canvas.
    ui::RectTransform* r = ui::RectTransform::Create("Button", i < 9 ? grid : canvas->rectTransform());
    // Six columns 160 apart run from -400 to 400, and ten rows 170 apart from -800 to 730. The
    // pattern repeats after 60 buttons, so button 69 gets the position of button 9, and larger
    // counts stack up instead of spreading out.
    r->anchoredPosition = {float(i % 6) * 160 - 400, float(i / 6 % 10) * 170 - 800};
    r->sizeDelta = {150, 150};
    auto* img = r->gameObject()->AddComponent<ui::Image>();
    img->color = Color::FromHex(0x4CC36A);
    img->cornerRadius = 24;
    img->bottomEdge = 12;
    r->gameObject()->AddComponent<ui::Button>();
    ui::RectTransform* l = ui::RectTransform::Create("Label", r);
    l->Stretch();
    auto* t = l->gameObject()->AddComponent<ui::Text>();
    t->text = "Level " + std::to_string(i + 1);
    t->fontSize = 40;
    t->bold = true;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->outline = i % 3 == 0;
  }
  ui::RectTransform* timer = ui::RectTransform::Create("Timer", canvas->rectTransform());
  auto* fill = timer->gameObject()->AddComponent<ui::Image>();
  fill->type = ui::ImageType::Filled;
  fill->fillAmount = 0.37f;
}

void BM_CanvasFrame(benchmark::State& state) {
  Engine engine;
  RenderSystem::Current().SetBuildHeadlessFrames(true);  // the draw list is part of what is measured
  BuildScreen(int(state.range(0)));
  InputInjector::Move({540, 960});
  // Stepped before the count is read, so that what the first frames allocate stays out of the
  // figure.
  engine.StepFrames(5);
  size_t before = bench::AllocationCount();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  const UiDrawList& list = engine.System<UiDrawQueue>().list;
  state.counters["vertices"] = double(list.vertices.size());
  state.counters["batches"] = double(list.batches.size());
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasFrame)->ArgName("buttons")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RaycastOnly(benchmark::State& state) {
  Engine engine;
  BuildScreen(int(state.range(0)));
  // The loop below casts rays without stepping the engine, so they all work on the state these two
  // frames left.
  engine.StepFrames(2);
  auto& canvases = engine.System<ui::CanvasSystem>();
  float x = 0;
  for (auto _ : state) {
    // Sweeps x in steps of 7 along y = 960, up to 1085, the first value above 1080, and then back
    // to 0, so successive rays test different points.
    x = x > 1080 ? 0 : x + 7;
    benchmark::DoNotOptimize(canvases.Raycast({x, 960}));
  }
}
BENCHMARK(BM_RaycastOnly)->ArgName("buttons")->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
