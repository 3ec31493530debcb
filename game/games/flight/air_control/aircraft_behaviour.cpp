/*
 * Drives one aircraft from frame to frame until a trigger event ends its flight. Update steers
 * along the controller's wayPoints with currentWaypoint as its cursor, and flies straight on when
 * there is no usable path. Reaching the last point with a runway bound hands the transform over to
 * the tweens of Landing, and isInLanding then keeps Update out. The trigger handlers work whatever
 * Update is doing: they report to the level, free the runway and remove the off-screen arrow
 * before the aircraft is deactivated or destroyed.
 */
#include "game/games/flight/air_control/aircraft_behaviour.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/kits/offscreen_indicator.h"
#include "game/core/sub_game.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "game/games/flight/air_control/aircraft_controller.h"
#include "game/games/flight/air_control/proximity_check.h"
#include "game/games/flight/air_control/runway.h"

namespace airside::game {

void AircraftBehaviour::OnEnable() { aircraftController = GetComponentInParent<AircraftController>(); }

// False as soon as isInLanding is set, so steering and the landing tweens don't both write the
// transform.
bool AircraftBehaviour::Flies() const {
  const SubGame* sub = SubGame::current();
  const AirControlLevel* level = AirControlLevel::current();
  return sub && sub->state == SubGame::State::play && level && !level->isGameOver && !isInLanding;
}

void AircraftBehaviour::FlyAhead() {
  transform()->SetPosition(transform()->position() + transform()->forward() * (speed * Time::deltaTime()));
}

void AircraftBehaviour::Update() {
  if (!Flies()) return;
  AircraftController* controller = aircraftController.Get();
  // A path of one point counts as no path, so the aircraft holds its heading until a second point
  // is added.
  if (!controller || controller->wayPoints.size() <= 1 || currentWaypoint >= int(controller->wayPoints.size())) {
    FlyAhead();
    return;
  }
  const std::vector<vec3>& path = controller->wayPoints;
  vec3 pos = transform()->position();
  // The cursor moves on before the line is trimmed, so DeleteLastWayPoint gets the index of the
  // next point to fly to.
  if (glm::distance(pos, path[size_t(currentWaypoint)]) < threshold) {
    ++currentWaypoint;
    controller->DeleteLastWayPoint(currentWaypoint);
    if (currentWaypoint >= int(path.size())) {
      if (runway) {
        Landing();
      } else {
        FlyAhead();
        // Empties the vector that path refers to, so nothing below may index it; the return that
        // follows is required.
        controller->DeleteWayPoints();
      }
      return;
    }
  }
  vec3 target = path[size_t(currentWaypoint)];
  transform()->SetPosition(math::MoveTowards(pos, target, speed * Time::deltaTime()));
  vec3 heading = target - pos;
  // Dropping the height difference limits the turn to yaw. The length check keeps a target
  // straight above or below from being normalized as a zero vector.
  heading.y = 0;
  if (glm::length(heading) > 1e-4f) {
    quat wanted = math::LookRotation(glm::normalize(heading));
    // The blend factor is capped at 1 to prevent turning past the wanted heading: at rotationSpeed
    // 10, a 0.05 s frame turns half of the remaining way, and a 0.2 s frame turns all of it.
    transform()->SetRotation(glm::slerp(transform()->rotation(), wanted, std::min(1.f, rotationSpeed * Time::deltaTime())));
  }
  vec3 scale = transform()->localScale();
  // Below height 90 with a runway bound, the aircraft shrinks by scaleAmount a frame, about 70
  // frames from scale 1 to 0.3 at 0.01. Layer 0 takes it out of the level's planeLayer mask.
  if (runway && transform()->position().y < 90 && scale.x > 0.3f) {
    const AirControlLevel* level = AirControlLevel::current();
    if (level && (level->planeLayer & (1u << unsigned(gameObject()->layer())))) gameObject()->SetLayer(0);
    transform()->SetLocalScale(scale - vec3(scaleAmount));
  }
}

// Runs once per landing, since isInLanding turns later calls away. The moves take 3 s and 2 s in
// sequence, while the shrink to 0.3 runs beside them for the same 5 s. A runway with fewer than
// three waypoints skips the moves it has no point for.
void AircraftBehaviour::Landing() {
  Runway* strip = runway.Get();
  if (!strip || isInLanding) return;
  isInLanding = true;
  if (Transform* look = strip->lookTarget.Get()) {
    vec3 at = look->position();
    Tweens::LookAt(transform(), {at.x, 100, at.z}, 0.1f);
  }
  Transform* touchdown = strip->waypoints.size() > 1 ? strip->waypoints[1].Get() : nullptr;
  Transform* rollEnd = strip->waypoints.size() > 2 ? strip->waypoints[2].Get() : nullptr;
  Sequence landing = Tweens::NewSequence();
  if (touchdown) landing.Append(Tweens::Move(transform(), touchdown->position(), 3));
  if (rollEnd) landing.Append(Tweens::Move(transform(), rollEnd->position(), 2));
  landing.SetTarget(transform());
  Tweens::Scale(transform(), 0.3f, 5);
}

void AircraftBehaviour::RemoveIndicator() {
  if (AirControlLevel* level = AirControlLevel::current())
    if (OffScreenIndicator* arrows = level->offScreenIndicator.Get()) arrows->RemoveIndicator(transform());
}

void AircraftBehaviour::OnTriggerEnter(Collider* other) {
  if (!other) return;
  AirControlLevel* level = AirControlLevel::current();
  if (other->CompareTag("End")) {
    if (level) level->PlaneLand();
    // Must come before DeleteWayPoints, which resets the runway reference. That call's own Unlock
    // then finds nothing left to erase.
    if (Runway* strip = runway.Get()) strip->Unlock(gameObject());
    if (level && !landFx.empty()) Templates::Instantiate(landFx, level->transform(), transform()->position(), quat(1, 0, 0, 0));
    RemoveIndicator();
    gameObject()->SetActive(false);
    if (AircraftController* controller = aircraftController.Get()) controller->DeleteWayPoints();
  } else if (other->CompareTag("PlaneTag") && canCrash) {
    if (level && !collisionFx.empty())
      Templates::Instantiate(collisionFx, level->transform(), transform()->position(), quat(1, 0, 0, 0));
    if (level) level->PlaneCrash();
    RemoveIndicator();
    // Turns off the other aircraft's warning ring here, without relying on an exit event from the
    // one about to be destroyed.
    if (auto* near = other->gameObject()->GetComponentInChildren<ProximityCheck>(true))
      if (near->indicator) near->indicator->SetActive(false);
    if (AircraftController* controller = aircraftController.Get()) GameObject::Destroy(controller->gameObject());
  } else if (other->CompareTag("UserSidePlaneTag")) {
    canCrash = true;
  }
}

void AircraftBehaviour::OnTriggerExit(Collider* other) {
  if (!other) return;
  if (other->CompareTag("UserSidePlaneTag")) {
    canCrash = false;
  } else if (other->CompareTag("Respawn")) {
    // Leaving the Respawn volume destroys the whole aircraft, path included, and reports neither a
    // landing nor a crash.
    RemoveIndicator();
    if (AircraftController* controller = aircraftController.Get()) GameObject::Destroy(controller->gameObject());
  }
}

}  // namespace airside::game
