/*
 * Arms the ring whenever it is enabled and disarms it on collection; whether ringObject is active
 * doubles as the collected flag.
 */
#include "game/games/flight/air_dodge/airdodge_ring.h"

#include "engine/physics/collider.h"
#include "game/core/sub_game.h"

namespace airside::game {

void AirdodgeRing::OnEnable() {
  if (!col) col = GetComponentInChildren<Collider>(true);
  if (Collider* c = col.Get()) c->SetEnabled(true);
  if (ringObject) ringObject->SetActive(true);
  if (getRingFx) getRingFx->SetActive(false);
}

void AirdodgeRing::GetRing() {
  if (ringObject) ringObject->SetActive(false);
  if (getRingFx) getRingFx->SetActive(true);
  // With its collider off, the ring cannot be touched again until the next pass arms it.
  if (Collider* c = col.Get()) c->SetEnabled(false);
  if (SubGame* sub = SubGame::current()) sub->Haptic(HapticTypes::Success);
}

bool AirdodgeRing::collected() const { return ringObject && !ringObject->activeSelf(); }

}  // namespace airside::game
