#include "game/games/flight/air_dodge/airdodge_strategy.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/sub_game.h"
#include "game/games/common/bot_touch.h"
#include "game/games/flight/air_dodge/airdodge_controller.h"
#include "game/games/flight/air_dodge/airdodge_game.h"
#include "game/games/flight/air_dodge/airdodge_level.h"
#include "game/games/flight/air_dodge/airdodge_ring.h"

namespace airside::game {

namespace {

constexpr vec2 kPlaneHalf{1.05f, 0.45f};  // wing tips and height of the plane around its centre, with a margin
constexpr float kAhead = 80;               // depth ahead of the plane that is looked at
constexpr float kSpeed = 32;               // an obstacle's approach until it has been seen moving
constexpr float kSettle = 0.5f;            // the plane closes on its target by e each this many seconds
constexpr float kMistakeAfter = 2.5f;      // seconds of play before a wrong line steers into an obstacle

// The box an obstacle fills across the window (at its full size: one still growing in will be), its depth
// and how fast it comes.
struct Blocker {
  vec2 centre, half;
  float z;
  float speed;
};

// The obstacles of a frame, with their depth a frame ago to judge their speed. Every list is kept between
// ticks, so a tick allocates nothing once they have grown.
class BlockerScan {
 public:
  const std::vector<Blocker>& Scan(const AirdodgeLevel& level) {
    blockers_.clear();
    seen_.clear();
    colliders_.clear();
    level.gameObject()->GetComponentsInChildren<Collider>(colliders_);
    float dt = std::max(Time::deltaTime(), 1e-4f);
    for (Collider* c : colliders_) {
      if (!c->enabled() || !c->CompareTag("Obstacle")) continue;
      Transform* t = c->transform();
      Blocker b;
      if (auto* sphere = ComponentAs<SphereCollider>(c)) {
        vec3 at = t->TransformPoint(sphere->center);
        b = {{at.x, at.y}, vec2(sphere->radius), at.z, kSpeed};
      } else if (auto* box = ComponentAs<BoxCollider>(c)) {
        vec3 at = t->TransformPoint(box->center);
        b = {{at.x, at.y}, vec2(box->size.x, box->size.y) * 0.5f, at.z, kSpeed};
      } else {
        continue;
      }
      auto it = std::find_if(lastZ_.begin(), lastZ_.end(), [c](const auto& e) { return e.first == c; });
      if (it != lastZ_.end() && it->second > b.z) b.speed = std::max(1.f, (it->second - b.z) / dt);
      seen_.emplace_back(c, b.z);
      blockers_.push_back(b);
    }
    lastZ_.swap(seen_);
    return blockers_;
  }

 private:
  std::vector<Collider*> colliders_;
  std::vector<std::pair<const Collider*, float>> lastZ_, seen_;  // a few dozen: a straight search is quickest
  std::vector<Blocker> blockers_;
};

// How far the plane centred at p stays from the blocker's box (negative: they overlap).
float Gap(vec2 p, const Blocker& b) {
  vec2 d = glm::abs(p - b.centre) - (kPlaneHalf + b.half);
  return std::max(d.x, d.y);
}

class AirdodgeStrategy : public BotStrategy {
 public:
  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    mistake_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    auto* game = ComponentAs<AirdodgeGame>(&subGame);
    AirdodgeController* controller = game ? game->airdodgeController.Get() : nullptr;
    AirdodgeLevel* level = AirdodgeLevel::current();
    Camera* camera = Camera::main();
    if (!controller || !level || !camera || !controller->planeTransform) return;
    if (!controller->canRun || subGame.state != SubGame::State::play) {
      finger_.Lift(touch);
      return;
    }
    played_ += Time::deltaTime();
    vec3 plane = controller->planeTransform->position();
    vec2 target = mistake_ && played_ > kMistakeAfter ? Into(*level, plane) : Clear(*level, plane);
    // The finger sits below the plane by the controller's offset, at its projection depth.
    vec3 eye = camera->transform()->position();
    vec3 finger{target.x, target.y - controller->verticalOffset, eye.z + controller->zDistance};
    finger_.To(touch, vec2(camera->WorldToScreenPoint(finger)));
  }

 private:
  // The spot of the window that keeps the plane clearest of everything on its way in, judged where the plane
  // will have got to by the time each arrives; drawn to the next ring when that is safe.
  vec2 Clear(const AirdodgeLevel& level, vec3 plane) {
    const std::vector<Blocker>& blockers = scan_.Scan(level);
    const AirdodgeRing* ring = NextRing(level, plane.z);
    vec2 here{plane.x, plane.y};
    float bestScore = -1e9f;
    vec2 best = here;
    for (float x = -1.8f; x <= 1.81f; x += 0.45f)
      for (float y = -3.0f; y <= 3.41f; y += 0.64f) {
        vec2 c{x, y};
        float soon = 3, later = 3;
        for (const Blocker& b : blockers) {
          float dz = b.z - plane.z;
          if (dz < -1.5f || dz > kAhead) continue;
          float arrival = std::max(0.f, dz) / b.speed;
          vec2 there = c + (here - c) * std::exp(-arrival / kSettle);
          float gap = std::min(Gap(there, b), 3.f);
          if (arrival < 1.3f) soon = std::min(soon, gap);
          else later = std::min(later, gap);
        }
        float score = soon * 3 + later - glm::distance(c, here) * 0.15f;
        if (ring && soon > 1) {
          vec3 at = ring->transform()->position();
          score += 2.5f * std::max(0.f, 1 - glm::distance(c, vec2(at.x, at.y)) / 1.6f);
        }
        if (score > bestScore) {
          bestScore = score;
          best = c;
        }
      }
    return best;
  }

  const AirdodgeRing* NextRing(const AirdodgeLevel& level, float planeZ) {
    const AirdodgeRing* next = nullptr;
    rings_.clear();
    level.gameObject()->GetComponentsInChildren<AirdodgeRing>(rings_);
    for (AirdodgeRing* ring : rings_) {
      float z = ring->transform()->position().z;
      if (ring->collected() || z < planeZ + 2 || z > planeZ + kAhead) continue;
      if (!next || z < next->transform()->position().z) next = ring;
    }
    return next;
  }

  // The wrong line: straight at the nearest obstacle on its way in.
  vec2 Into(const AirdodgeLevel& level, vec3 plane) {
    vec2 best{plane.x, plane.y};
    float nearest = 1e9f;
    for (const Blocker& b : scan_.Scan(level)) {
      float dz = b.z - plane.z;
      if (dz < 4 || dz > 50 || dz > nearest) continue;
      nearest = dz;
      best = {std::clamp(b.centre.x, -1.8f, 1.8f), std::clamp(b.centre.y + b.half.y * 0.5f - kPlaneHalf.y, -3.0f, 3.4f)};
    }
    return best;
  }

  bool mistake_ = false;
  float played_ = 0;
  HeldFinger finger_;
  BlockerScan scan_;
  std::vector<AirdodgeRing*> rings_;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeAirdodgeStrategy() { return std::make_unique<AirdodgeStrategy>(); }

}  // namespace airside::game
