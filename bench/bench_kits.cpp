// Kits: one physics step of a rope of 16, 64 or 256 particles lying across posts and a crate (target: 100 us
// at 64 particles, scaled with the count; no heap allocation per step, the "allocs/step" counter).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/kits/rope.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "support/alloc_counter.h"
#include "support/target.h"

using namespace airside;

static void BM_RopeStep(benchmark::State& state) {
  const int particles = int(state.range(0));
  const std::string target = std::to_string(particles * 100 / 64) + " us";
  bench::SetTarget(state, target.c_str());
  Engine engine;
  for (int i = 0; i < 4; ++i) {
    GameObject* post = GameObject::Create("post");
    auto* c = post->AddComponent<CapsuleCollider>();
    c->radius = 0.4f;
    c->height = 3;
    post->transform()->SetPosition({-3.0f + 2.0f * float(i), 0, 0.5f});
  }
  GameObject* crate = GameObject::Create("crate");
  crate->AddComponent<BoxCollider>()->size = vec3(1);
  crate->transform()->SetPosition({0, -1, 0});
  Rope* rope = GameObject::Create("rope")->AddComponent<Rope>();
  rope->particleCount = particles;
  rope->Build({-6, 0, 0}, {6, 0, 0});
  rope->SetMassMultiplier(0, 0);
  rope->SetMassMultiplier(particles - 1, 0);
  engine.StepFrames(30);  // settle, warm the collider lists
  size_t before = bench::AllocationCount();
  for (auto _ : state) rope->Simulate(0.02f);
  state.counters["allocs/step"] = benchmark::Counter(double(bench::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RopeStep)->ArgName("particles")->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
