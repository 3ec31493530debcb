// Instantiating and destroying a template of 10, 50 or 250 objects (a Transform and one small component per
// object), the cost of spawning a level piece or a burst of coin icons. Target: at most 1 us per object per
// round trip (50 us at 50).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "support/alloc_counter.h"
#include "support/target.h"

using namespace airside;

namespace {

struct Marker : Component {
  int value = 0;
  void Awake() override { value = 1; }
};

void RegisterPiece(int objects) {
  Templates::Register("Piece", [objects](GameObject& root) {
    root.AddComponent<Marker>();
    for (int i = 0; i < objects - 1; ++i) {
      Transform* parent = i < 7 ? root.transform() : root.transform()->GetChild(i % 7);
      GameObject* child = GameObject::Create("Piece", parent);
      child->transform()->SetLocalPosition({float(i), 0, 0});
      child->AddComponent<Marker>();
    }
  });
}

// A frame is stepped each round, as in the game: copies made and destroyed without any frame would pile
// up in the engine's start queue, which is not a case the game has.
void SetPieceTarget(benchmark::State& state) {
  const std::string target = std::to_string(state.range(0)) + " us";
  bench::SetTarget(state, target.c_str());
}

void BM_InstantiateDestroy(benchmark::State& state) {
  SetPieceTarget(state);
  Engine engine;
  engine.log.stderrEnabled = false;
  RegisterPiece(int(state.range(0)));
  GameObject* holder = GameObject::Create("Holder");
  size_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    GameObject* copy = Templates::Instantiate("Piece", holder->transform(), {1, 2, 3});
    benchmark::DoNotOptimize(copy);
    GameObject::DestroyImmediate(copy);
    engine.Step(1 / 60.f);
  }
  state.counters["allocs_per_round"] =
      benchmark::Counter(double(bench::AllocationCount() - allocsBefore) / double(state.iterations()));
}
BENCHMARK(BM_InstantiateDestroy)->ArgName("objects")->Arg(10)->Arg(50)->Arg(250)->Unit(benchmark::kMicrosecond);

// The same with deferred destruction, flushed at the end of the frame, as game code destroys copies.
void BM_InstantiateDestroyDeferred(benchmark::State& state) {
  SetPieceTarget(state);
  Engine engine;
  engine.log.stderrEnabled = false;
  RegisterPiece(int(state.range(0)));
  for (auto _ : state) {
    GameObject* copy = Templates::Instantiate("Piece");
    GameObject::Destroy(copy);
    engine.Step(1 / 60.f);
  }
}
BENCHMARK(BM_InstantiateDestroyDeferred)->ArgName("objects")->Arg(10)->Arg(50)->Arg(250)->Unit(benchmark::kMicrosecond);

// The frame alone, to subtract from the figures above.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.Step(1 / 60.f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
