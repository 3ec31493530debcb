#pragma once
// The cabin section of one seat-swap level: the named seats, the traveller templates, and the three
// travellers with the seats on their tickets.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/core/level.h"

namespace airside::game {

class SeatController;

class ReplacePassengerLevel : public Mirel::Runtime::Level {
 public:
  // Ticket seats are drawn from these: rows 4 to 6, letters A and B.
  static const std::vector<std::string>& TicketSeatNames();

  std::vector<std::string> passengersPrefs;
  std::vector<Ref<SeatController>> seats;
  Color highlighted = Color::FromHex(0x8BE06A);
  Color normal = Color::FromHex(0x3D6FB6);
  std::vector<Ref<Transform>> myPassengers;
  std::vector<std::string> usedPassengers;
  std::vector<int> myPositions;
  std::vector<std::string> seatNumbers;

  static ReplacePassengerLevel* current();
  // The ordinary seat colour is the one the level's palette gave the seats.
  void Start() override;

  void CreatePassengers();
  bool CheckPassengersList(const std::string& t) const;
  int GetRandomPosition();
  bool CheckPositionsList(int i) const;
  // A ticket seat not drawn yet and not `own`, from the game's random source.
  std::string CreateSeatNumbers(const std::string& own);
  bool CheckSeatNumbers(const std::string& s) const;
  bool CheckAllSeats() const;
  bool SeatIsEmpty(const SeatController& seat) const;
  // Every seat back to its ordinary colour.
  void PaintSeatsNormal();
  SeatController* SeatNamed(const std::string& name) const;
};

}  // namespace airside::game
