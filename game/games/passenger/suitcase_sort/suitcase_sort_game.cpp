/*
 * Turns press, hold and release into opening the hatch and then moving one bag at a time. Update
 * polls the touch and hands each phase on; the handlers share hit and selectedObj, so MouseDown
 * picks, MouseStay drags and MouseUp snaps the bag into the hold or sends it back. The bag steps
 * wait for state to be play, which is set once the hatch has swung and the group has flown in.
 * While a released bag flies, pickable is false; its landing allows the next pick and, after a
 * snap, runs CheckFinal.
 */
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/games/common/touch_drag.h"
#include "game/games/passenger/suitcase_sort/suitcase_control.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_panel.h"

namespace airside::game {

namespace {

constexpr vec3 kLift{0, 0, 0.1f};
constexpr float kTallFieldOfView = 70;
const vec3 kDoorOpen{0, 0, -135};

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

void SuitcaseSortGame::SpawnLevel() {
  SubGame::SpawnLevel();
  lvl = SuitcaseSortLevel::current();
  SetFogSettings(false, 0, 0);
  if (context.tallScreen) {
    // Both cameras are widened, because MouseDown switches from one to the other during the level.
    if (subGameCamera) subGameCamera->lens.fieldOfView = kTallFieldOfView;
    if (cam2) cam2->lens.fieldOfView = kTallFieldOfView;
  }
}

void SuitcaseSortGame::Update() {
  touch::Phases phase = touch::Poll();
  // Separate ifs rather than a chain: a frame that reports several phases handles them in the
  // order press, hold, release.
  if (phase.down) MouseDown();
  if (phase.held) MouseStay();
  if (phase.up) MouseUp();
}

bool SuitcaseSortGame::RaycastControl(RaycastHit& _hit, uint32_t layer, vec3 offset) {
  return touch::CastTouchRay(_hit, layer, offset);
}

void SuitcaseSortGame::MouseDown() {
  if (touch::OverInterface()) return;
  SuitcaseSortLevel* level = lvl.Get();
  if (!level) return;
  Ref<SuitcaseSortGame> self(this);
  if (RaycastControl(hit, openLayer, vec3(0)) && hit.gameObject && hit.gameObject->CompareTag(kDoorTag) &&
      !isDoorOpen) {
    if (sortPanel) Show(sortPanel->tutorial, false);
    Transform* door = hit.transform.Get();
    selectedObj = door;
    Haptic(HapticTypes::LightImpact);
    Tween swing = Tweens::Rotate(door, kDoorOpen, kDoorSeconds);
    if (cam2) cam2->gameObject()->SetActive(true);
    if (subGameCamera) subGameCamera->gameObject()->SetActive(false);
    // Set when the swing starts, not when it ends, so a second tap during that second cannot start
    // another swing.
    isDoorOpen = true;
    Ref<SuitcaseSortLevel> where(level);
    // The callbacks outlive this call, so they hold Refs and test them again when they run.
    swing.OnComplete([self, where] {
      if (!self || !where || !where->bags || !where->bagspoint) return;
      touch::FlyTo(where->bags.Get(), where->bagspoint->position(), kBagsSeconds, [self, where] {
        if (!self || !where) return;
        self->Haptic(HapticTypes::LightImpact);
        for (Transform* bag : where->Suitcases())
          if (auto* control = bag->gameObject()->GetComponent<SuitcaseControl>()) control->SetOutline(false);
        self->state = State::play;
        self->bagsArrived_ = true;
      });
      if (self->sortPanel) Show(self->sortPanel->tutorialTwo, true);
    });
  }
  if (state != State::play) return;
  if (!RaycastControl(hit, selectLayer, vec3(0)) || !pickable || !hit.gameObject ||
      !hit.gameObject->CompareTag(kSuitcaseTag))
    return;
  if (sortPanel) Show(sortPanel->tutorialTwo, false);
  Transform* bag = hit.transform.Get();
  selectedObj = bag;
  Tweens::Scale(bag, 1.0f, kBagsSeconds);
  auto* control = bag->gameObject()->GetComponent<SuitcaseControl>();
  // A bag taken up again from inside the hold shows its outline at once; one from the ledge gets
  // none here.
  if (control && control->inside) control->SetOutline(true);
}

void SuitcaseSortGame::MouseStay() {
  Transform* selected = selectedObj.Get();
  if (state != State::play || !selected) return;
  // The hatch stays in selectedObj after its tap, so the tag test keeps it from being dragged.
  if (RaycastControl(hit, dragLayer, TouchOffsetVector) && selected->gameObject()->CompareTag(kSuitcaseTag))
    touch::FollowHit(selected, hit, kLift);
}

void SuitcaseSortGame::MouseUp() {
  Transform* selected = selectedObj.Get();
  if (state != State::play || !selected || !selected->gameObject()->CompareTag(kSuitcaseTag) || !pickable) return;
  auto* control = selected->gameObject()->GetComponent<SuitcaseControl>();
  if (!control) return;
  pickable = false;
  Ref<SuitcaseSortGame> self(this);
  Ref<SuitcaseControl> bag(control);
  auto landed = [self, bag] {
    if (!self) return;
    self->Haptic(HapticTypes::LightImpact);
    if (bag) bag->SetOutline(false);
    self->selectedObj = nullptr;
    self->pickable = true;
  };
  // Both flags are needed: a bag inside the hold that touches a neighbour goes back to the group
  // just like one dropped outside.
  if (control->inside && control->putable) {
    touch::FlyTo(selected, NearestNode(selected), kSnapSeconds, [self, landed] {
      landed();
      if (self) self->CheckFinal();
    });
    return;
  }
  Tweens::Scale(selected, kWaitingScale, kBagsSeconds);
  // startPos is a place within the group, hence the local flight; the snap above uses a world
  // position.
  touch::FlyToLocal(selected, control->startPos, kSnapSeconds, landed);
}

vec3 SuitcaseSortGame::NearestNode(const Transform* t) const {
  SuitcaseSortLevel* level = lvl.Get();
  if (!t || !level || level->gridPositions.empty()) return vec3(0);
  vec3 from = t->position();
  vec3 best(0);
  float bestDistance = kInfinity;
  for (const Ref<Transform>& node : level->gridPositions) {
    if (!node) continue;
    float d = glm::distance(from, node->position());
    // Strictly nearer only: on a tie the point listed first keeps it.
    if (d < bestDistance) {
      bestDistance = d;
      best = node->position();
    }
  }
  return best;
}

void SuitcaseSortGame::CheckFinal() {
  SuitcaseSortLevel* level = lvl.Get();
  if (!level || !level->bags) return;
  // The extra one is the trolley: three bags make four children, so the level is won at a count of
  // 3.
  if (level->bags->childCount() != level->suitcaseCount + 1) return;
  if (conf1) conf1->SetActive(true);
  if (conf2) conf2->SetActive(true);
  Win();
}

void SuitcaseSortGame::Win() { SubGame::Win(); }

void SuitcaseSortGame::GameOver() { SubGame::GameOver(); }

}  // namespace airside::game
