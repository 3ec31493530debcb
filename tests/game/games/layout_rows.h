#pragma once
// What the player must touch or read in each mini-game, for the layout test: objects (paths below the
// sub-game or the level root) whose unit-square corners must show on screen; a path starting with '@' is a
// label, of which only the anchor point is checked. Every mini-game of the rotation has a row.
#include <string>
#include <vector>

namespace airside::test {

struct LayoutRow {
  std::string subGame;
  std::vector<std::string> parts;
  bool clearOfStartButton;  // the parts sit above the start button (played after PLAY goes away otherwise)
};

inline const std::vector<LayoutRow>& LayoutRows() {
  static const std::vector<LayoutRow> rows = {
      {"TicketControlGame", {"Keypad/Base", "Ticket/Face/Card", "GateLamp"}, false},
      {"TakeoffLandingGame",
       {"Plane/Console/Lever/Pivot/Knob", "Plane/Console/ButtonA/Cap", "Plane/Console/ButtonB/Cap",
        "@Plane/Console/Caption", "Plane/Console/Instruments/AltScreen", "Plane/Console/Instruments/SpeedScreen",
        "Plane/Console/Instruments/SeatbeltIcon/Plate", "Plane/WarningScreen/Band"},
       false},
  };
  return rows;
}

inline const LayoutRow* FindLayoutRow(const std::string& subGame) {
  for (const LayoutRow& row : LayoutRows())
    if (row.subGame == subGame) return &row;
  return nullptr;
}

}  // namespace airside::test
