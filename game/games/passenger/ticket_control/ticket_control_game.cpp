/*
 * Starts, ends and resumes a round on top of the base sub-game, and keeps one flag, isGameEnded,
 * that makes the keypad ignore touches after a win or a loss.
 */
#include "game/games/passenger/ticket_control/ticket_control_game.h"

#include "engine/camera/virtual_camera.h"
#include "game/games/common/tall_screen.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"
#include "game/sdk/analytics.h"

namespace airside::game {

void TicketControlGame::SpawnLevel() {
  SubGame::SpawnLevel();
  SetFogSettings(false, 0, 0);
  // Tall screens keep the width of the desk and spend their extra height on the hall above it.
  if (context.tallScreen && subGameCamera && !tallScreenFitted) {
    FitTallScreen(*subGameCamera);
    tallScreenFitted = true;
  }
  // Runs after the base call, because the level it sets up is looked up through current().
  if (TicketControlLevel* level = TicketControlLevel::current()) level->SetLevelVariables();
}

void TicketControlGame::Win() {
  if (obj1) obj1->SetActive(true);
  if (obj2) obj2->SetActive(true);
  SubGame::Win();
  isGameEnded = true;
}

void TicketControlGame::GameOver() {
  SubGame::GameOver();
  isGameEnded = true;
}

void TicketControlGame::CheckContinue() {
  SubGame::CheckContinue();
  MirelSdk::Analytics::LogAttributionEvent(kDiedEvent);
}

void TicketControlGame::Continue() {
  SubGame::Continue();
  // The level clears the failed attempt before the flag below lets the keys respond again.
  if (TicketControlLevel* level = TicketControlLevel::current()) level->ContinueGame();
  isGameEnded = false;
}

}  // namespace airside::game
