#pragma once
// A landing strip of one colour. Aircraft whose path ends on it are bound to it; its outline shows while any
// is. Its own collider clears whatever ground obstacle (a tree, a shed) it was laid over.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/games/flight/air_control/plane_color.h"

namespace airside::game {

class Runway : public Component {
 public:
  PlaneColor planeColor = PlaneColor::Orange;
  Ref<GameObject> indicatorOutline;
  Ref<Transform> lookTarget;
  // Entries 1 and 2: where a landing aircraft touches down and where its roll ends; entry 0 is the approach.
  std::vector<Ref<Transform>> waypoints;
  std::vector<Ref<GameObject>> planesThatAreLockedToMe;
  std::string connectFX;  // effect template played when a path is connected

  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  // The connection effect over the runway.
  void OutlineStuff();
  void Unlock(GameObject* plane);
  bool IsLocked(const GameObject* plane) const;
};

}  // namespace airside::game
