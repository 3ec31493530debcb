/*
 * Simulates particles and emits new ones from bursts and a steady rate. Each Update passes the
 * frame time to Simulate, which first ages, moves and removes particles and then, only while
 * playing, advances the clock and spawns. Emit bypasses the clock, so it also works on a stopped
 * system.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"

namespace airside {

// Seeding from the instance id lets systems with different ids vary, while the same id repeats its
// sequence.
void ParticleSystem::Awake() { rng_.seed(uint32_t(GetInstanceID()) * 2654435761u + 1u); }

void ParticleSystem::OnEnable() {
  RenderSystem::Current().Add(this);
  if (playOnAwake) {
    Clear();
    Play();
  }
}

void ParticleSystem::OnDisable() {
  RenderSystem::Current().Remove(this);
  playing_ = false;
  Clear();
}

void ParticleSystem::Play() {
  // Resuming keeps the clock, the emission remainder and the burst position; only a fresh start
  // resets them.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Pick(const MinMax& r) {
  // A fixed value draws no random number, so it does not advance the sequence.
  if (r.min == r.max) return r.min;
  return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0, 1)(rng_);
}

void ParticleSystem::SpawnOne() {
  // At the limit new particles are dropped, not queued for later.
  if (int(particles_.size()) >= std::max(0, maxParticles)) return;
  std::uniform_real_distribution<float> unit(0, 1);
  Particle p;
  vec3 localPos{0}, localDir{0, 0, 1};
  if (shape == Shape::Sphere) {
    // Uniform direction, uniform position inside the ball.
    float z = unit(rng_) * 2 - 1, a = unit(rng_) * 6.2831853f, r = std::sqrt(std::max(0.f, 1 - z * z));
    localDir = {r * std::cos(a), r * std::sin(a), z};
    // The cube root evens out the density by volume: a draw of 0.125 lands at half the radius,
    // which encloses an eighth of the ball.
    localPos = localDir * shapeRadius * std::cbrt(unit(rng_));
  } else {
    // The square root does the same for the disc's area: 0.25 lands at half the radius.
    float a = unit(rng_) * 6.2831853f, d = std::sqrt(unit(rng_));
    vec2 disc{std::cos(a) * d, std::sin(a) * d};
    localPos = vec3(disc * shapeRadius, 0);
    // Particles lean outwards in proportion to their distance from the centre: at 45 degrees the
    // rim leaves at 45 and the centre goes straight ahead. The clamp keeps the tangent finite.
    float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
    localDir = glm::normalize(vec3(disc * spread, 1));
  }
  p.velocity = localDir * Pick(startSpeed);
  p.position = localPos;
  if (simulationSpace == Space::World) {
    // Converted once at birth, so later movement of the object does not drag world-space particles
    // along.
    p.position = transform()->TransformPoint(localPos);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  p.lifetime = std::max(1e-3f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.color = Color::Lerp(startColor.min, startColor.max, unit(rng_));
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Age and move what is alive first, so particles born this step start at age 0.
  vec3 gravity{0, -9.81f * gravityModifier, 0};
  if (simulationSpace == Space::Local) gravity = transform()->InverseTransformDirection(gravity);
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // Packs survivors to the front in their old order; the write index never passes the read
    // index.
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!playing_) return;
  time_ += dt;
  if (emissionEnabled) {
    // Stops at the first burst still to come, so the list must be sorted by time. It runs before
    // the clock wraps below, so bursts near the end still fire.
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_) Emit(bursts[nextBurst_].count);
    emitDebt_ += rateOverTime * dt;
    int n = int(emitDebt_);
    // Carries the fraction over: at 10 per second and steps of 0.016 s the debt reaches 1.12 on
    // the seventh step, which emits one and keeps 0.12.
    emitDebt_ -= float(n);
    Emit(n);
  }
  if (time_ >= duration) {
    if (loop) {
      // Keeps the overshoot, so loops do not drift: 5.02 with a duration of 5 continues at 0.02.
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

}  // namespace airside
