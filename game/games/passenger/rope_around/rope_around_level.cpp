/*
 * Turns the rope's position into game state. In each physics step a piece looks up the rope
 * particle closest to it, and crossing activationDistance calls OnTouch or OnLeave, which recolour
 * the piece and update the game's goal count or obstacle flag. The finish asks the game for a win
 * on entry, and RopeCollider ties a body to one particle and passes the weight resting on it to
 * the rope.
 */
#include "game/games/passenger/rope_around/rope_around_level.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/games/common/fx_replay.h"
#include "game/games/passenger/rope_around/rope_around_game.h"

namespace airside::game {

namespace {
const Color kTouchedBarrel{0, 1, 0, 1};
const Color kTouchedObstacle{1, 0, 0, 1};
}  // namespace

RopeAroundLevel* RopeAroundLevel::current() { return ComponentAs<RopeAroundLevel>(Mirel::Runtime::Level::current()); }

void RopeAroundPiece::Start() {
  if (meshRenderer) originalColor = meshRenderer->material()->color;
}

void RopeAroundPiece::Paint(Color color) {
  if (meshRenderer) meshRenderer->material()->color = color;
}

void RopeAroundPiece::FixedUpdate() {
  Rope* r = rope.Get();
  if (!r || r->count() == 0) return;
  RopeParticleQuery q = r->ClosestParticle(transform()->position());
  index = q.index;
  distance = q.distance;
  // Acts only on a change of state, so touches and leaves alternate and the barrel count stays
  // balanced. At the default 1.5, a distance of 1.49 touches and exactly 1.5 leaves.
  if (distance < activationDistance && !isTouching) {
    isTouching = true;
    OnTouch();
  } else if (distance >= activationDistance && isTouching) {
    isTouching = false;
    OnLeave();
  }
}

void RopeAroundBarrel::OnTouch() {
  Paint(kTouchedBarrel);
  props::Replay(fx.Get());
  if (RopeAroundGame* game = ropeAroundGame.Get()) {
    game->Haptic(HapticTypes::HeavyImpact);
    ++game->currentGoalAmount;
    game->CheckGoalAmounts();
  }
}

void RopeAroundBarrel::OnLeave() {
  Paint(originalColor);
  if (RopeAroundGame* game = ropeAroundGame.Get()) {
    game->Haptic(HapticTypes::LightImpact);
    --game->currentGoalAmount;
    game->CheckGoalAmounts();
  }
}

void RopeAroundObstacle::OnTouch() {
  Paint(kTouchedObstacle);
  if (RopeAroundGame* game = ropeAroundGame.Get()) game->isOnObstacle = true;
}

void RopeAroundObstacle::OnLeave() {
  Paint(originalColor);
  if (RopeAroundGame* game = ropeAroundGame.Get()) game->isOnObstacle = false;
}

void RopeAroundFinish::OnTriggerEnter(Collider* other) {
  if (!other || !other->CompareTag(kPlayerTag)) return;
  if (RopeAroundGame* game = RopeAroundGame::current()) game->CheckWin();
}

// The particle is chosen once, so the body must already lie on its stretch of rope. Without rope
// particles it stays -1 and FixedUpdate returns early.
void RopeCollider::Start() {
  if (!rb) rb = GetComponent<Rigidbody>();
  if (rb) rb->isKinematic = true;
  if (rope && rope->count() > 0) particle = rope->ClosestParticle(transform()->position()).index;
}

void RopeCollider::FixedUpdate() {
  Rope* r = rope.Get();
  if (!r || particle < 0 || particle >= r->count()) return;
  vec3 p = r->GetParticlePosition(particle);
  transform()->SetPosition(p);
  r->SetParticlePosition(particle, p);
  // Mass gathered by OnCollisionStay is used once, then cleared. With the default multiplier of 5,
  // a resting mass of 2 gives 2 * 5 + 1 = 11, and no load gives 1.
  float m = frameTotalMass;
  frameTotalMass = 0;
  if (r->GetMassMultiplier(particle) > 0) r->SetMassMultiplier(particle, m * restingBodyMassMultiplier + 1);
}

void RopeCollider::OnCollisionStay(const Collision& collision) {
  if (Rigidbody* other = collision.rigidbody.Get()) frameTotalMass += other->mass;
}

}  // namespace airside::game
