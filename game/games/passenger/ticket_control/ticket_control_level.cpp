/*
 * Runs the round from filling the queue to the verdict. SetLevelVariables binds the game and
 * spawns the travellers, which ends with the first pass coming forward; after that CheckTicket is
 * the way in, called by the Enter key. A match leads through ContinueAfterAnim to a win or to the
 * queue moving up, a mismatch through LoseAnim to the game's continue check. passengerIndex ties
 * these steps together: it selects the traveller whose data is printed and the mark that is
 * coloured.
 */
#include "game/games/passenger/ticket_control/ticket_control_level.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/games/passenger/ticket_control/ticket.h"
#include "game/games/passenger/ticket_control/ticket_control_button.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_panel.h"
#include "game/games/passenger/ticket_control/ticket_control_passenger.h"
#include "game/core/mirel_sound_manager.h"

namespace airside::game {

TicketControlLevel* TicketControlLevel::current() {
  return ComponentAs<TicketControlLevel>(Mirel::Runtime::Level::current());
}

// Loop 0 asks for one traveller, loop 1 for two, loop 2 and later for three, the same steps by
// which RowFor picks a row.
int TicketControlLevel::PassengersToAccept() const { return std::min(loop + 1, kMostToAccept); }

TicketSuccessPanelControl* TicketControlLevel::IndicatorRow() const {
  return game && game->panel ? game->panel->RowFor(loop) : nullptr;
}

void TicketControlLevel::SetLevelVariables() {
  // Game and loop come first: the queue takes its looks and random numbers from the game, and the
  // panel picks its row by loop.
  game = ComponentAs<TicketControlGame>(SubGame::current());
  loop = game ? game->context.loop : 0;
  CreatePassengers();
  if (game && game->panel) game->panel->OpenIndicatorPanel();
}

bool TicketControlLevel::CheckMyPassengers(const std::string& passengerTemplate) const {
  for (const auto& p : myPassenngers) {
    if (!p) continue;
    const std::string& name = p->gameObject()->name;
    // The instance name is cut at the first parenthesis, so Passenger_Kid(2) counts as
    // Passenger_Kid; without one, find returns npos and the whole name is compared.
    if (name.substr(0, name.find('(')) == passengerTemplate) return true;
  }
  return false;
}

void TicketControlLevel::CreatePassengers() {
  if (!game) {
    Log::Error("Ticket control level " + gameObject()->name + " has no ticket control game: no queue");
    return;
  }
  const std::vector<std::string>& looks = game->passengers;
  // The last look is never drawn, and five travellers of different looks need six or more.
  int drawable = int(looks.size()) - 1;
  if (drawable < kQueueLength || int(passengerPositions.size()) < kQueueLength) {
    Log::Error("Ticket control needs " + std::to_string(kQueueLength + 1) + " passenger looks and " +
               std::to_string(kQueueLength) + " queue nodes; it has " + std::to_string(looks.size()) + " and " +
               std::to_string(passengerPositions.size()));
    if (drawable < 1 || passengerPositions.empty()) return;
  }
  int count = std::min<int>(kQueueLength, int(passengerPositions.size()));
  for (int i = 0; i < count; ++i) {
    // With the seven registered looks drawable is 6, so the pick is 0 to 5 and index 6 stays out.
    int pick = game->context.Random().Range(0, drawable);
    // Repeats are allowed only once every drawable look stands in the queue (short content).
    while (CheckMyPassengers(looks[size_t(pick)]) && i < drawable) pick = game->context.Random().Range(0, drawable);
    Transform* node = passengerPositions[size_t(i)].Get();
    GameObject* copy = Templates::Instantiate(looks[size_t(pick)], transform());
    if (!copy) {
      Log::Error("Passenger look '" + looks[size_t(pick)] + "' could not be spawned");
      continue;
    }
    quat keep = copy->transform()->rotation();
    copy->transform()->SetPositionAndRotation(node ? node->position() : vec3(0), keep);
    if (i >= 1 && passengerPositions[size_t(i - 1)])
      copy->transform()->LookAt(passengerPositions[size_t(i - 1)]->position());
    myPassenngers.push_back(copy->transform());
  }
  for (size_t i = 0; i < myPassenngers.size(); ++i) {
    if (auto* p = myPassenngers[i] ? myPassenngers[i]->gameObject()->GetComponent<TicketControlPassenger>() : nullptr) {
      p->currentNode = int(i);
      if (i < passengers.size()) passengers[i] = p;
    }
  }
  if (ticket) ticket->MoveTicketToFinalPoint();
}

void TicketControlLevel::SetTicketTexts() {
  if (!ticket || passengerIndex < 0 || passengerIndex >= int(myPassenngers.size())) return;
  Transform* t = myPassenngers[size_t(passengerIndex)].Get();
  auto* p = t ? t->gameObject()->GetComponent<TicketControlPassenger>() : nullptr;
  if (!p) return;
  if (ticket->ticketNo) ticket->ticketNo->SetText(p->ticketNo);
  if (ticket->seatNo) ticket->seatNo->SetText(p->seatNo);
  if (ticket->passengerClass) ticket->passengerClass->SetText(p->passengerClass);
}

TicketControlPassenger* TicketControlLevel::FrontPassenger() const {
  for (const auto& t : myPassenngers) {
    auto* p = t ? t->gameObject()->GetComponent<TicketControlPassenger>() : nullptr;
    // A boarded traveller keeps node 0 after walking off, so hasPassed is what tells them from the
    // next one at the desk.
    if (p && p->currentNode == 0 && !p->hasPassed) return p;
  }
  return nullptr;
}

void TicketControlLevel::CheckTicket() {
  bool match = screenText && ticket && ticket->ticketNo && screenText->text() == ticket->ticketNo->text();
  // A row is returned only when game and panel are both set, so they can be dereferenced here.
  if (TicketSuccessPanelControl* row = IndicatorRow())
    row->SetMark(passengerIndex, match ? game->panel->green : game->panel->red);
  TicketControlPassenger* front = FrontPassenger();
  Mirel::Runtime::MirelSoundManager::Effect(match ? "pick" : "drop");
  if (match) {
    if (front) {
      front->SetTrigger("win");
      front->hasPassed = true;
    }
    StartCoroutine(ContinueAfterAnim());
  } else {
    if (front) front->SetTrigger("lose");
    StartCoroutine(LoseAnim());
  }
}

Routine TicketControlLevel::ContinueAfterAnim() {
  co_await WaitForSeconds{2};
  // With loop at 1, the first match takes the index from 0 to 1 and the queue steps up; the second
  // makes it 2, which meets PassengersToAccept and wins.
  if (passengerIndex < int(passengers.size())) {
    passengerIndex += 1;
    SetTicketTexts();
  }
  if (screenText) screenText->SetText("");
  // Shrinking takes half a second and a step of the queue a full one, so the pass is back before
  // an arriving traveller calls it forward.
  if (ticket) ticket->MoveTicketToStartPoint();
  if (passengerIndex >= PassengersToAccept()) {
    if (game) game->Win();
    co_return;
  }
  for (const auto& t : myPassenngers)
    if (auto* p = t ? t->gameObject()->GetComponent<TicketControlPassenger>() : nullptr) p->Move();
}

Routine TicketControlLevel::LoseAnim() {
  co_await WaitForSeconds{1.5f};
  if (game) game->CheckContinue();
}

void TicketControlLevel::ContinueGame() {
  if (TicketSuccessPanelControl* row = IndicatorRow()) row->SetMark(passengerIndex, Color::White());
  if (screenText) screenText->SetText("");
  // After a mismatch the pass stays at the reading point, so no tween will release Enter and it
  // has to be done here.
  if (enterButton) enterButton->isPressed = false;
}

}  // namespace airside::game
