/*
 * Holds back the birds and the repeating obstacles until InitLevel releases them together,
 * skipping any reference that is empty.
 */
#include "game/games/flight/air_dodge/airdodge_level.h"

#include "game/games/flight/air_dodge/loop_spawner.h"

namespace airside::game {

AirdodgeLevel* AirdodgeLevel::current() { return ComponentAs<AirdodgeLevel>(Level::current()); }

void AirdodgeLevel::InitLevel() {
  if (birds) birds->SetActive(true);
  for (const Ref<LoopSpawner>& spawner : loopSpawners)
    if (spawner) spawner->InitLoop();
}

}  // namespace airside::game
