/*
 * Runs the serving game: dishes are dragged onto a tray, then the tray to the passenger, who nods
 * or shakes the head. Update turns each touch into MouseDown, which picks, MouseStay, which drags,
 * and MouseUp, which sends the object flying. The count of used tray points decides what may be
 * picked, and it grows only when a dish has landed. Releasing the tray sets served_, which stops
 * further input, and starts CheckOrder, which ends the level in a win or a loss.
 */
#include "game/games/passenger/hostess/hostess_game.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/kits/outline.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"
#include "game/games/common/touch_drag.h"
#include "game/games/passenger/hostess/hostess_food.h"
#include "game/games/passenger/hostess/hostess_level.h"
#include "game/games/passenger/hostess/passenger_order_control.h"

namespace airside::game {

namespace {

// Dragged things ride a little above the surface under the finger.
constexpr vec3 kLift{0, 0, 0.1f};
// The tall-screen view: wider lens, lower and turned towards the seats.
constexpr float kTallFieldOfView = 70;
const vec3 kTallEuler{20, 32.8f, 0};
const vec3 kTableDown{90, 0, 0};
const vec3 kTableUp{0, 0, 0};
constexpr float kTableFold = 0.5f;
constexpr float kHeadStep = 0.3f;
// Nodding varies the third angle, shaking the second. Both end at the angles they begin with, and
// five steps of 0.3 seconds take 1.5.
const vec3 kNod[] = {{0, 89, -110}, {0, 89, -120}, {0, 89, -110}, {0, 89, -120}, {0, 89, -110}};
const vec3 kShake[] = {{0, 89, -110}, {0, 80, -110}, {0, 95, -110}, {0, 80, -110}, {0, 89, -110}};

void SetTrayOutline(HostessLevel* level, bool on) {
  if (!level || !level->tray) return;
  if (auto* outline = level->tray->gameObject()->GetComponent<Outline>()) outline->SetOn(on);
}

void SetTrayCollider(HostessLevel* level, bool on) {
  if (!level || !level->tray) return;
  if (auto* box = level->tray->gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

template <size_t N>
void HeadChain(Transform* target, const vec3 (&steps)[N]) {
  if (!target) return;
  Sequence chain = Tweens::NewSequence();
  for (const vec3& euler : steps) chain.Append(Tweens::Rotate(target, euler, kHeadStep));
  chain.SetTarget(target);
}

}  // namespace

void HostessGame::SpawnLevel() {
  SubGame::SpawnLevel();
  // Read after the base call, because that is what spawns the level.
  lvl = HostessLevel::current();
  SetFogSettings(false, 0, 0);
  if (context.tallScreen && subGameCamera) {
    subGameCamera->lens.fieldOfView = kTallFieldOfView;
    subGameCamera->transform()->SetRotation(math::Euler(kTallEuler));
  }
}

void HostessGame::Update() {
  if (!clickable || served_) return;
  touch::Phases phase = touch::Poll();
  if (phase.down) {
    if (touch::OverInterface()) return;
    // The first touch both starts play and picks: MouseDown insists on State::play, so the switch
    // has to come before it.
    if (state == State::pause) state = State::play;
    MouseDown();
  }
  if (phase.held) MouseStay();
  if (phase.up) MouseUp();
}

bool HostessGame::RaycastControl(RaycastHit& _hit, uint32_t layer) {
  return touch::CastTouchRay(_hit, layer, TouchOffsetVector);
}

void HostessGame::MouseDown() {
  HostessLevel* level = lvl.Get();
  if (state != State::play || !level || !RaycastControl(hit, selectLayer)) return;
  GameObject* picked = hit.gameObject.Get();
  if (!picked) return;
  // The last point is reserved for the tray itself. With a trayPointCount of 3, dishes can be
  // picked at 0 or 1 used points, and the tray only at 2.
  if (picked->CompareTag(kTrayTag) && level->trayPointCount == level->usedTrayPointCount + 1) {
    selectedObj = picked->transform();
    SetTrayCollider(level, false);
    if (level->panPlanes) level->panPlanes->gameObject()->SetActive(true);
  } else if (picked->CompareTag(HostessFood::kTag) && level->usedTrayPointCount < level->trayPointCount - 1) {
    selectedObj = picked->transform();
    if (level->panPlanes) level->panPlanes->gameObject()->SetActive(true);
    if (level->totraycollider) level->totraycollider->SetEnabled(true);
    Tweens::Restart(kTrayScaleTween, true);
    SetTrayOutline(level, true);
  }
}

void HostessGame::MouseStay() {
  HostessLevel* level = lvl.Get();
  Transform* selected = selectedObj.Get();
  if (state != State::play || !level || !selected) return;
  // A drag off every plane leaves the object where it was.
  if (!RaycastControl(hit, dragLayer)) return;
  if (selected->gameObject()->CompareTag(kTrayTag)) {
    touch::FollowHit(selected, hit, kLift);
    bool userSide = hit.gameObject && hit.gameObject->CompareTag(kUserSidePlaneTag);
    // The seat's table folds down while the tray is over the passenger's side and back up when it
    // leaves.
    if (level->seatTray) Tweens::LocalRotate(level->seatTray.Get(), userSide ? kTableDown : kTableUp, kTableFold);
  } else if (selected->gameObject()->CompareTag(HostessFood::kTag)) {
    touch::FollowHit(selected, hit, kLift);
  }
}

void HostessGame::MouseUp() {
  HostessLevel* level = lvl.Get();
  if (state != State::play || !level) return;
  // Undone before looking at the selection, so a release with nothing in hand also clears the
  // highlight.
  Tweens::Rewind(kTrayScaleTween, true);
  SetTrayOutline(level, false);
  Transform* selected = selectedObj.Get();
  if (!selected) return;
  // The flight may outlast the game object, so the callbacks check this reference before touching
  // it.
  Ref<HostessGame> self(this);
  if (selected->gameObject()->CompareTag(kTrayTag)) {
    SetTrayCollider(level, true);
    // One verdict per level: the tray is on its way and nothing more is picked.
    served_ = true;
    vec3 seat = level->seatTrayPos ? level->seatTrayPos->position() : selected->position();
    touch::FlyTo(selected, seat, kFlightSeconds, [self] {
      if (!self) return;
      self->Haptic(HapticTypes::LightImpact);
      self->selectedObj = nullptr;
    });
    // Starts along with the flight, not after it; the delay inside holds back the result.
    StartCoroutine(CheckOrder());
    return;
  }
  auto* food = selected->gameObject()->GetComponent<HostessFood>();
  if (!food) return;
  Haptic(HapticTypes::LightImpact);
  // Read now, because the flight carries the dish through the trigger and may change the flag.
  bool putable = food->putable;
  vec3 target = food->startPos;
  if (putable) {
    Transform* place = (level->usedTrayPointCount == 0 ? level->trayPoint1 : level->trayPoint2).Get();
    if (place) {
      selected->SetParent(place, true);
      target = place->position();
    }
    // A dish on the tray can no longer be hit by the picking ray, while one sent back to its shelf
    // keeps its collider and can be tried again.
    if (auto* collider = selected->gameObject()->GetComponent<BoxCollider>()) collider->SetEnabled(false);
  }
  // No new pick until the landing has updated the count; otherwise a second dish could be sent to
  // the same tray point.
  clickable = false;
  if (level->totraycollider) level->totraycollider->SetEnabled(false);
  Ref<HostessLevel> where(level);
  touch::FlyTo(selected, target, kFlightSeconds, [self, where, putable] {
    if (!self) return;
    self->clickable = true;
    self->Haptic(HapticTypes::LightImpact);
    if (HostessLevel* l = where.Get()) {
      SetTrayCollider(l, true);
      if (putable && l->usedTrayPointCount < l->trayPointCount) l->usedTrayPointCount += 1;
    }
    self->selectedObj = nullptr;
  });
}

Routine HostessGame::CheckOrder() {
  HostessLevel* level = lvl.Get();
  PassengerOrderControl* customer = level ? level->myCharacter.Get() : nullptr;
  if (customer && customer->pancart) customer->pancart->SetActive(false);
  // Kept in a member over the wait below. A missing level counts as a wrong order.
  verdictRight_ = level && level->CheckOrder();
  Transform* head = customer ? customer->targetObj.Get() : nullptr;
  if (verdictRight_) {
    if (conf1) conf1->SetActive(true);
    if (conf2) conf2->SetActive(true);
    Haptic(HapticTypes::Success);
    HeadChain(head, kNod);
  } else {
    Haptic(HapticTypes::Failure);
    HeadChain(head, kShake);
  }
  co_await WaitForSeconds{kVerdictDelay};
  if (verdictRight_) Win();
  else GameOver();
}

void HostessGame::Win() { SubGame::Win(); }

void HostessGame::GameOver() { SubGame::GameOver(); }

}  // namespace airside::game
