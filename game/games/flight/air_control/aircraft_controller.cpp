/*
 * Keeps the flight path in two places, the spline that is drawn and the wayPoints the body flies,
 * and changes both together.
 */
#include "game/games/flight/air_control/aircraft_controller.h"

#include "game/games/flight/air_control/aircraft_behaviour.h"
#include "game/games/flight/air_control/runway.h"

namespace airside::game {

void AircraftController::AddWayPoint(vec3 pos) {
  if (currentPoint >= pointCount) return;
  Spline* spline = computer.Get();
  if (!spline) return;
  // Writes spline indices 0 to pointCount - 1, so with the default of 10 an eleventh point is
  // dropped.
  spline->SetPoint(currentPoint, SplinePoint{pos, {0, 1, 0}, 1});
  wayPoints.push_back(spline->GetPoint(currentPoint).position);
  ++currentPoint;
  spline->Rebuild();
  if (SplineRenderer* line = splineRenderer.Get()) line->SetClipRange(0, 1);
}

// Unlock needs the body's runway reference, so it comes before the Reset. currentPoint is not
// touched here; ResetStuff sets it to 0.
void AircraftController::DeleteWayPoints() {
  if (Spline* spline = computer.Get()) spline->Clear();
  if (AircraftBehaviour* body = plane.Get()) {
    body->currentWaypoint = 0;
    if (Runway* runway = body->runway.Get()) runway->Unlock(body->gameObject());
    body->runway.Reset();
  }
  wayPoints.clear();
}

void AircraftController::DeleteLastWayPoint(int index) {
  Spline* spline = computer.Get();
  SplineRenderer* line = splineRenderer.Get();
  if (!spline || !line || spline->pointCount() == 0) return;
  // Example: index 3 of 10 points starts the visible line at (3 - 1.5) / 10 = 0.15.
  line->SetClipRange((float(index) - 1.5f) / float(spline->pointCount()), 1);
}

}  // namespace airside::game
