/*
 * Runs the airfield from set-up to win or crash. CreateLevel places the runways and a first
 * aircraft and starts the spawn timer, whose ticks do nothing until canSpawnPlanes is set,
 * normally by the first press. Update feeds the pointer to Press, Hold and Release, which share
 * selectedController and prevPos to draw one aircraft's path at a time. PlaneCrash and PlaneLand
 * report to the current SubGame; isGameOver keeps a finished level from ending again until
 * ResumeGame clears it.
 */
#include "game/games/flight/air_control/air_control_level.h"

#include "engine/camera/camera.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/kits/offscreen_indicator.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/games/common/play_random.h"
#include "game/games/flight/air_control/air_control_game.h"
#include "game/games/flight/air_control/air_control_panel.h"
#include "game/games/flight/air_control/aircraft_behaviour.h"
#include "game/games/flight/air_control/aircraft_controller.h"
#include "game/games/flight/air_control/runway.h"

namespace airside::game {

namespace {
const char* kSpawnCall = "SpawnPlanes";

AirControlGame* Game() { return ComponentAs<AirControlGame>(SubGame::current()); }

}  // namespace

AirControlLevel* AirControlLevel::current() { return ComponentAs<AirControlLevel>(Level::current()); }

int AirControlLevel::PlanesToWinFor(int loopCount) { return loopCount <= 0 ? 1 : loopCount == 1 ? 2 : 3; }

PlaneColor AirControlLevel::DrawColor() { return PlayRandom().Range(0, 2) == 0 ? PlaneColor::Blue : PlaneColor::Orange; }

// Redraws until the index differs, which can end only because at least two entries exist; the
// early return for shorter lists keeps the loop from running for ever.
int AirControlLevel::DrawIndexOtherThan(int count, int other, const char* what) {
  if (count < 2) {
    airside::Log::Error(std::string("Air traffic level ") + gameObject()->name + " has " + std::to_string(count) + " " +
                        what + ": at least two are needed to draw two different ones");
    return 0;
  }
  int i = PlayRandom().Range(0, count);
  while (i == other) i = PlayRandom().Range(0, count);
  return i;
}

void AirControlLevel::CreateLevel(int loopCount) {
  AirControlGame* game = Game();
  planeToWinCount = PlanesToWinFor(loopCount);
  // The target must be set before this line, as it decides how many marks the panel shows.
  if (game && game->airControlPanel) game->airControlPanel->SetProgressBar(planeToWinCount);

  int count = int(points.size());
  if (count == 0) {
    airside::Log::Error("Air traffic level " + gameObject()->name + " has no runway points: no runway placed");
  } else {
    int a = PlayRandom().Range(0, count);
    GameObject* orange = Templates::Instantiate(orangeRunway, points[size_t(a)].Get());
    orangeRunwayObject = orange ? orange->GetComponent<Runway>() : nullptr;
    if (count >= 2) {
      int b = DrawIndexOtherThan(count, a, "runway points");
      GameObject* blue = Templates::Instantiate(blueRunway, points[size_t(b)].Get());
      blueRunwayObject = blue ? blue->GetComponent<Runway>() : nullptr;
    } else {
      DrawIndexOtherThan(count, a, "runway points");  // reports the broken level; one runway only
    }
  }

  // This aircraft is created at once, without asking canSpawnPlanes, so the field is not empty
  // while the level waits for the first press.
  SpawnAircraft(DrawColor(), {0, kFlightLevel, 0}, quat(1, 0, 0, 0));
  InvokeRepeating(kSpawnCall, 0, planeSpawnInterval, [this] { SpawnPlanes(); });
}

AircraftController* AirControlLevel::SpawnAircraft(PlaneColor color, vec3 position, quat rotation) {
  const std::string& name = color == PlaneColor::Orange ? orangePlaneController : bluePlaneController;
  GameObject* copy = Templates::Instantiate(name, transform(), position, rotation);
  auto* controller = copy ? copy->GetComponent<AircraftController>() : nullptr;
  if (!controller) {
    airside::Log::Error("Aircraft template '" + name + "' could not be spawned");
    return nullptr;
  }
  if (OffScreenIndicator* arrows = offScreenIndicator.Get(); arrows && controller->plane)
    arrows->AddIndicator(controller->plane->transform(), IndicatorStyleOf(color));
  return controller;
}

void AirControlLevel::SpawnPlanes() {
  if (!canSpawnPlanes) return;
  int count = int(planeSpawnPoints.size());
  if (count == 0) {
    airside::Log::Error("Air traffic level " + gameObject()->name + " has no spawn points: no aircraft can enter");
    // Stops the attempts so that the error is not logged again at every tick.
    canSpawnPlanes = false;
    return;
  }
  // prevPoint starts at 0, so the first aircraft from the spawn points never uses point 0 when
  // there are two or more; later ones never repeat the point before.
  int i = DrawIndexOtherThan(count, prevPoint, "spawn points");
  prevPoint = i;
  Transform* at = planeSpawnPoints[size_t(i)].Get();
  if (!at) return;
  SpawnAircraft(DrawColor(), at->position(), at->rotation());
}

void AirControlLevel::StopSpawnPlanes() { CancelInvoke(kSpawnCall); }

void AirControlLevel::ResumeGame() {
  isGameOver = false;
  canSpawnPlanes = true;
  // Clears a timer that may still run, so there is one series of spawns, not two; the new one
  // waits a full interval before its first aircraft.
  CancelInvoke(kSpawnCall);
  InvokeRepeating(kSpawnCall, planeSpawnInterval, planeSpawnInterval, [this] { SpawnPlanes(); });
  WinIfLanded();  // the last landing came in while the offer was open
}

// Both flags are set before CheckContinue, so a second report of the same collision returns at the
// first line and the offer is made once.
void AirControlLevel::PlaneCrash() {
  if (isGameOver) return;
  canSpawnPlanes = false;
  isGameOver = true;
  if (SubGame* sub = SubGame::current()) sub->CheckContinue();
}

void AirControlLevel::PlaneLand() {
  AirControlGame* game = Game();
  // Passes the count before it is raised, because the marks are numbered from 0: the first landing
  // fills mark 0.
  if (game && game->airControlPanel) game->airControlPanel->UpdateProgressBar(planeLandCount);
  ++planeLandCount;
  // A landing already rolling out when the level ended (won, or a crash with the offer open) still counts,
  // but only the first time the target is reached wins: the level is never won twice.
  if (!isGameOver) WinIfLanded();
}

void AirControlLevel::WinIfLanded() {
  if (planeLandCount < planeToWinCount) return;
  canSpawnPlanes = false;
  isGameOver = true;
  if (SubGame* sub = SubGame::current()) sub->Win();
}

Runway* AirControlLevel::RunwayFor(PlaneColor color) const {
  return color == PlaneColor::Orange ? orangeRunwayObject.Get() : blueRunwayObject.Get();
}

std::vector<AircraftController*> AirControlLevel::Aircraft() const {
  return gameObject()->GetComponentsInChildren<AircraftController>();
}

void AirControlLevel::Update() {
  // Press comes before Hold so that, when both apply in one frame, the aircraft is already
  // selected.
  if (Input::GetMouseButtonDown(0)) Press();
  if (Input::GetMouseButton(0)) Hold();
  if (Input::GetMouseButtonUp(0)) Release();
}

namespace {
bool CastFromPointer(uint32_t mask, RaycastHit& hit) {
  Camera* camera = Camera::main();
  return camera && Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit,
                                    AirControlLevel::kPickDistance, mask);
}
}  // namespace

