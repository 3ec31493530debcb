/*
 * Lets one finger pick up a traveller, carry them and set them down in a seat. Update passes a
 * press, a hold and a release on to MouseDown, MouseStay and MouseUp. The flags selectable and
 * dragable, with selectedObj, carry the state between them: a pick closes selection, a release
 * stops dragging, and the callback at the end of the landing flight opens both again, then checks
 * the seats for a win.
 */
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/games/common/touch_drag.h"
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"
#include "game/games/passenger/replace_passenger/replace_passenger_panel.h"
#include "game/games/passenger/replace_passenger/replacing_passenger.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"

namespace airside::game {

namespace {

constexpr float kTallFieldOfView = 67;
constexpr float kTallTicketGrowth = 10;  // per cent
constexpr float kTicketDrop = 50;
constexpr float kPickTurn = 0.1f;
constexpr float kLanding = 0.2f;
// A carried traveller hangs a little right of, above and nearer than the point under the finger.
constexpr vec3 kHang{0.2f, 0.3f, -0.5f};
constexpr float kDepthLift = 0.1f;

GameObject* TicketOf(ReplacePassengerPanel* panel) {
  return panel && panel->ticketUI ? panel->ticketUI->gameObject() : nullptr;
}

void SetTrigger(Transform* t, const char* trigger) {
  if (auto* animator = t->gameObject()->GetComponent<Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

void ReplacePassengerGame::SpawnLevel() {
  SubGame::SpawnLevel();
  SetFogSettings(false, 0, 0);
  lvl = ReplacePassengerLevel::current();
  Transform* ticket = pnl && pnl->ticketUI ? pnl->ticketUI->transform() : nullptr;
  if (context.tallScreen) {
    if (subGameCamera) subGameCamera->lens.fieldOfView = kTallFieldOfView;
    if (ticket) {
      vec3 s = ticket->localScale();
      // Grows the ticket in proportion to its current size: a scale of 1 becomes 1.1.
      ticket->SetLocalScale(s + s * kTallTicketGrowth / 100.0f);
    }
  }
  if (ticket) {
    vec3 p = ticket->localPosition();
    ticket->SetLocalPosition({p.x, p.y - kTicketDrop, p.z});
  }
  if (ReplacePassengerLevel* level = lvl.Get())
    for (int i = 0; i < kPassengers; ++i) level->CreatePassengers();
}

void ReplacePassengerGame::Update() {
  touch::Phases phase = touch::Poll();
  if (phase.down) {
    // A press on the interface is the interface's (the HUD's store or settings button): starting the level
    // under it would take the HUD's buttons away before their release.
    if (touch::OverInterface()) return;
    // Set before MouseDown, which ignores presses outside play, so the press that starts the level
    // can also pick up a traveller.
    state = State::play;
    MouseDown();
  }
  if (state == State::pause) return;
  if (phase.held) MouseStay();
  if (phase.up) MouseUp();
}

bool ReplacePassengerGame::RaycastControl(RaycastHit& _hit, uint32_t layer) {
  return touch::CastTouchRay(_hit, layer, TouchOffsetVector);
}

void ReplacePassengerGame::MouseDown() {
  if (state != State::play || !RaycastControl(hit, selectLayer)) return;
  GameObject* picked = hit.gameObject.Get();
  // Refuses a new pick while another traveller is held or still flying to a seat, since selectable
  // and selectedObj are released only in the landing callback.
  if (!picked || !picked->CompareTag(kPassengerTag) || !selectable || selectedObj) return;
  auto* passenger = picked->GetComponent<ReplacingPassenger>();
  if (!passenger) return;
  if (GameObject* ticket = TicketOf(pnl.Get())) ticket->SetActive(true);
  selectable = false;
  selectedObj = picked->transform();
  Haptic(HapticTypes::LightImpact);
  SetTrigger(picked->transform(), "pick");
  if (pnl && pnl->ticketUI && pnl->ticketUI->seatText) pnl->ticketUI->seatText->text = passenger->trueSeatNumber;
  Tweens::LocalRotate(picked->transform(), vec3(0), kPickTurn);
}

void ReplacePassengerGame::MouseStay() {
  if (state != State::play) return;
  // This overwrites the shared `hit` with whatever lies on the drag layer, so from here on the
  // traveller is known only through selectedObj.
  bool hitSomething = RaycastControl(hit, dragLayer);
  Transform* held = selectedObj.Get();
  if (!held || !dragable || !hitSomething) return;
  // Over the luggage plane only the depth follows the finger: a hit at z = 3 puts the traveller at
  // z = 3.1 with x and y kept. Elsewhere a hit at (1, 2, 3) gives (1.2, 2.3, 2.5).
  if (hit.gameObject && hit.gameObject->CompareTag(kLuggagePlaneTag)) {
    vec3 p = held->position();
    held->SetPosition({p.x, p.y, hit.point.z + kDepthLift});
  } else {
    held->SetPosition(hit.point + kHang);
  }
}

void ReplacePassengerGame::MouseUp() {
  if (state != State::play) return;
  if (GameObject* ticket = TicketOf(pnl.Get())) ticket->SetActive(false);
  Transform* held = selectedObj.Get();
  auto* passenger = held ? held->gameObject()->GetComponent<ReplacingPassenger>() : nullptr;
  if (!passenger || !passenger->mySeat) return;
  SeatController* seat = passenger->mySeat.Get();
  // Keeps MouseStay from pulling the traveller back under the finger if a new press is held during
  // the flight.
  dragable = false;
  SetTrigger(held, "free");
  // Leans the traveller back with the seat: a SeatAngle of 20 gives an x rotation of -20. It
  // shares kLanding with the flight below, so the turn and the arrival end together.
  Tweens::LocalRotate(held, {-seat->SeatAngle, 0, 0}, kLanding);
  // A seat without a passengerPos marker uses its own origin as the landing point.
  vec3 target = seat->passengerPos ? seat->passengerPos->position() : seat->transform()->position();
  // The callback runs after the flight, when the game or the traveller may already be destroyed,
  // so it holds Refs and checks them instead of capturing raw pointers.
  Ref<ReplacePassengerGame> self(this);
  Ref<ReplacingPassenger> who(passenger);
  touch::FlyTo(held, target, kLanding, [self, who] {
    if (!self) return;
    if (ReplacePassengerLevel* level = self->lvl.Get()) level->PaintSeatsNormal();
    self->selectable = true;
    self->dragable = true;
    // A settled traveller loses their collider, so the pick ray no longer finds them and they stay
    // in that seat.
    if (ReplacingPassenger* p = who.Get(); p && p->Settled()) {
      if (auto* collider = p->gameObject()->GetComponent<Collider>()) collider->SetEnabled(false);
      if (p->mySeat && p->mySeat->truePassengerFX) p->mySeat->truePassengerFX->SetActive(true);
    }
    if (self->lvl && self->lvl->CheckAllSeats()) self->Win();
    self->Haptic(HapticTypes::LightImpact);
    self->selectedObj = nullptr;
  });
}

void ReplacePassengerGame::Win() {
  Haptic(HapticTypes::Success);
  // Pausing makes Update drop the holds and releases that follow, so a finger still on the screen
  // moves nothing after the win.
  state = State::pause;
  if (conf1) conf1->SetActive(true);
  if (conf2) conf2->SetActive(true);
  SubGame::Win();
}

void ReplacePassengerGame::GameOver() { SubGame::GameOver(); }

}  // namespace airside::game
