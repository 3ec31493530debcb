// One steady frame of a busy scene: 1,000 objects whose component overrides Update, 500 running tweens
// (endless yoyo) and 200 routines waiting on long timers. Targets: at most 100 us per frame on one core and
// no heap allocation per frame once warmed up (the "allocs/frame" counter).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/flow/routine.h"
#include "engine/tween/tweens.h"
#include "support/alloc_counter.h"
#include "support/target.h"

using namespace airside;

namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 90.f * Time::deltaTime(); }
};

Routine WaitForever() {
  while (true) co_await WaitForSeconds{1000};
}

void BuildScene() {
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Piece");
    go->transform()->SetPosition({float(i % 40), float(i / 40), 0});
    Spinner* s = go->AddComponent<Spinner>();
    if (i < 200) s->StartCoroutine(WaitForever());
    if (i < 500) {
      Tweens::MoveY(go->transform(), float(i / 40) + 1, 0.5f + float(i % 7) * 0.1f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::InOutQuad);
    }
  }
}

void BM_CoreFrame(benchmark::State& state) {
  bench::SetTarget(state, "100 us");
  Engine engine;
  engine.log.stderrEnabled = false;
  BuildScene();
  engine.StepFrames(120);  // warm up: starts, first tween passes, vectors at their size
  size_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  size_t allocs = bench::AllocationCount() - allocsBefore;
  state.counters["allocs/frame"] = double(allocs) / double(state.iterations());
  state.counters["tweens"] = Tweens::TotalPlaying();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
