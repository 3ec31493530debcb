// One steady frame of a busy scene of N objects whose component overrides Update, N / 2 running tweens
// (endless yoyo) and N / 5 routines waiting on long timers, for N = 100, 1,000 and 10,000 so growth shows as
// a curve. Targets: 0.1 us per object (100 us at 1,000) on one core and no heap allocation per frame once
// warmed up (the "allocs/frame" counter).
#include <benchmark/benchmark.h>

#include <string>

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

void BuildScene(int objects) {
  for (int i = 0; i < objects; ++i) {
    GameObject* go = GameObject::Create("Piece");
    go->transform()->SetPosition({float(i % 40), float(i / 40), 0});
    Spinner* s = go->AddComponent<Spinner>();
    if (i < objects / 5) s->StartCoroutine(WaitForever());
    if (i < objects / 2) {
      Tweens::MoveY(go->transform(), float(i / 40) + 1, 0.5f + float(i % 7) * 0.1f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::InOutQuad);
    }
  }
}

void BM_CoreFrame(benchmark::State& state) {
  const int objects = int(state.range(0));
  const std::string target = std::to_string(objects / 10) + " us";
  bench::SetTarget(state, target.c_str());
  Engine engine;
  engine.log.stderrEnabled = false;
  BuildScene(objects);
  engine.StepFrames(120);  // warm up: starts, first tween passes, vectors at their size
  size_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  size_t allocs = bench::AllocationCount() - allocsBefore;
  state.counters["allocs/frame"] = double(allocs) / double(state.iterations());
  state.counters["tweens"] = Tweens::TotalPlaying();
}
BENCHMARK(BM_CoreFrame)->ArgName("objects")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
