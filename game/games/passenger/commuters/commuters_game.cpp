/*
 * Runs a boarding round as a cycle of timed vehicle visits. SpawnLevel counts the crowd and brings
 * in the first vehicle; its docking callback turns state to play, and only then does Update react
 * to a hold or passengers get counted through AddPassenger. Releasing the hold rates the load and
 * either sends the vehicle off or schedules a loss, and the end of the drive picks the next
 * vehicle, the win or the loss. State is pause outside boarding, so late input and late contacts
 * fall through. Tween callbacks hold Refs and test them, since the game or vehicle may be gone by
 * then.
 */
#include "game/games/passenger/commuters/commuters_game.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/content/templates.h"
#include "engine/input/input.h"
#include "engine/kits/bulge_deformer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/change_to_level_color.h"
#include "game/core/remote_manager.h"
#include "game/games/common/key_object.h"
#include "game/games/passenger/commuters/commuters_level.h"
#include "game/games/passenger/commuters/commuters_passenger.h"
#include "game/sdk/analytics.h"

namespace airside::game {

namespace {
// Invoke, IsInvoking and CancelInvoke find the pending loss by this name, so all three must use
// the same one.
const char* kLossCall = "CheckContinue";
constexpr float kBurstForce = 50, kBurstRadius = 100, kBurstLift = 25;

// Rounds up, but forgives float error: a product of 17.00001 still gives 17 instead of 18.
int Ceil(float v) { return int(std::ceil(v - 1e-4f)); }
}  // namespace

// Thresholds are rounded up to whole passengers. With c = 20 they are 10, 17 and 19: 9 aboard is
// MEH, 10 to 16 OK, 17 or 18 GOOD, 19 and more PERFECT. An empty stop is tested first, so a small
// last group can't fail for a half-empty vehicle.
CommutersGame::Rating CommutersGame::RatingFor(int n, int c, int waiting) {
  const Rating perfect{"PERFECT", Color(0, 1, 0, 1), false};
  if (waiting <= 0) return perfect;
  if (n < Ceil(0.5f * float(c))) return {"MEH", Color(1, 0, 0, 1), true};
  if (n < Ceil(0.85f * float(c))) return {"OK", Color(0, 0, 1, 1), false};
  if (n < Ceil(0.95f * float(c))) return {"GOOD", Color(1, 0.9215686f, 0.0156863f, 1), false};
  return perfect;
}

// A crowd larger than the vehicle meets a few random riders: c = 20 with 30 waiting draws from a
// range bounded by 3, and the floor of 1 keeps that range from being empty for tiny vehicles.
// Otherwise half the spare seats are taken, rounded down, so everybody still fits: c = 20 with 11
// waiting gives 4 taken and 16 free.
int CommutersGame::SeatsTakenOnArrival(int c, int waiting, RandomSource& random) {
  if (c < waiting) return random.Range(0, std::max(1, Ceil(0.15f * float(c))));
  return int(std::floor(float(c - waiting) * 0.5f));
}

void CommutersGame::Awake() {
  SubGame::Awake();
  // Without a remote manager the field keeps the value it already has.
  if (RemoteManager* remote = RemoteManager::Instance()) keyOnOff = remote->remote_commuters_key_on_off;
}

void CommutersGame::SpawnLevel() {
  SubGame::SpawnLevel();
  state = State::pause;
  SetFogSettings(false, 0, 0);
  if (context.tallScreen && subGameCamera) {
    // Narrower screens: back off along the view so the stop keeps its width.
    Transform* eye = subGameCamera->transform();
    eye->SetPosition(eye->position() - eye->forward() * 5.f);
  }
  hasFailed = false;
  CommutersLevel* level = CommutersLevel::current();
  passengers = level ? level->passengers : std::vector<Ref<CommutersPassenger>>{};
  // Must be set before SetupNewVehicle at the end, which works out the seats taken from it.
  waitingAmount = int(passengers.size());
  availableVehicles = 0;
  if (winFx) winFx->SetActive(false);
  if (tutorial) tutorial->SetActive(false);
  for (const Ref<ui::Image>& icon : availableVehicleImages)
    if (icon) icon->fillAmount = 0;
  for (auto* paint : gameObject()->GetComponentsInChildren<Mirel::Runtime::ChangeToLevelColor>()) paint->ChangeColor();
  if (!passengers.empty()) {
    int a = context.Random().Range(0, int(passengers.size()));
    CommutersPassenger* carrier = passengers[size_t(a)].Get();
    // The draw happens even when the switch is off; only the key itself depends on keyOnOff.
    if (keyOnOff == 1 && carrier) {
      GameObject* copy = Templates::Instantiate(key, carrier->transform());
      if (copy) {
        copy->transform()->SetLocalScale(vec3(3.5f));
        copy->transform()->SetLocalPosition({0, 3, 0});
        carrier->key = copy->GetComponent<KeyObject>();
      }
    }
  }
  SetupNewVehicle();
}

void CommutersGame::RebuildSurface() {
  NavMeshSurface* surface = navSurface.Get();
  if (!surface) return;
  // While the level is put away (the room store is open) there is no geometry to build from: build it
  // when the level comes back.
  if (!surface->gameObject()->activeInHierarchy()) {
    // Remembered for OnEnable, which does nothing unless a build was put off here.
    surfacePending_ = true;
    return;
  }
  surfacePending_ = false;
  surface->BuildNavMesh();
}

// Back from the room store: the bus may have docked while the level was put away, when the crowd could
// neither get a surface nor be sent anywhere. A moment later (the level's colliders join the physics world
// again in the frames after it comes back) the surface is rebuilt and the waiting crowd sent to the doors again.
void CommutersGame::OnEnable() {
  if (!surfacePending_) return;
  Invoke("ResumeAfterReturn", 0.1f, [this] {
    RebuildSurface();
    // Outside play only the surface is needed, because docking hands out the destinations itself.
    if (state != State::play) return;
    for (const Ref<CommutersPassenger>& p : passengers)
      if (p && !p->isInVehicle) p->MoveToDestination(p->destination);
  });
}

void CommutersGame::SetupNewVehicle() {
  Mirel::Runtime::Level* level = Mirel::Runtime::Level::current();
  Transform* start = startTransform.Get();
  if (!level || !start) return;
  GameObject* copy = Templates::Instantiate(vehicleObject, level->transform(), start->position(), quat(1, 0, 0, 0));
  commutersVehicle = copy ? copy->GetComponent<CommutersVehicle>() : nullptr;
  CommutersVehicle* vehicle = commutersVehicle.Get();
  // On failure state stays pause, so Update ignores input instead of running a round without a
  // vehicle.
  if (!vehicle) {
    airside::Log::Error("Vehicle template '" + vehicleObject + "' of " + gameObject()->name + " could not be spawned");
    return;
  }
  // Capacity is the number of seat places in the template, so adding a place there changes the
  // ratings and the bursting point too.
  int c = vehicleCapacity = int(vehicle->onboardPassengers.size());
  // Kept as the baseline for this visit: Update compares onboardAmount with it to tell whether
  // anybody has boarded.
  tempInitialOnboardPassengerAmount = SeatsTakenOnArrival(c, waitingAmount, context.Random());
  vehicle->SetGameParameters(tempInitialOnboardPassengerAmount);
  onboardAmount = tempInitialOnboardPassengerAmount;
  if (BulgeDeformer* swell = deformer.Get()) swell->factor = 0;
  if (Transform* door = vehicleDoor.Get()) {
    // The two door moves overlap and end at 1.75 s, just after the vehicle docks at 1.5 s.
    Tweens::LocalMoveX(door, 0.5f, 0.5f).SetDelay(1);
    Tweens::LocalMoveZ(door, 2, 0.5f).SetDelay(1.25f);
  }
  Transform* dock = dockTransform.Get();
  if (!dock) return;
  Ref<CommutersGame> self(this);
  Ref<CommutersVehicle> arriving(vehicle);
  Tweens::Move(vehicle->transform(), dock->position(), 1.5f).OnComplete([self, arriving] {
    CommutersGame* game = self.Get();
    if (!game || !arriving) return;
    // The surface has to exist before the crowd is sent, because MoveToDestination drops the
    // request for an agent that is not on it.
    game->RebuildSurface();
    arriving->ActivateNavAgents(true);
    game->state = State::play;
    if (game->tutorial) game->tutorial->SetActive(true);
    int count = int(game->destinations.size());
    for (size_t i = 0; i < game->passengers.size(); ++i) {
      CommutersPassenger* p = game->passengers[i].Get();
      if (!p) continue;
      // Doors are dealt out in turn: with 3 of them, passengers 0 to 4 get 0, 1, 2, 0, 1. With
      // none, each keeps the destination it had.
      Transform* door = count ? game->destinations[i % size_t(count)].Get() : nullptr;
      if (door) p->destination = door->position();
      p->canMove = false;
      // The list still holds riders of earlier vehicles. Clearing the flag limits Explode to those
      // who board this one.
      p->isInVehicle = false;
      // This only sets the path; with canMove false the passengers stand still until the first
      // hold.
      p->MoveToDestination(p->destination);
    }
  });
}

void CommutersGame::MovePassengers(bool allowMove) {
  if (state != State::play) return;
  for (const Ref<CommutersPassenger>& p : passengers)
    if (p) p->canMove = allowMove;
}

void CommutersGame::Update() {
  SubGame::Update();
  if (state != State::play) return;
  // A press on the interface (a panel opened over the stop, the HUD) is the interface's, not a hold.
  if (Input::GetMouseButtonDown(0) && !ui::EventSystem::IsPointerOverGameObject()) {
    if (tutorial) tutorial->SetActive(false);
    if (obstacle) obstacle->SetActive(false);
    // Makes a later release count only if the press began on the stop and not on the interface.
    hasBeenPressed = true;
    MovePassengers(true);
  }
  // Boarding the last passenger ends the hold by itself, without waiting for the finger to lift.
  if ((Input::GetMouseButtonUp(0) && hasBeenPressed) || waitingAmount == 0) {
    if (obstacle) obstacle->SetActive(true);
    // Has to come before the check below, which sets state to pause and would turn this call into
    // a no-op.
    MovePassengers(false);
    // A release with nobody boarded leaves the round in play, so the player can simply press
    // again.
    if (onboardAmount != tempInitialOnboardPassengerAmount) CheckOnboardPassengers();
    hasBeenPressed = false;
  }
}

void CommutersGame::AddPassenger() {
  --waitingAmount;
  ++onboardAmount;
  int c = vehicleCapacity;
  // Exactly full is fine; the one after that bursts the vehicle. Explode leaves play at once, so
  // no further passenger is counted.
  if (onboardAmount > c) {
    hasFailed = true;
    ScheduleLoss();
    Explode();
    return;
  }
  Haptic(HapticTypes::MediumImpact);
  // Swelling warns of the limit. With 20 seats it starts at the 13th passenger, and the eight
  // steps up to the 20th bring the factor to 0.24.
  if (onboardAmount > 0.6f * float(c))
    if (BulgeDeformer* swell = deformer.Get()) swell->factor += 0.03f;
}

void CommutersGame::ScheduleLoss() {
  if (IsInvoking(kLossCall)) return;
  Invoke(kLossCall, 1, [this] { CheckContinue(); });
}

void CommutersGame::Explode() {
  Haptic(HapticTypes::Failure);
  state = State::pause;
  if (BulgeDeformer* swell = deformer.Get())
    Tweens::To(swell, [](BulgeDeformer& d) { return d.factor; }, [](BulgeDeformer& d, float f) { d.factor = f; }, 0.f, 1)
        .SetEase(Ease::OutQuint);
  // Falls back to the vehicle's own position, then to the world origin, when no centre is set.
  vec3 centre = explosionCenter ? explosionCenter->position() : (vehicleTransform ? vehicleTransform->position() : vec3(0));
  for (const Ref<GameObject>& part : vehicleParts) {
    GameObject* piece = part.Get();
    if (!piece) continue;
    if (auto* c = piece->GetComponent<Collider>()) c->SetEnabled(true);
    if (auto* body = piece->GetComponent<Rigidbody>()) {
      // A kinematic body ignores forces, so this must precede the push.
      body->isKinematic = false;
      body->AddExplosionForce(kBurstForce, centre, kBurstRadius, kBurstLift, ForceMode::Impulse);
    }
  }
  for (const Ref<CommutersPassenger>& ref : passengers) {
    CommutersPassenger* p = ref.Get();
    if (!p) continue;
    if (NavMeshAgent* agent = p->navAgent.Get()) agent->speed = 0;
    // Set directly because MovePassengers does nothing once state is pause. Left true, the
    // passenger's Update would restore the speed just zeroed.
    p->canMove = false;
    if (!p->isInVehicle) continue;
    // The agent lets go of the rider before physics takes over, so the two don't both drive its
    // position.
    if (NavMeshAgent* agent = p->navAgent.Get()) agent->SetEnabled(false);
    if (auto* body = p->GetComponent<Rigidbody>()) {
      body->isKinematic = false;
      body->AddExplosionForce(kBurstForce, centre, kBurstRadius, kBurstLift, ForceMode::Impulse);
    }
  }
}

void CommutersGame::CheckOnboardPassengers() {
  state = State::pause;
  Rating rating = RatingFor(onboardAmount, vehicleCapacity, waitingAmount);
  if (rating.fails) {
    hasFailed = true;
    ScheduleLoss();
  }
  if (TextMesh* label = onboardStatusText.Get()) {
    label->SetText(rating.word);
    label->color = rating.color;
  }
  if (TextMesh* shadow = onboardStatusShadow.Get()) shadow->SetText(rating.word);
  if (GameObject* holder = onboardStatusHolder.Get()) {
    // Off and on again, so whatever starts when the holder is enabled plays for each vehicle, even
    // if it was still showing.
    holder->SetActive(false);
    holder->SetActive(true);
  }
  // A failed vehicle stays at the dock; Continue removes it if the player takes the second chance.
  if (hasFailed) return;
  // Counts vehicles sent off, stopping at kMostVehicles. The count before the increment is also
  // the icon index, so the first departure fills icon 0.
  if (availableVehicles <= kMostVehicles - 1) {
    if (availableVehicles < int(availableVehicleImages.size()))
      if (ui::Image* icon = availableVehicleImages[size_t(availableVehicles)].Get()) ui::UiTweens::FillAmount(icon, 1, 0.5f);
    ++availableVehicles;
  }
  Depart();
}

// The door is shut by 0.75 s, the drive along z starts at 1 s and the height change at 1.5 s, both
// ending at 2.5 s. The riders' agents are therefore off before the vehicle begins to move.
void CommutersGame::Depart() {
  CommutersVehicle* vehicle = commutersVehicle.Get();
  if (!vehicle) return;
  Ref<CommutersGame> self(this);
  Ref<CommutersVehicle> leaving(vehicle);
  if (Transform* door = vehicleDoor.Get()) {
    Tweens::LocalMoveZ(door, 0, 0.5f);
    Tweens::LocalMoveX(door, 0, 0.5f).SetDelay(0.25f).OnComplete([self, leaving] {
      CommutersGame* game = self.Get();
      if (!game || !leaving) return;
      for (const Ref<CommutersPassenger>& p : game->passengers)
        if (p && p->isInVehicle && p->transform()->IsChildOf(leaving->transform()))
          if (NavMeshAgent* agent = p->navAgent.Get()) agent->SetEnabled(false);
      leaving->ActivateNavAgents(false);
      // Switched off before the rebuild so that the new surface no longer takes in the floor of
      // the leaving vehicle.
      if (Collider* floor = leaving->floor.Get()) floor->SetEnabled(false);
      game->RebuildSurface();
    });
  }
  Transform* end = endTransform.Get();
  if (!end) return;
  Tweens::MoveY(vehicle->transform(), end->position().y, 1).SetDelay(1.5f).SetEase(Ease::InQuad);
  Tweens::MoveZ(vehicle->transform(), end->position().z, 1.5f).SetDelay(1).SetEase(Ease::InQuad).OnComplete([self, leaving] {
    CommutersGame* game = self.Get();
    if (!game) return;
    if (leaving) leaving->gameObject()->SetActive(false);
    if (game->waitingAmount > 0) {
      // After the third departure the count is 3, so people still waiting mean a loss. Continue
      // doesn't reset it: the extra vehicle gets no icon, and leaving people behind again loses
      // again.
      if (game->availableVehicles <= kMostVehicles - 1) game->SetupNewVehicle();
      else game->CheckContinue();
    } else {
      game->Win();
    }
  });
}

void CommutersGame::Win() {
  SubGame::Win();
  if (GameObject* fx = winFx.Get()) {
    fx->SetActive(false);
    fx->SetActive(true);
  }
}

// Reached by the delayed call for a burst or a MEH, and directly from Depart when the vehicles run
// out, so the event is logged on either path.
void CommutersGame::CheckContinue() {
  SubGame::CheckContinue();
  MirelSdk::Analytics::LogAttributionEvent(kDiedEvent);
}

void CommutersGame::Continue() {
  SubGame::Continue();
  // A loss asked for before the second chance has done its work: nothing of it may reach the next vehicle.
  CancelInvoke(kLossCall);
  state = State::pause;
  // CheckOnboardPassengers sets this flag but never clears it; left true, it would keep the next
  // vehicle from departing.
  hasFailed = false;
  // Hidden before the rebuild so that the lost vehicle is not part of the new surface.
  if (CommutersVehicle* vehicle = commutersVehicle.Get()) vehicle->gameObject()->SetActive(false);
  RebuildSurface();
  if (SubGamePanelView* panel = Panel()) panel->Set(displayName.empty() ? gameObject()->name : displayName, spawnIndex);
  // waitingAmount carries over, so the new vehicle's taken seats are worked out from those still
  // at the stop.
  SetupNewVehicle();
}

}  // namespace airside::game
