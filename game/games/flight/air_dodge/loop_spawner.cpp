/*
 * Runs an obstacle's passes. InitLoop waits out the start delay, then RestartPosition places the
 * object at random and starts its growth and its flight. The end of the flight calls
 * RestartPosition again while the controller can run, and otherwise switches the object off.
 */
#include "game/games/flight/air_dodge/loop_spawner.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/common/play_random.h"
#include "game/games/flight/air_dodge/airdodge_game.h"
#include "game/games/flight/air_dodge/airdodge_controller.h"

namespace airside::game {

// Taken once, before the first pass: RestartPosition shrinks the object to zero, so a scale read
// later could be zero or half grown.
void LoopSpawner::Awake() { ownScale_ = transform()->localScale(); }

void LoopSpawner::OnTriggerEnter(Collider* other) {
  if (other && other->CompareTag("End")) gameObject()->SetActive(false);
}

void LoopSpawner::InitLoop() {
  Invoke("RestartPosition", startDelay, [this] { RestartPosition(); });
}

void LoopSpawner::RestartPosition() {
  // Off and on again, so that what arms itself when enabled (a ring) is armed for this pass.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  ++passes_;
  if (Camera* eye = Camera::main()) zEndPosition = eye->transform()->position().z;
  RandomSource& random = PlayRandom();
  float x = random.Range(-xMaxSpawnPosition, xMaxSpawnPosition);
  float y = random.Range(yMinSpawnPosition, yMaxSpawnPosition);
  transform()->SetLocalPosition({x, y, zSpawnPosition});
  transform()->SetLocalScale(vec3(0));
  Tweens::Scale(transform(), ownScale_, 1).SetEase(Ease::OutQuint).SetId(kTweenId);
  // The flight's callback can outlive the spawner, so it holds a Ref and checks it instead of
  // capturing this.
  Ref<LoopSpawner> self(this);
  Tweens::LocalMoveZ(transform(), zEndPosition, moveDuration)
      .SetEase(Ease::Linear)
      .SetId(kTweenId)
      .OnComplete([self] {
        LoopSpawner* spawner = self.Get();
        if (!spawner) return;
        auto* game = ComponentAs<AirdodgeGame>(SubGame::current());
        AirdodgeController* controller = game ? game->airdodgeController.Get() : nullptr;
        if (controller && controller->canRun) spawner->RestartPosition();
        else spawner->gameObject()->SetActive(false);
      });
}

}  // namespace airside::game
