// The physics layer against Bullet used directly, on the same two scenes in one run: a pile of dynamic
// bodies dropped on a static floor, and a mostly static level (solid blocks) with a few movers (triggers
// slid every step and watched by a listener, balls bouncing), both stepped over the same ticks; the
// reported time is the layer's step, with "raw ms", "layer ms" and their ratio "layer/raw" (target: at most
// 1.2) beside it. "allocs/step" counts the heap allocations of the layer's step (target 0); "bullet
// allocs/step" counts those Bullet itself makes inside that step, for both worlds. Last, ray casts into the
// mostly static level, where the layer's own shape tests should stay well ahead of Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/alloc_counter.h"

using namespace airside;

namespace {

size_t g_bulletAllocations = 0;
void* CountedBulletAlloc(size_t n) {
  ++g_bulletAllocations;
  return std::malloc(n);
}
void BulletFree(void* p) { std::free(p); }

constexpr float kStep = 0.02f;
constexpr int kKickEvery = 50;  // steps between the upward kicks that keep the bodies busy
constexpr int kWarmUpSteps = 2 * kKickEvery;
constexpr float kKickSpeed = 4;

enum class Role { Static, Dynamic, Mover };

struct Piece {
  Role role;
  bool sphere;
  vec3 position;
  vec3 size;  // box
  float radius = 0;
};

// Deterministic positions without the engine's random source, so both worlds get the very same scene.
float Jitter(uint32_t i, uint32_t salt) {
  uint32_t h = (i + 1) * 2654435761u ^ (salt * 40503u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return float(h % 10000) / 10000.0f - 0.5f;
}

std::vector<Piece> PileScene(int bodies) {
  int side = std::max(5, int(std::sqrt(double(bodies) / 4)));
  float extent = float(side) * 1.2f;
  std::vector<Piece> out;
  out.push_back({Role::Static, false, {0, -0.5f, 0}, {extent * 2 + 10, 1, extent * 2 + 10}});
  for (int i = 0; i < bodies; ++i) {
    int layer = i / (side * side), cell = i % (side * side);
    vec3 p{(float(cell % side) - float(side) / 2) * 1.2f + Jitter(uint32_t(i), 1) * 0.2f, 1.0f + float(layer) * 1.2f,
           (float(cell / side) - float(side) / 2) * 1.2f + Jitter(uint32_t(i), 2) * 0.2f};
    bool sphere = i % 2 == 0;
    out.push_back({Role::Dynamic, sphere, p, vec3(0.8f), 0.4f});
  }
  return out;
}

std::vector<Piece> MostlyStaticScene(int colliders) {
  int movers = std::max(4, colliders / 100);
  float extent = std::sqrt(float(colliders)) * 1.5f + 5;
  std::vector<Piece> out;
  out.push_back({Role::Static, false, {0, -0.5f, 0}, {extent * 2, 1, extent * 2}});
  for (int i = 0; i < colliders - 2 * movers - 1; ++i)
    out.push_back({Role::Static, false, {Jitter(uint32_t(i), 3) * 2 * extent, 0.5f, Jitter(uint32_t(i), 4) * 2 * extent},
                   {1, 1 + (i % 3), 1}});
  for (int i = 0; i < movers; ++i) {
    out.push_back({Role::Mover, false, {Jitter(uint32_t(i), 5) * 2 * extent, 1, Jitter(uint32_t(i), 6) * 2 * extent},
                   vec3(2)});
    out.push_back({Role::Dynamic, true, {Jitter(uint32_t(i), 7) * 2 * extent, 3, Jitter(uint32_t(i), 8) * 2 * extent},
                   vec3(0.8f), 0.4f});
  }
  return out;
}

// Movers slide back and forth along x, 5 cm a step.
float MoverStep(int tick) { return 0.05f * ((tick / 100) % 2 ? -1.f : 1.f); }

// ---- Bullet used directly, as a game without the layer would ----

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> objects;
  std::vector<btRigidBody*> dynamic, movers;
  std::vector<vec3> positions;  // poses read back every step, as a game must
  std::vector<quat> rotations;
  long triggerTouches = 0;

  explicit RawWorld(const std::vector<Piece>& scene) {
    world.setGravity(btVector3(0, -9.81f, 0));
    for (const Piece& p : scene) {
      btCollisionShape* shape = p.sphere ? static_cast<btCollisionShape*>(new btSphereShape(p.radius))
                                         : new btBoxShape(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f);
      shapes.emplace_back(shape);
      float mass = p.role == Role::Dynamic ? 1.f : 0.f;
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
      if (p.role == Role::Mover) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setActivationState(DISABLE_DEACTIVATION);
        movers.push_back(body.get());
      }
      if (p.role == Role::Dynamic) {
        body->setSleepingThresholds(0.05f, 0.05f);
        body->setDamping(0, 0.05f);
        dynamic.push_back(body.get());
      }
      // A sliding trigger reports what it passes, static blocks included, as the layer's triggers do.
      if (p.role == Role::Mover)
        world.addRigidBody(body.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
      else
        world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    positions.resize(dynamic.size());
    rotations.resize(dynamic.size());
  }

  void Step(int tick) {
    for (btRigidBody* m : movers) {
      btTransform x = m->getWorldTransform();
      x.setOrigin(x.getOrigin() + btVector3(MoverStep(tick), 0, 0));
      m->setWorldTransform(x);
    }
    if (tick % kKickEvery == 0)
      for (btRigidBody* b : dynamic) {
        b->setLinearVelocity(b->getLinearVelocity() + btVector3(0, kKickSpeed, 0));
        b->activate(true);
      }
    world.stepSimulation(kStep, 0);
    for (size_t i = 0; i < dynamic.size(); ++i) {
      if (!dynamic[i]->isActive()) continue;
      const btTransform& x = dynamic[i]->getWorldTransform();
      positions[i] = {x.getOrigin().x(), x.getOrigin().y(), x.getOrigin().z()};
      btQuaternion q = x.getRotation();
      rotations[i] = quat(q.w(), q.x(), q.y(), q.z());
    }
    // What a trigger listener needs: the touching pairs with a trigger on one side.
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      if ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE)
        ++triggerTouches;
    }
  }
};

