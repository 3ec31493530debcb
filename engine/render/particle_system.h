#pragma once
// ParticleSystem: simple particles simulated on the CPU in every mode (headless too) and drawn as
// camera-facing quads. Play/Stop/Emit(n), emission on/off, start colour/size/speed/lifetime (fixed or a
// random range), gravity, cone or sphere emission shape, optional timed bursts.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace airside {

// A value picked uniformly between min and max for each new particle (min == max: fixed).
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};
struct MinMaxColor {
  Color min = Color::White(), max = Color::White();
  MinMaxColor() = default;
  MinMaxColor(Color c) : min(c), max(c) {}
  MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

struct Particle {
  vec3 position{0};   // world space, or local when simulationSpace is Local
  vec3 velocity{0};
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  enum class Shape { Cone, Sphere };
  enum class Space { Local, World };
  struct Burst { float time = 0; int count = 10; };

  // Main module.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  MinMax startLifetime = 5;
  MinMax startSpeed = 5;
  MinMax startSize = 1;
  MinMaxColor startColor;
  float gravityModifier = 0;  // times the gravity of 9.81 units/s^2 pointing down
  int maxParticles = 1000;
  Space simulationSpace = Space::Local;
  // Over each particle's life: alpha and size at the end, as factors of their start values.
  float endAlpha = 1;
  float endSize = 1;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second while playing
  std::vector<Burst> bursts;
  // Shape: a cone around the object's forward axis (angle in degrees, base radius) or a sphere.
  Shape shape = Shape::Cone;
  float shapeAngle = 25;
  float shapeRadius = 1;
  // Look: the texture of each quad (0: a soft round dot).
  TextureId texture = 0;

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless clear
  void Pause();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emissionEnabled; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }
  void Seed(uint32_t seed) { rng_.seed(seed); }

  // Advances the simulation by dt seconds (called each frame with the scaled delta time).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SpawnOne();
  float Pick(const MinMax& r);

  std::vector<Particle> particles_;
  std::minstd_rand rng_{1};  // effects must not shift the game's random sequence
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace airside
