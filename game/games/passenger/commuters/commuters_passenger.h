#pragma once
// One commuter at the stop (or a seat placeholder inside a vehicle): walks to its door point while the crowd
// may move, and boards when it reaches the vehicle's boarding trigger.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {
class NavMeshAgent;
}

namespace airside::game {

class CommutersGame;
class KeyObject;

class CommutersPassenger : public Component {
 public:
  vec3 destination{0};
  bool canMove = false;
  bool isInVehicle = false;
  std::vector<std::string> characters;  // look templates; the last is never drawn
  Ref<NavMeshAgent> navAgent;
  float defaultSpeed = 0;
  Ref<KeyObject> key;
  Ref<CommutersGame> commutersGame;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override { Board(other, false); }
  // One already standing in the doorway when boarding opens (it stopped there, or a vehicle drew up round it)
  // boards too, instead of blocking the door for good.
  void OnTriggerStay(Collider* other) override { Board(other, true); }
  void MoveToDestination(vec3 p);

 private:
  void Board(Collider* other, bool onlyWhileWalking);
};

}  // namespace airside::game
