#include "game/games/flight/air_dodge/spawn_positioner.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/common/play_random.h"
#include "game/games/flight/air_dodge/loop_spawner.h"

namespace airside::game {

void SpawnPositioner::OnEnable() {
  RandomSource& random = PlayRandom();
  float x = random.Range(-xMaxSpawnPosition, xMaxSpawnPosition);
  float y = random.Range(yMinSpawnPosition, yMaxSpawnPosition);
  transform()->SetLocalPosition({x, y, transform()->localPosition().z});
  Tweens::LocalMoveZ(transform(), 1, moveSpeed)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetId(LoopSpawner::kTweenId);
}

void SpawnPositioner::Update() {
  Camera* eye = Camera::main();
  // Behind the camera nobody sees it any more: its own flight stops (the other obstacles fly on).
  if (eye && transform()->position().z < eye->transform()->position().z) Tweens::Pause(transform());
}

}  // namespace airside::game