// ---- the same scene through the layer ----

struct TriggerCounter : Component {
  long touches = 0;
  void OnTriggerStay(Collider*) override { ++touches; }
  void OnTriggerEnter(Collider*) override { ++touches; }
};

struct LayerWorld {
  Engine engine;
  std::vector<Rigidbody*> dynamic;
  std::vector<Transform*> movers;

  explicit LayerWorld(const std::vector<Piece>& scene) {
    engine.log.stderrEnabled = false;
    for (const Piece& p : scene) {
      GameObject* go = GameObject::Create(p.role == Role::Dynamic ? "body" : "block");
      go->transform()->SetPosition(p.position);
      if (p.sphere) go->AddComponent<SphereCollider>()->radius = p.radius;
      else go->AddComponent<BoxCollider>()->size = p.size;
      if (p.role == Role::Dynamic) dynamic.push_back(go->AddComponent<Rigidbody>());
      if (p.role == Role::Mover) {
        go->GetComponent<BoxCollider>()->isTrigger = true;
        go->AddComponent<TriggerCounter>();
        movers.push_back(go->transform());
      }
    }
  }

  void Step(PhysicsWorld& world, int tick) {
    for (Transform* t : movers) t->Translate({MoverStep(tick), 0, 0}, true);
    if (tick % kKickEvery == 0)
      for (Rigidbody* rb : dynamic) rb->AddForce({0, kKickSpeed, 0}, ForceMode::VelocityChange);
    world.OnFixedStep(kStep);
  }
};

using Clock = std::chrono::steady_clock;

// Each iteration steps Bullet alone for a block of steps, then the layer over the same steps: blocks keep
// either world's memory warm for its own steps, as in a game that runs only one of them.
constexpr int kBlock = 10;