void AirControlLevel::Press() {
  SubGame* sub = SubGame::current();
  if (sub && sub->state == SubGame::State::pause && !isGameOver) {
    // A desktop click on a selected interface element is meant for the interface, not for the airfield.
    if (ui::EventSystem::IsMousePointerOverGameObject() && ui::EventSystem::currentSelectedGameObject()) {
      airside::Log::Info("Air traffic: press over the interface ignored");
      return;
    }
    // The press that starts play is not used up here: it goes on to the ray below and may pick an
    // aircraft too.
    canSpawnPlanes = true;
    if (AirControlGame* game = Game(); game && game->airControlPanel && game->airControlPanel->tutorialText)
      game->airControlPanel->tutorialText->SetActive(false);
    sub->state = SubGame::State::play;
  }
  RaycastHit hit;
  if (!CastFromPointer(planeLayer, hit) || !hit.transform) return;
  auto* controller = hit.transform->GetComponentInParent<AircraftController>();
  if (!controller) return;
  if (sub) sub->Haptic(HapticTypes::HeavyImpact);
  selectedController = controller;
  // A new press discards the old path; the next one begins at the position of the object hit, set
  // to kFlightLevel.
  controller->DeleteWayPoints();
  if (AircraftBehaviour* body = controller->plane.Get()) {
    // Taken back in hand: a landing already under way stops where it is.
    if (body->isInLanding) Tweens::Kill(body->transform());
    body->isInLanding = false;
  }
  vec3 at = hit.transform->position();
  prevPos = {at.x, kFlightLevel, at.z};
  controller->AddWayPoint(prevPos);
}

void AirControlLevel::Hold() {
  AircraftController* controller = selectedController.Get();
  // Once the path has reached a runway of its colour, inLanding ends the drawing until Release
  // clears it.
  if (!controller || controller->inLanding) return;
  RaycastHit hit;
  if (!CastFromPointer(groundLayer, hit) || !hit.gameObject) return;
  AircraftBehaviour* body = controller->plane.Get();
  // The path points share one height, so the threshold below measures distance on the ground plan
  // only.
  vec3 point{hit.point.x, kFlightLevel, hit.point.z};
  Runway* strip = hit.gameObject->CompareTag("Runway") ? hit.gameObject->GetComponent<Runway>() : nullptr;
  SubGame* sub = SubGame::current();
  if (strip && body && strip->planeColor == body->planeColor) {
    if (sub) sub->Haptic(HapticTypes::HeavyImpact);
    strip->OutlineStuff();
    body->runway = strip;
    // Keeps an aircraft that is led to the same strip again from being listed twice.
    if (!strip->IsLocked(body->gameObject())) strip->planesThatAreLockedToMe.emplace_back(body->gameObject());
    controller->inLanding = true;
    controller->AddWayPoint(point);
    prevPos = point;
    return;
  }
  // prevPos moves only when a point is added, so slow drags add up: with threshold 2, a finger 1.5
  // from the last point adds nothing, and at 3 it adds a point.
  if (glm::distance(point, prevPos) > threshold) {
    controller->AddWayPoint(point);
    if (sub) sub->Haptic(HapticTypes::LightImpact);
    prevPos = point;
  }
}

void AirControlLevel::Release() {
  if (AircraftController* controller = selectedController.Get()) {
    controller->currentPoint = 0;
    controller->inLanding = false;
  }
  // Without this, a later hold that began off any aircraft would go on extending the old path.
  selectedController.Reset();
  prevPos = vec3(0);
}

}  // namespace airside::game
