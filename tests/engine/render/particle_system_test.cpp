/*
 * Checks how many particles an emitter holds as simulated time passes, how they move, and what
 * geometry they are drawn with. The tests set up an emitter, start it with Emit or Play, step the
 * engine and read the live count. Time comes from the engine's steps, not the wall clock, so
 * counts can be compared against lifetimes and rates.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"

namespace airside {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Turns off automatic start and steady emission, so the particles present are the ones a test
  // asks for; tests override these values before emitting or playing.
  ParticleSystem* Make() {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 1;
    return ps;
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, BurstLivesForItsLifetime) {
  ParticleSystem* ps = Make();
  ps->Emit(25);
  EXPECT_EQ(ps->particleCount(), 25);
  engine.StepSeconds(0.9f);
  EXPECT_EQ(ps->particleCount(), 25);
  // 1.1 s in total, just past the 1 s lifetime.
  engine.StepSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RangedLifetimesExpireInBetween) {
  ParticleSystem* ps = Make();
  ps->startLifetime = {0.5f, 1.5f};
  ps->Emit(200);
  engine.StepSeconds(1.0f);
  // Lifetimes spread over 0.5 to 1.5 s leave about half of the 200 alive after 1 s; the wide
  // bounds allow for random variation.
  EXPECT_GT(ps->particleCount(), 40);
  EXPECT_LT(ps->particleCount(), 160);
  engine.StepSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionRateStopAndCap) {
  ParticleSystem* ps = Make();
  ps->rateOverTime = 30;
  // Outlasts the three seconds stepped here, so no particle expires and the count changes through
  // emission alone.
  ps->startLifetime = 10;
  ps->maxParticles = 1000;
  ps->Play();
  engine.StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->emissionEnabled = false;
  engine.StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->emissionEnabled = true;
  ps->Stop();
  engine.StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1) << "stopping keeps live particles";
  ps->maxParticles = 35;
  // About 30 are already alive, so only some five of these 100 fit under the cap.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 35);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TimedBurstAndGravity) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0.5f, 12}};
  // No launch speed, so any movement measured below comes from gravity.
  ps->startSpeed = 0;
  ps->startLifetime = 5;
  ps->gravityModifier = 1;
  ps->simulationSpace = ParticleSystem::Space::World;
  ps->loop = false;
  ps->Play();
  engine.StepSeconds(0.4f);
  EXPECT_EQ(ps->particleCount(), 0);
  engine.StepSeconds(0.2f);
  ASSERT_EQ(ps->particleCount(), 12);
  float y0 = ps->particles()[0].position.y;
  engine.StepSeconds(1.0f);
  EXPECT_LT(ps->particles()[0].position.y, y0 - 3) << "a second of gravity pulls about 4.9 units";
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesAndPlayOnAwakeRestarts) {
  ParticleSystem* ps = Make();
  ps->Emit(5);
  Time::SetTimeScale(0);
  // Twice the 1 s lifetime, yet all five survive because particles age in scaled time.
  engine.StepSeconds(2.0f);
  EXPECT_EQ(ps->particleCount(), 5);
  Time::SetTimeScale(1);
  ps->playOnAwake = true;
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, DrawnAsQuadsFacingTheCamera) {
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->Emit(3);
  // Needed before the step: the engine is headless, and the test reads the frame that the step
  // builds.
  RenderSystem::Current().SetBuildHeadlessFrames(true);
  engine.Step(1 / 60.f);
  const RenderFrame& f = RenderSystem::Current().lastFrame();
  ASSERT_EQ(f.commands.size(), 1u);
  // Three quads of two triangles each, 3 * 6 = 18 vertices, share a single command.
  EXPECT_EQ(f.commands[0].count, 18u);
  const DynamicVertex* v = &f.dynamicVertices[f.commands[0].first];
  // The first two corners span one edge, as long as the start size of 2.
  EXPECT_NEAR(v[1].position.x - v[0].position.x, 2, 1e-4);  // camera right is +X
  EXPECT_NEAR(v[1].position.z - v[0].position.z, 0, 1e-4);
}

}  // namespace
}  // namespace airside
