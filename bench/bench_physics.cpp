// Physics step of a busy level (200 colliders: 50 dynamic, 40 triggers, some moved by code; triggers and
// bodies listen to their contacts) and ray casts.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/alloc_counter.h"
#include "support/target.h"

using namespace airside;

namespace {

// What a level's pieces do with their contacts: count them.
struct ContactCounter : Component {
  long contacts = 0;
  void OnTriggerEnter(Collider*) override { ++contacts; }
  void OnTriggerStay(Collider*) override { ++contacts; }
  void OnCollisionEnter(const Collision& c) override { contacts += c.contactCount(); }
  void OnCollisionStay(const Collision& c) override { contacts += c.contactCount(); }
};

struct BusyLevel {
  Engine engine;
  std::vector<Transform*> movingTriggers;

  BusyLevel() {
    engine.random.Seed(7);
    auto box = [](vec3 pos, vec3 size, bool trigger, int layer) {
      GameObject* go = GameObject::Create("box");
      go->SetLayer(layer);
      go->transform()->SetPosition(pos);
      auto* b = go->AddComponent<BoxCollider>();
      b->size = size;
      b->isTrigger = trigger;
      return go;
    };
    // 110 static solids: a floor, walls and scattered blocks.
    box({0, -0.5f, 0}, {40, 1, 40}, false, 0);
    for (int i = 0; i < 4; ++i) box({i < 2 ? (i ? 20.f : -20.f) : 0, 2, i >= 2 ? (i == 3 ? 20.f : -20.f) : 0},
                                    {i < 2 ? 1.f : 40.f, 4, i < 2 ? 40.f : 1.f}, false, 0);
    for (int i = 0; i < 105; ++i)
      box({engine.random.Range(-18.f, 18.f), 0.5f, engine.random.Range(-18.f, 18.f)}, vec3(1), false, 1 + i % 3);
    // 40 triggers, 10 of them sliding every step like tweened objects.
    for (int i = 0; i < 40; ++i) {
      GameObject* t = box({engine.random.Range(-18.f, 18.f), 1, engine.random.Range(-18.f, 18.f)}, vec3(2), true, 4);
      t->AddComponent<ContactCounter>();
      if (i < 10) movingTriggers.push_back(t->transform());
    }
    // 50 dynamic bodies dropped onto the floor.
    for (int i = 0; i < 50; ++i) {
      GameObject* go = GameObject::Create("ball");
      go->transform()->SetPosition({engine.random.Range(-15.f, 15.f), 3.f + float(i % 5), engine.random.Range(-15.f, 15.f)});
      go->AddComponent<SphereCollider>()->radius = 0.4f;
      go->AddComponent<Rigidbody>();
      go->AddComponent<ContactCounter>();
    }
    engine.StepFrames(2);
  }
  void MoveTriggers(int tick) {
    for (size_t i = 0; i < movingTriggers.size(); ++i)
      movingTriggers[i]->Translate({0.05f * ((tick / 100) % 2 ? -1.f : 1.f), 0, 0}, true);
  }
};

void BM_PhysicsStep200Colliders(benchmark::State& state) {
  bench::SetTarget(state, "0.5 ms");
  BusyLevel level;
  PhysicsWorld& world = level.engine.System<PhysicsWorld>();
  int tick = 0;
  std::vector<Rigidbody*> bodies = GameObject::FindObjectsOfType<Rigidbody>();
  // Warm up over three kicks, so the vectors of the world and its contacts have their steady size.
  for (; tick < 150; ++tick) {
    level.MoveTriggers(tick);
    world.OnFixedStep(0.02f);
    if (tick % 50 == 0)
      for (Rigidbody* rb : bodies) rb->AddForce({0, 4, 0}, ForceMode::VelocityChange);
  }
  size_t allocs = 0;  // counted around the step alone, not the benchmark's own bookkeeping
  for (auto _ : state) {
    size_t before = bench::AllocationCount();
    level.MoveTriggers(tick++);
    world.OnFixedStep(0.02f);
    allocs += bench::AllocationCount() - before;
    // Keep the bodies awake and bouncing, as in play.
    if (tick % 50 == 0)
      for (Rigidbody* rb : bodies) rb->AddForce({0, 4, 0}, ForceMode::VelocityChange);
  }
  state.counters["colliders"] = world.colliderCount();
  state.counters["dynamic"] = world.dynamicBodyCount();
  state.counters["pairs"] = world.contactPairCount();
  state.counters["allocs/step"] = double(allocs) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep200Colliders)->Unit(benchmark::kMillisecond);

void BM_Raycast1000(benchmark::State& state) {
  bench::SetTarget(state, "1 ms");
  BusyLevel level;
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i) {
    vec3 from{level.engine.random.Range(-20.f, 20.f), 15, level.engine.random.Range(-20.f, 20.f)};
    vec3 to{level.engine.random.Range(-20.f, 20.f), 0, level.engine.random.Range(-20.f, 20.f)};
    rays.push_back({from, glm::normalize(to - from)});
  }
  int hits = 0;
  size_t allocs = bench::AllocationCount();
  for (auto _ : state) {
    for (const Ray& r : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(r, hit, 500.0f, 0xffffffffu & ~(1u << 4));
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["allocs/1000"] = double(bench::AllocationCount() - allocs) / double(state.iterations());
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