void RunPeer(benchmark::State& state, const std::vector<Piece>& scene) {
  btAlignedAllocSetCustom(&CountedBulletAlloc, &BulletFree);
  RawWorld raw(scene);
  LayerWorld layer(scene);
  PhysicsWorld& world = layer.engine.System<PhysicsWorld>();
  int tick = 0;
  for (; tick < kWarmUpSteps; ++tick) {
    raw.Step(tick);
    layer.Step(world, tick);
  }
  double rawSeconds = 0, layerSeconds = 0;
  size_t layerAllocs = 0, rawBullet = 0, layerBullet = 0;
  for (auto _ : state) {
    size_t bullet0 = g_bulletAllocations;
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) raw.Step(tick + i);
    auto t1 = Clock::now();
    size_t bullet1 = g_bulletAllocations;
    size_t allocs0 = bench::AllocationCount();
    auto t2 = Clock::now();
    for (int i = 0; i < kBlock; ++i) layer.Step(world, tick + i);
    auto t3 = Clock::now();
    layerAllocs += bench::AllocationCount() - allocs0;
    rawBullet += bullet1 - bullet0;
    layerBullet += g_bulletAllocations - bullet1;
    tick += kBlock;
    double r = std::chrono::duration<double>(t1 - t0).count(), l = std::chrono::duration<double>(t3 - t2).count();
    rawSeconds += r;
    layerSeconds += l;
    state.SetIterationTime(l / kBlock);
  }
  double steps = double(state.iterations()) * kBlock;
  state.counters["raw ms"] = rawSeconds / steps * 1e3;
  state.counters["layer ms"] = layerSeconds / steps * 1e3;
  state.counters["layer/raw"] = rawSeconds > 0 ? layerSeconds / rawSeconds : 0;
  state.counters["allocs/step"] = double(layerAllocs) / steps;
  state.counters["bullet allocs/step raw"] = double(rawBullet) / steps;
  state.counters["bullet allocs/step layer"] = double(layerBullet) / steps;
  state.counters["dynamic"] = world.dynamicBodyCount();
  state.counters["colliders"] = world.colliderCount();
  state.SetLabel("layer/raw at most 1.2, 0 allocs/step");
}

// 150 measured steps of the pile (a step of 10,000 bodies takes tens of milliseconds), 300 of the mostly
// static level; the time shown is one step of the layer.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000}) b->Arg(n);
}
void BM_PhysicsPeerPile(benchmark::State& state) { RunPeer(state, PileScene(int(state.range(0)))); }
BENCHMARK(BM_PhysicsPeerPile)->Apply(Sizes)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PhysicsPeerMostlyStatic(benchmark::State& state) { RunPeer(state, MostlyStaticScene(int(state.range(0)))); }
BENCHMARK(BM_PhysicsPeerMostlyStatic)->Apply(Sizes)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1,000 rays down into the mostly static level, nearest hit each: Bullet's own ray test against the layer's
// (which tests boxes and spheres itself). "layer/raw" well under 1 is what the layer's ray casts are for.
void BM_PhysicsPeerRaycast(benchmark::State& state) {
  std::vector<Piece> scene = MostlyStaticScene(int(state.range(0)));
  RawWorld raw(scene);
  LayerWorld layer(scene);
  PhysicsWorld& world = layer.engine.System<PhysicsWorld>();
  raw.Step(1);
  layer.Step(world, 1);
  float extent = std::sqrt(float(scene.size())) * 1.5f;
  std::vector<Ray> rays;
  for (uint32_t i = 0; i < 1000; ++i) {
    vec3 from{Jitter(i, 9) * 2 * extent, 15, Jitter(i, 10) * 2 * extent};
    vec3 to{Jitter(i, 11) * 2 * extent, 0, Jitter(i, 12) * 2 * extent};
    rays.push_back({from, glm::normalize(to - from)});
  }
  double rawSeconds = 0, layerSeconds = 0;
  int rawHits = 0, layerHits = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const Ray& r : rays) {
      vec3 end = r.origin + r.direction * 100.0f;
      btVector3 a(r.origin.x, r.origin.y, r.origin.z), b(end.x, end.y, end.z);
      btCollisionWorld::ClosestRayResultCallback cb(a, b);
      raw.world.rayTest(a, b, cb);
      rawHits += cb.hasHit();
    }
    auto t1 = Clock::now();
    for (const Ray& r : rays) {
      RaycastHit hit;
      layerHits += world.Raycast(r, &hit, 100.0f, ~0u, QueryTriggerInteraction::UseGlobal);
    }
    auto t2 = Clock::now();
    rawSeconds += std::chrono::duration<double>(t1 - t0).count();
    layerSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  double n = double(state.iterations());
  state.counters["raw ms"] = rawSeconds / n * 1e3;
  state.counters["layer ms"] = layerSeconds / n * 1e3;
  state.counters["layer/raw"] = rawSeconds > 0 ? layerSeconds / rawSeconds : 0;
  state.counters["hits raw"] = rawHits / n;
  state.counters["hits layer"] = layerHits / n;
}
BENCHMARK(BM_PhysicsPeerRaycast)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
