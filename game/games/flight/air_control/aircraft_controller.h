#pragma once
// One aircraft with its flight path: the root of an aircraft template. The path is drawn with the finger as
// a line on the spline; the body (its child) flies it point by point.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/kits/spline.h"

namespace airside::game {

class AircraftBehaviour;

class AircraftController : public Component {
 public:
  int pointCount = 10;  // the most points a path holds
  bool inLanding = false;  // the path being drawn has reached its runway
  Ref<AircraftBehaviour> plane;
  std::vector<vec3> wayPoints;  // world space
  Ref<Spline> computer;
  Ref<SplineRenderer> splineRenderer;
  int currentPoint = 0;  // the next spline point to write

  // Appends a path point (ignored once the path is full) and redraws the line.
  void AddWayPoint(vec3 pos);
  // Drops the whole path and the runway binding.
  void DeleteWayPoints();
  // Hides the part of the line already flown, up to path point `index`.
  void DeleteLastWayPoint(int index);
  void ResetStuff() { currentPoint = 0; }
};

}  // namespace airside::game
