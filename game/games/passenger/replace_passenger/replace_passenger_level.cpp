/*
 * Seats travellers at random for a round and answers who sits where. CreatePassengers seats one
 * traveller per call, drawing a look, a starting seat and a ticket seat, and records each draw in
 * a list so that a later call cannot repeat it. Occupancy is not stored on the seats: it is worked
 * out from each traveller's mySeat, so SeatIsEmpty and CheckAllSeats follow as soon as that field
 * changes during a drag.
 */
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/games/common/unused_draw.h"
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replacing_passenger.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"

namespace airside::game {

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

ReplacingPassenger* PassengerOf(const Ref<Transform>& t) {
  return t ? t->gameObject()->GetComponent<ReplacingPassenger>() : nullptr;
}

// The game's one random source (the engine's when no sub-game runs, as in a bare level).
RandomSource& GameRandom() {
  SubGame* sub = SubGame::current();
  return sub ? sub->context.Random() : Engine::Current().random;
}

}  // namespace

const std::vector<std::string>& ReplacePassengerLevel::TicketSeatNames() {
  static const std::vector<std::string> names = {"4A", "4B", "5A", "5B", "6A", "6B"};
  return names;
}

ReplacePassengerLevel* ReplacePassengerLevel::current() {
  return ComponentAs<ReplacePassengerLevel>(Mirel::Runtime::Level::current());
}

// The seats must be in the list before this runs; with none, the default colour from the header
// stays.
void ReplacePassengerLevel::Start() {
  if (!seats.empty() && seats.front()) normal = seats.front()->color();
}

// These three checks return true while the value is still unused, so the draws below negate them
// to say what to skip.
bool ReplacePassengerLevel::CheckPassengersList(const std::string& t) const { return !Contains(usedPassengers, t); }
bool ReplacePassengerLevel::CheckPositionsList(int i) const { return !Contains(myPositions, i); }
bool ReplacePassengerLevel::CheckSeatNumbers(const std::string& s) const { return !Contains(seatNumbers, s); }

// With the 24 seats of a cabin the draw covers indexes 0 to 22. A pick is recorded at once, so it
// stays used even if the caller then fails to seat anyone; -1 means no seat was drawn.
int ReplacePassengerLevel::GetRandomPosition() {
  // The last seat is never handed out at the start.
  int pick = DrawUnused(GameRandom(), int(seats.size()) - 1, [&](int i) { return !CheckPositionsList(i); },
                        "the starting seats");
  if (pick < 0) return -1;
  myPositions.push_back(pick);
  return pick;
}

// Leaving out `own` means nobody starts in their ticket seat. For the third traveller at most two
// drawn names and `own` are excluded, so at least three of the six remain. The caller must add the
// result to seatNumbers, or it can be drawn again.
std::string ReplacePassengerLevel::CreateSeatNumbers(const std::string& own) {
  const std::vector<std::string>& names = TicketSeatNames();
  int pick = DrawUnused(
      GameRandom(), int(names.size()),
      [&](int i) { return !CheckSeatNumbers(names[size_t(i)]) || names[size_t(i)] == own; }, "the ticket seats");
  return names[size_t(pick)];
}

void ReplacePassengerLevel::CreatePassengers() {
  // The last template is never drawn.
  int pick = DrawUnused(GameRandom(), int(passengersPrefs.size()) - 1,
                        [&](int i) { return !CheckPassengersList(passengersPrefs[size_t(i)]); },
                        "the seat-swap traveller looks");
  int place = GetRandomPosition();
  if (pick < 0 || place < 0 || !seats[size_t(place)]) return;
  const std::string& look = passengersPrefs[size_t(pick)];
  usedPassengers.push_back(look);
  SeatController* seat = seats[size_t(place)].Get();
  GameObject* copy = Templates::Instantiate(look, seat->passengerPos ? seat->passengerPos.Get() : seat->transform());
  auto* passenger = copy ? copy->GetComponent<ReplacingPassenger>() : nullptr;
  if (!passenger) {
    Log::Error("Seat-swap traveller '" + look + "' could not be seated");
    return;
  }
  copy->transform()->SetLocalPosition(vec3(0));
  passenger->mySeat = seat;
  std::string ticket = CreateSeatNumbers(seat->SeatName);
  seatNumbers.push_back(ticket);
  passenger->trueSeatNumber = ticket;
  // Leans the traveller back with the seat: a SeatAngle of 8 becomes -8 degrees about x.
  copy->transform()->SetLocalEulerAngles({-seat->SeatAngle, 0, 0});
  myPassengers.push_back(copy->transform());
}

// An empty list counts as all seated, so the travellers have to be created before this is asked.
bool ReplacePassengerLevel::CheckAllSeats() const {
  for (const Ref<Transform>& t : myPassengers) {
    ReplacingPassenger* p = PassengerOf(t);
    if (!p || !p->mySeat || p->trueSeatNumber != p->mySeat->SeatName) return false;
  }
  return true;
}

// Seats are matched by name, not by pointer. A carried traveller still occupies their mySeat,
// which is the old seat until the probe finds another.
bool ReplacePassengerLevel::SeatIsEmpty(const SeatController& seat) const {
  for (const Ref<Transform>& t : myPassengers) {
    ReplacingPassenger* p = PassengerOf(t);
    if (p && p->mySeat && p->mySeat->SeatName == seat.SeatName) return false;
  }
  return true;
}

void ReplacePassengerLevel::PaintSeatsNormal() {
  for (const Ref<SeatController>& s : seats)
    if (s) s->SetColor(normal);
}

SeatController* ReplacePassengerLevel::SeatNamed(const std::string& name) const {
  for (const Ref<SeatController>& s : seats)
    if (s && s->SeatName == name) return s.Get();
  return nullptr;
}

}  // namespace airside::game
