/*
 * Walks one commuter from the stop to a seat. The game sets canMove and the destination; Update
 * turns them into agent speed, so a path can be ready while the passenger stands still. Board ends
 * the walk by reporting to the game and attaching the passenger to the vehicle.
 */
#include "game/games/passenger/commuters/commuters_passenger.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "game/games/common/key_object.h"
#include "game/games/common/play_random.h"
#include "game/games/passenger/commuters/commuters_game.h"

namespace airside::game {

void CommutersPassenger::Awake() {
  commutersGame = ComponentAs<CommutersGame>(SubGame::current());
  navAgent = GetComponent<NavMeshAgent>();
  // Read before the first Update, which overwrites the agent's speed with 0 while the passenger
  // waits.
  if (NavMeshAgent* agent = navAgent.Get()) defaultSpeed = agent->speed;
  RandomSource& random = PlayRandom();
  // Turned before the look is spawned, because the look copies this rotation.
  transform()->SetLocalEulerAngles({0, random.Range(0.f, 360.f), 0});
  if (characters.size() < 2) return;
  const std::string& look = characters[size_t(random.Range(0, int(characters.size()) - 1))];
  auto* capsule = GetComponent<CapsuleCollider>();
  // The look is placed lower by twice the capsule height: a height of 1 puts it 2 units down, and
  // without a capsule it stays level.
  float lower = capsule ? 2 * capsule->height : 0;
  Templates::Instantiate(look, transform(), transform()->position() - vec3(0, lower, 0), transform()->rotation());
}

void CommutersPassenger::Update() {
  NavMeshAgent* agent = navAgent.Get();
  // Once aboard, the speed is left as it was, so releasing the hold doesn't stop a passenger on
  // the way to a seat.
  if (isInVehicle || !agent || !agent->enabled()) return;
  agent->speed = canMove && agent->hasPath() ? defaultSpeed : 0;
}

void CommutersPassenger::MoveToDestination(vec3 p) {
  NavMeshAgent* agent = navAgent.Get();
  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->SetDestination(p);
}

// Contacts can repeat, so isInVehicle lets each passenger count once per vehicle. The play test
// drops contacts made before docking or after the door closes.
void CommutersPassenger::Board(Collider* other, bool onlyWhileWalking) {
  CommutersGame* game = commutersGame.Get();
  if (isInVehicle || (onlyWhileWalking && !canMove) || !game || game->state != SubGame::State::play || !other || !other->CompareTag("Obstacle"))
    return;
  if (KeyObject* carried = key.Get()) {
    carried->KeyDestroyed();
    key.Reset();
  }
  game->AddPassenger();
  canMove = false;
  isInVehicle = true;
  CommutersVehicle* vehicle = game->commutersVehicle.Get();
  if (!vehicle) return;
  // Keeps the world position, so the passenger doesn't jump, and from here on rides along with the
  // vehicle.
  transform()->SetParent(vehicle->transform(), true);
  // AddPassenger has already raised onboardAmount. The cap keeps the index inside the list: the
  // 20th of 20 heads for place 19.
  int seat = std::min(game->onboardAmount, game->vehicleCapacity - 1);
  if (seat >= 0 && seat < int(vehicle->onboardPassengers.size()))
    if (CommutersPassenger* place = vehicle->onboardPassengers[size_t(seat)].Get())
      MoveToDestination(place->transform()->position());
}

}  // namespace airside::game
