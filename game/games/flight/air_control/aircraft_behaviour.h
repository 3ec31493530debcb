#pragma once
// The body of one aircraft: flies its controller's path at the flight level, lands on its bound runway,
// and reports landings, collisions and leaving the airspace to the level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/games/flight/air_control/plane_color.h"

namespace airside::game {

class AircraftController;
class Runway;

class AircraftBehaviour : public Component {
 public:
  PlaneColor planeColor = PlaneColor::Orange;
  bool isProjector = false;
  float speed = 10;          // units per second
  float rotationSpeed = 10;
  float threshold = 1;       // distance at which a path point counts as reached
  float scaleAmount = 0.01f;
  float distance = 0;
  float distanceToRunway = 0;
  int currentWaypoint = 0;
  std::string landFx;       // effect templates
  std::string collisionFx;
  Ref<Runway> runway;
  Ref<AircraftController> aircraftController;
  bool canCrash = false;    // inside the playing area
  bool isInLanding = false;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  // The landing sequence on the bound runway.
  void Landing();

 private:
  bool Flies() const;
  void FlyAhead();
  void RemoveIndicator();
};

}  // namespace airside::game
