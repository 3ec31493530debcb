/*
 * Claims the empty seat beneath a traveller by casting a ray down on each update while dragging is
 * allowed. The claim goes straight into mySeat, so the level's occupancy and seating checks follow
 * it before the traveller is let go.
 */
#include "game/games/passenger/replace_passenger/replacing_passenger.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"

namespace airside::game {

namespace {
constexpr float kProbeReach = 500;
}

void ReplacingPassenger::OnEnable() {
  lvl = ReplacePassengerLevel::current();
  game = ComponentAs<ReplacePassengerGame>(SubGame::current());
}

bool ReplacingPassenger::Settled() const { return mySeat && mySeat->SeatName == trueSeatNumber; }

void ReplacingPassenger::Update() {
  ReplacePassengerLevel* level = lvl.Get();
  ReplacePassengerGame* g = game.Get();
  if (!level || !g || !g->dragable) return;
  RaycastHit hit;
  vec3 down = -transform()->up();
  if (!Physics::Raycast(transform()->position(), down, hit, kProbeReach, layer)) return;
  auto* seat = hit.gameObject ? hit.gameObject->GetComponent<SeatController>() : nullptr;
  // On a miss or over a taken seat the last claim and its colour stay as they are.
  if (!seat || seat == mySeat.Get() || !level->SeatIsEmpty(*seat)) return;
  // Repainting comes first; otherwise the seat claimed before would stay lit.
  level->PaintSeatsNormal();
  mySeat = seat;
  seat->SetColor(level->highlighted);
}

}  // namespace airside::game
