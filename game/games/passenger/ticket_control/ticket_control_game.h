#pragma once
// Boarding-gate mini-game: copy the number on each boarding pass onto the desk keypad. A wrong number
// ends the level (with a second chance where the template allows one).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/sub_game.h"

namespace airside::game {

class TicketControlPanel;

class TicketControlGame : public SubGame {
 public:
  static constexpr const char* kName = "TicketControlGame";
  static constexpr const char* kDisplayName = "Ticket Control";
  static constexpr const char* kDiedEvent = "died_at_ticket";

  Ref<TicketControlPanel> panel;
  // Passenger look templates; the last one is never drawn for the queue.
  std::vector<std::string> passengers;
  Ref<GameObject> obj1;
  Ref<GameObject> obj2;
  bool isGameEnded = false;
  // The camera has been fitted to a tall screen once (a stand-alone reload spawns the level again).
  bool tallScreenFitted = false;

  void SpawnLevel() override;
  void Win() override;
  void GameOver() override;
  void CheckContinue() override;
  void Continue() override;
};

}  // namespace airside::game
