/*
 * Gives a traveller random pass data and walks them one node at a time. Move is called for the
 * whole queue after a match: those at node 0 leave for the exit, the others take the node in
 * front. Arrival is handled in the tween's callback, where the place in the queue changes and the
 * pass is called forward.
 */
#include "game/games/passenger/ticket_control/ticket_control_passenger.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/games/passenger/ticket_control/ticket.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"

namespace airside::game {

namespace {

// Turning towards the spot one already stands on has no direction: skip it.
void TurnTowards(Transform* t, vec3 point, float duration) {
  // Height is dropped so that only distance along the floor counts. Boarded travellers need the
  // test below, as their later Move calls target the exit they already stand on.
  vec3 flat = point - t->position();
  flat.y = 0;
  if (glm::length(flat) < 0.01f) return;
  Tweens::LookAt(t, point, duration);
}

}  // namespace

void TicketControlPassenger::Awake() {
  ticketNo = CreateTicketNo();
  seatNo = CreateSeatNo();
  passengerClass = CreatePassengerClass();
}

// Gives 1000 to 9999, so there are always the four digits that the keypad needs before Enter
// checks anything.
std::string TicketControlPassenger::CreateTicketNo() { return std::to_string(Random::Range(1000, 10000)); }

std::string TicketControlPassenger::CreateSeatNo() {
  int number = Random::Range(10, 100);
  // Drawn from the game's one random source, so the travellers of a queue do not all share a letter.
  char letter = char('A' + Random::Range(0, 5));
  return std::string(1, letter) + std::to_string(number);
}

std::string TicketControlPassenger::CreatePassengerClass() {
  return Random::Range(0, 2) == 0 ? "Business Class" : "Economic Class";
}

void TicketControlPassenger::SetBool(const std::string& name, bool value) {
  for (auto& a : animators)
    if (a) a->SetBool(name, value);
}

void TicketControlPassenger::SetTrigger(const std::string& name) {
  for (auto& a : animators)
    if (a) a->SetTrigger(name);
}

void TicketControlPassenger::Move() {
  TicketControlLevel* level = TicketControlLevel::current();
  if (!level) return;
  SetBool("walk", true);
  Ref<TicketControlPassenger> self(this);
  if (currentNode == 0) {
    Transform* exit = level->passengerFinalPosition.Get();
    if (!exit) return;
    TurnTowards(transform(), exit->position(), 0.5f);
    Tweens::Move(transform(), exit->position(), 1).OnComplete([self] {
      if (self) self->SetBool("walk", false);
    });
    return;
  }
  int next = currentNode - 1;
  if (next >= int(level->passengerPositions.size()) || !level->passengerPositions[size_t(next)]) return;
  Tweens::Move(transform(), level->passengerPositions[size_t(next)]->position(), 1).OnComplete([self] {
    TicketControlLevel* lvl = TicketControlLevel::current();
    if (!self || !lvl) return;
    self->SetBool("walk", false);
    // The node changes on arrival, so a traveller still walking up does not yet count as the front
    // one.
    self->currentNode -= 1;
    Transform* face = self->currentNode != 0 ? lvl->passengerPositions[size_t(self->currentNode - 1)].Get()
                                             : lvl->passengerCasePosition.Get();
    if (face) TurnTowards(self->transform(), face->position(), 0.5f);
    // Several travellers arrive and call this, but the text follows the level's passengerIndex, so
    // they all bring the same pass.
    if (lvl->ticket) lvl->ticket->MoveTicketToFinalPoint();
  });
}

}  // namespace airside::game
