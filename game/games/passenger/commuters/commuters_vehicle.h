#pragma once
// A vehicle calling at the stop: its seats (placeholders, some taken on arrival), door, loose parts and the
// swelling body; it hands them to the game when it arrives.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside {
class BulgeDeformer;
class Collider;
}

namespace airside::game {

class CommutersGame;
class CommutersPassenger;

class CommutersVehicle : public Component {
 public:
  Ref<BulgeDeformer> deformer;
  std::vector<Ref<Transform>> destinations;
  std::vector<Ref<GameObject>> vehicleParts;
  Ref<Transform> vehicleDoor;
  Ref<Transform> explosionCenter;
  std::vector<Ref<CommutersPassenger>> onboardPassengers;
  int vehicleCapacity = 0;
  Ref<Collider> floor;
  Ref<CommutersGame> commutersGame;

  void SetGameParameters(int initialOnboardPassengerAmount);
  void ActivateNavAgents(bool activated);
};

}  // namespace airside::game
