#pragma once
// Rope: a chain of particles simulated with Verlet steps and distance constraints. The first particle follows
// a fixed end; the last can be tied to a body at a local point (re-tieable at run time). Particles are pushed
// out of the colliders around them, so the rope wraps around posts, barrels and boxes. Drawn as a thick line.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/kits/shape_contact.h"

namespace airside {

class LineRenderer;
class Collider;
class Material;

// Where a rope end is tied: a body and a point in its local space.
struct RopeBodyConnection {
  Ref<Transform> body;
  vec3 localPoint{0};
  bool tied() const { return bool(body); }
};

struct RopeParticleQuery {
  int index = -1;
  float distance = 0;
};

class Rope : public Component {
 public:
  // Layout, read by Build().
  int particleCount = 32;
  float thickness = 0.12f;          // collision radius and drawn width
  int iterations = 10;              // constraint passes per physics step
  float damping = 0.03f;            // fraction of velocity lost per step
  vec3 gravity{0, -9.81f, 0};
  uint32_t collisionMask = 0xffffffffu;
  float slack = 1.0f;               // rest length = straight length * slack
  Color color{0.95f, 0.55f, 0.2f, 1};

  Ref<Transform> fixedEnd;          // the first particle sits here; null: particle 0 is free
  RopeBodyConnection connection;    // the last particle is tied here when tied()

  // Lays the particles on the segment a -> b (world space) and resets their motion.
  void Build(vec3 a, vec3 b);
  void Tie(Ref<Transform> body, vec3 localPoint);
  void Untie() { connection = {}; }

  int count() const { return int(pos_.size()); }
  vec3 GetParticlePosition(int i) const;
  void SetParticlePosition(int i, vec3 p);  // also stops its motion
  float GetMassMultiplier(int i) const;     // 0: pinned in place
  void SetMassMultiplier(int i, float m);
  RopeParticleQuery ClosestParticle(vec3 point) const;
  float restSegmentLength() const { return segment_; }
  float CurrentLength() const;

  // The rope's own material colour (what the line is drawn with).
  Color materialColor() const { return color; }
  void SetMaterialColor(Color c);

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // One simulation step of dt seconds (FixedUpdate calls it; benchmarks and tests may too).
  void Simulate(float dt);

 private:
  void CollectColliders();
  void SolveCollisions();
  void ApplyEnds();

  std::vector<vec3> pos_, prev_;
  std::vector<float> mass_;  // multiplier; 0 pins
  std::vector<ShapeProxy> nearby_;  // world shapes around the rope, captured once per step
  std::vector<Collider*> overlaps_;  // the query's answer, its storage kept between steps
  float segment_ = 0.25f;
  Ref<LineRenderer> line_;
};

}  // namespace airside
