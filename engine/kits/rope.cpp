/*
 * Simulates the rope with Verlet steps, where a particle's velocity is the gap between pos_ and
 * prev_. Each step moves the free particles, pins the ends and gathers nearby shapes once, then
 * repeats three things: shorten stretched segments, push particles out of shapes, pin the ends
 * again. Build has to run first, as it fills the particle arrays; until then a step does nothing.
 * LateUpdate copies the positions into the line for drawing.
 */
#include "engine/kits/rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"

namespace airside {

void Rope::Awake() {
  LineRenderer* line = gameObject()->GetComponent<LineRenderer>();
  if (!line) line = gameObject()->AddComponent<LineRenderer>();
  line->useWorldSpace = true;
  // Collision treats thickness as a radius, so the line is drawn twice as wide.
  line->SetWidth(thickness * 2);
  line->SetColor(color);
  line_ = line;
}

void Rope::Build(vec3 a, vec3 b) {
  AIRSIDE_ASSERT(particleCount >= 2, "a rope needs at least 2 particles: raise particleCount");
  size_t n = size_t(particleCount);
  pos_.assign(n, a);
  mass_.assign(n, 1.0f);
  for (size_t i = 0; i < n; ++i) pos_[i] = a + (b - a) * (float(i) / float(n - 1));
  prev_ = pos_;
  // Eleven particles over 10 units with slack 1.1 rest 10 / 10 * 1.1 = 1.1 apart.
  segment_ = glm::length(b - a) / float(n - 1) * slack;
  // Happens when both ends coincide or slack is not positive.
  if (segment_ <= 0) segment_ = 0.01f;
  nearby_.reserve(32);
  if (LineRenderer* l = line_.Get()) {
    l->SetWidth(thickness * 2);
    l->SetPositionCount(int(n));
  }
}

void Rope::Tie(Ref<Transform> body, vec3 localPoint) {
  connection.body = body;
  connection.localPoint = localPoint;
}

vec3 Rope::GetParticlePosition(int i) const {
  AIRSIDE_ASSERT(i >= 0 && i < count(), "rope particle index out of range: call Build() first");
  return pos_[size_t(i)];
}

void Rope::SetParticlePosition(int i, vec3 p) {
  AIRSIDE_ASSERT(i >= 0 && i < count(), "rope particle index out of range: call Build() first");
  pos_[size_t(i)] = prev_[size_t(i)] = p;
}

float Rope::GetMassMultiplier(int i) const {
  AIRSIDE_ASSERT(i >= 0 && i < count(), "rope particle index out of range: call Build() first");
  return mass_[size_t(i)];
}

void Rope::SetMassMultiplier(int i, float m) {
  AIRSIDE_ASSERT(i >= 0 && i < count(), "rope particle index out of range: call Build() first");
  // Negative values become 0, which pins the particle.
  mass_[size_t(i)] = std::max(0.0f, m);
}

RopeParticleQuery Rope::ClosestParticle(vec3 point) const {
  RopeParticleQuery best;
  float bestSq = INFINITY;
  for (size_t i = 0; i < pos_.size(); ++i) {
    vec3 d = pos_[i] - point;
    float sq = glm::dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      best.index = int(i);
    }
  }
  // An empty rope keeps index -1 and distance 0.
  if (best.index >= 0) best.distance = std::sqrt(bestSq);
  return best;
}

float Rope::CurrentLength() const {
  float len = 0;
  for (size_t i = 1; i < pos_.size(); ++i) len += glm::length(pos_[i] - pos_[i - 1]);
  return len;
}

void Rope::SetMaterialColor(Color c) {
  color = c;
  if (LineRenderer* l = line_.Get()) l->SetColor(c);
}

void Rope::FixedUpdate() { Simulate(Time::fixedDeltaTime()); }

void Rope::ApplyEnds() {
  if (pos_.empty()) return;
  // Writing prev_ too leaves an end without velocity, so a particle just released starts from
  // rest.
  if (Transform* f = fixedEnd.Get()) pos_.front() = prev_.front() = f->position();
  if (Transform* b = connection.body.Get()) pos_.back() = prev_.back() = b->TransformPoint(connection.localPoint);
}

void Rope::Simulate(float dt) {
  if (pos_.size() < 2) return;
  // Damping is taken per step, not per second, so a different dt changes how quickly motion dies
  // down.
  const float keep = 1.0f - damping;
  const vec3 g = gravity * dt * dt;
  for (size_t i = 0; i < pos_.size(); ++i) {
    if (mass_[i] <= 0) continue;
    vec3 v = (pos_[i] - prev_[i]) * keep;
    prev_[i] = pos_[i];
    pos_[i] += v + g;
  }
  ApplyEnds();
  CollectColliders();
  // A held end counts as immovable below whatever its mass multiplier, so its neighbour takes the
  // whole correction.
  const bool firstPinned = fixedEnd || mass_.front() <= 0;
  const bool lastPinned = connection.tied() || mass_.back() <= 0;
  for (int it = 0; it < iterations; ++it) {
    for (size_t i = 0; i + 1 < pos_.size(); ++i) {
      vec3 d = pos_[i + 1] - pos_[i];
      float len = glm::length(d);
      if (len < 1e-6f || len <= segment_) continue;  // a rope pulls, it does not push
      float wa = (i == 0 && firstPinned) || mass_[i] <= 0 ? 0.0f : 1.0f / mass_[i];
      float wb = (i + 1 == pos_.size() - 1 && lastPinned) || mass_[i + 1] <= 0 ? 0.0f : 1.0f / mass_[i + 1];
      float w = wa + wb;
      if (w <= 0) continue;
      // With rest length 1, a segment of length 1.5 and two free particles of mass 1, w is 2 and
      // each moves 0.25 towards the other. If one is held, w is 1 and the other moves the full
      // 0.5.
      vec3 corr = d * ((len - segment_) / (len * w));
      pos_[i] += corr * wa;
      pos_[i + 1] -= corr * wb;
    }
    SolveCollisions();
    // Last in the pass, because the push-out may have moved an end off its anchor.
    ApplyEnds();
  }
}

void Rope::CollectColliders() {
  nearby_.clear();
  if (collisionMask == 0) return;
  vec3 lo = pos_[0], hi = pos_[0];
  for (const vec3& p : pos_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  vec3 c = (lo + hi) * 0.5f;
  // The sphere encloses the particles' bounding box. The extra half unit leaves room for movement
  // during the passes, which reuse this one query.
  float r = glm::length(hi - lo) * 0.5f + thickness + 0.5f;
  Physics::OverlapSphereNonAlloc(c, r, overlaps_, collisionMask, QueryTriggerInteraction::Ignore);
  // Colliders parented under the rope are left out, so it does not collide with its own parts.
  for (Collider* col : overlaps_)
    if (!col->gameObject()->transform()->IsChildOf(transform())) nearby_.push_back(CaptureShape(*col));
}

void Rope::SolveCollisions() {
  if (nearby_.empty()) return;
  for (size_t i = 0; i < pos_.size(); ++i) {
    if (mass_[i] <= 0) continue;
    for (const ShapeProxy& shape : nearby_) {
      vec3 pushed;
      if (PushOut(shape, pos_[i], thickness, pushed)) pos_[i] = pushed;
    }
  }
}

void Rope::LateUpdate() {
  LineRenderer* l = line_.Get();
  if (!l) return;
  // Covers a Build that ran before line_ was set, and a later one with another particle count.
  if (l->positionCount() != count()) l->SetPositionCount(count());
  for (int i = 0; i < count(); ++i) l->SetPosition(i, pos_[size_t(i)]);
}

}  // namespace airside
