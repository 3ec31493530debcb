// Crowd update of 10, 40 or 160 agents crossing a square with a few blocks, and one surface rebuild with them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "support/alloc_counter.h"
#include "support/target.h"

using namespace airside;

namespace {

// Builds the scene the benchmarks share. The engine is the first member, so it exists before the
// constructor creates objects and is destroyed after the pointer list.
struct Square {
  Engine engine;
  NavMeshSurface* surface = nullptr;
  std::vector<NavMeshAgent*> agents;

  explicit Square(int agentCount) {
    // A fixed seed repeats the same start positions and destinations on every run, so timings stay
    // comparable.
    engine.random.Seed(3);
    surface = GameObject::Create("square")->AddComponent<NavMeshSurface>();
    // Raises the limit to fit the requested crowd, never lowers it, and does so before the build
    // and before agents are added.
    surface->maxAgents = std::max(surface->maxAgents, agentCount);
    auto box = [&](vec3 pos, vec3 size) {
      GameObject* go = GameObject::Create("box", surface->transform());
      go->transform()->SetPosition(pos);
      go->AddComponent<BoxCollider>()->size = size;
    };
    // One unit thick and centred at -0.5, so its top lies at y = 0, the height at which agents
    // start.
    box({0, -0.5f, 0}, {30, 1, 30});
    // Blocks stand at x = -10, -6, ... 10, alternately at z = -4 and 4; being 1.5 wide, they leave
    // 2.5 between neighbours along x.
    for (int i = 0; i < 6; ++i) box({-10.f + 4.f * float(i), 1, float(i % 2 ? 4 : -4)}, {1.5f, 2, 6});
    surface->BuildNavMesh();
    for (int i = 0; i < agentCount; ++i) {
      GameObject* go = GameObject::Create("agent");
      // Rows are evenly spaced in z: 40 agents start 0.65 apart, from -13 to 12.35.
      go->transform()->SetPosition({engine.random.Range(-13.f, 13.f), 0, -13.f + 26.f * float(i) / float(agentCount)});
      agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    Retarget();
  }
  void Retarget() {
    for (NavMeshAgent* a : agents)
      a->SetDestination({engine.random.Range(-13.f, 13.f), 0, engine.random.Range(-13.f, 13.f)});
  }
};

void BM_Crowd(benchmark::State& state) {
  const int agents = int(state.range(0));
  // The target scales linearly: 10 agents give "0.075 ms", 160 give "1.200 ms".
  const std::string target = std::to_string(0.3 * agents / 40).substr(0, 5) + " ms";  // 0.3 ms at 40
  bench::SetTarget(state, target.c_str());
  Square sq(agents);
  NavCrowd* crowd = sq.surface->crowd();
  int tick = 0;
  size_t allocs = bench::AllocationCount();
  for (auto _ : state) {
    crowd->Update(1.0f / 60.0f);
    // New destinations every 240 updates, four simulated seconds, keep agents walking; this call
    // is timed and its allocations counted too.
    if (++tick % 240 == 0) sq.Retarget();
  }
  state.counters["agents"] = crowd->agentCount();
  state.counters["allocs/update"] = double(bench::AllocationCount() - allocs) / double(state.iterations());
}
BENCHMARK(BM_Crowd)->ArgName("agents")->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_RebuildSurface(benchmark::State& state) {
  Square sq(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sq.surface->BuildNavMesh());
}
// A surface kept up to date when nothing under it moved: the geometry is gathered and compared, not rebuilt.
void BM_RefreshUnchangedSurface(benchmark::State& state) {
  // The constructor has already built the mesh and nothing moves afterwards.
  Square sq(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sq.surface->RefreshNavMesh());
  state.counters["builds"] = sq.surface->buildCount();
}
BENCHMARK(BM_RefreshUnchangedSurface)->ArgName("agents")->Arg(40)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RebuildSurface)->ArgName("agents")->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
