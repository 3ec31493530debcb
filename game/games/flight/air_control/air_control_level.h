#pragma once
// The airfield level: places the two runways, lets aircraft in from the edge of the airspace, turns the
// finger into flight paths and counts landings and crashes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "game/core/level.h"
#include "game/games/flight/air_control/plane_color.h"

namespace airside {
class OffScreenIndicator;
}

namespace airside::game {

class AircraftController;
class Runway;

class AirControlLevel : public Mirel::Runtime::Level {
 public:
  static constexpr float kFlightLevel = 100;
  static constexpr float kPickDistance = 1000;

  int planeLandCount = 0;
  int planeToWinCount = 1;
  float planeSpawnInterval = 6;
  std::string orangePlaneController;  // aircraft templates
  std::string bluePlaneController;
  std::vector<Ref<Transform>> points;  // candidate runway places
  std::vector<Ref<Transform>> planeSpawnPoints;
  std::string orangeRunway;  // runway templates
  std::string blueRunway;
  Ref<OffScreenIndicator> offScreenIndicator;
  uint32_t planeLayer = 0;
  uint32_t groundLayer = 0;
  Ref<AircraftController> selectedController;
  float threshold = 2;
  bool isGameOver = false;
  vec3 prevPos{0};
  int prevPoint = 0;
  bool canSpawnPlanes = false;

  // The runways placed by CreateLevel (either can be missing on a broken level).
  Ref<Runway> orangeRunwayObject;
  Ref<Runway> blueRunwayObject;

  static AirControlLevel* current();
  // Landings to win at a difficulty index: one at 0, two at 1, three from 2 on.
  static int PlanesToWinFor(int loopCount);

  void CreateLevel(int loopCount);
  void SpawnPlanes();
  void StopSpawnPlanes();
  void ResumeGame();
  void PlaneCrash();
  void PlaneLand();
  void Update() override;

  Runway* RunwayFor(PlaneColor color) const;
  // Every aircraft of the level that still exists.
  std::vector<AircraftController*> Aircraft() const;

 private:
  AircraftController* SpawnAircraft(PlaneColor color, vec3 position, quat rotation);
  PlaneColor DrawColor();
  // A uniform index into a list of `count` entries, drawn again until it differs from `other`. A list of one
  // cannot give a different entry: it is reported once and its only entry is used.
  int DrawIndexOtherThan(int count, int other, const char* what);
  void WinIfLanded();
  void Press();
  void Hold();
  void Release();
};

}  // namespace airside::game
