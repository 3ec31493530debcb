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
      {"TicketControlGame", {"Keypad/Base", "Ticket/Face/Card", "GateLamp", "Board"}, false},
      {"TakeoffLandingGame",
       {"Plane/Console/Lever/Pivot/Knob", "Plane/Console/ButtonA/Cap", "Plane/Console/ButtonB/Cap",
        "@Plane/Console/Caption", "Plane/Console/Instruments/AltScreen", "Plane/Console/Instruments/SpeedScreen",
        "Plane/Console/Instruments/SeatbeltIcon/Plate", "Plane/WarningScreen/Band"},
       false},
      {"PuzzleMatchManager", {"Match3/Board/Frame", "Hud/Panel", "@Hud/ScoreValue", "@Hud/LimitValue"}, false},
      {"HostessGame",
       {"Cabin/Shelf0", "Cabin/Shelf3", "Cabin/Shelf4", "Cabin/Tray/Model/Base", "Cabin/SeatTray/Table"}, false},
      {"SuitcaseSortGame", {"Hatch/Panel", "Hatch/Grip", "@Hatch/Sign"}, false},
      {"ReplacePassengerGame", {"Seat2A/NameCard/Card", "Seat2D/NameCard/Card", "Seat7A/NameCard/Card",
                                "Seat7D/NameCard/Card"}, false},
      {"WindowGame", {"FoamHolder/Spot0", "FoamHolder/Spot3", "FoamHolder/Spot8", "FoamHolder/Spot11"}, false},
      {"ColorLinkGame", {"Cover/Plate"}, true},
      {"RopeAroundGame", {"Player/PlayerRotate/Model/Head", "Layout0/Barrel0/Body", "Layout0/Barrel1/Body",
                          "Layout0/Obstacle0/Cone", "Layout0/Obstacle1/Cone", "Finish/Pad"}, false},
      {"AirControlGame",
       {"RunwayPlace0/Near", "RunwayPlace0/Far", "RunwayPlace1/Near", "RunwayPlace1/Far", "RunwayPlace2/Near",
        "RunwayPlace2/Far", "RunwayPlace3/Near", "RunwayPlace3/Far", "RunwayPlace4/Near", "RunwayPlace4/Far",
        "RunwayPlace5/Near", "RunwayPlace5/Far"},
       false},
      {"AirdodgeGame", {"Player/Plane"}, false},
      {"CommutersGame", {"WaitingArea", "VehicleDock", "ShelterRoof"}, false},
  };
  return rows;
}

inline const LayoutRow* FindLayoutRow(const std::string& subGame) {
  for (const LayoutRow& row : LayoutRows())
    if (row.subGame == subGame) return &row;
  return nullptr;
}

}  // namespace airside::test
