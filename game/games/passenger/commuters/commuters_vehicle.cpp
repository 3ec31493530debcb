/*
 * Hands a vehicle's parts to the current game and sets up its seats. SetGameParameters comes first
 * and leaves the seat agents off; ActivateNavAgents can then switch those of the visible
 * passengers.
 */
#include "game/games/passenger/commuters/commuters_vehicle.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/games/passenger/commuters/commuters_game.h"
#include "game/games/passenger/commuters/commuters_passenger.h"

namespace airside::game {

void CommutersVehicle::SetGameParameters(int initialOnboardPassengerAmount) {
  // Counted from the seat list, so a value set elsewhere is overwritten.
  vehicleCapacity = int(onboardPassengers.size());
  commutersGame = ComponentAs<CommutersGame>(SubGame::current());
  if (CommutersGame* game = commutersGame.Get()) {
    game->vehicleTransform = transform();
    game->deformer = deformer;
    game->destinations = destinations;
    game->vehicleParts = vehicleParts;
    game->vehicleDoor = vehicleDoor;
    game->explosionCenter = explosionCenter;
    game->vehicleCapacity = vehicleCapacity;
  }
  // Hide everyone first, then show the first few: with 3 of 10 taken, seats 0 to 2 appear and 3 to
  // 9 stay hidden. A number above the seat count shows them all.
  for (const Ref<CommutersPassenger>& seat : onboardPassengers) {
    CommutersPassenger* p = seat.Get();
    if (!p) continue;
    if (NavMeshAgent* agent = p->navAgent.Get()) agent->SetEnabled(false);
    p->isInVehicle = true;
    p->gameObject()->SetActive(false);
  }
  for (int i = 0; i < initialOnboardPassengerAmount && i < int(onboardPassengers.size()); ++i)
    if (CommutersPassenger* p = onboardPassengers[size_t(i)].Get()) p->gameObject()->SetActive(true);
}

void CommutersVehicle::ActivateNavAgents(bool activated) {
  for (const Ref<CommutersPassenger>& seat : onboardPassengers) {
    CommutersPassenger* p = seat.Get();
    // Hidden seats are skipped, so their agents keep the state they had.
    if (!p || !p->gameObject()->activeInHierarchy()) continue;
    if (NavMeshAgent* agent = p->navAgent.Get()) agent->SetEnabled(activated);
  }
}

}  // namespace airside::game
