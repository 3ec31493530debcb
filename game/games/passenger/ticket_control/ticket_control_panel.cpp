/*
 * Shows one of three mark rows, chosen by the level's loop, so the level must have set its loop
 * before the panel is opened; without a level the first row is used.
 */
#include "game/games/passenger/ticket_control/ticket_control_panel.h"

#include "engine/core/game_object.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"

namespace airside::game {

TicketSuccessPanelControl* TicketControlPanel::RowFor(int loop) const {
  if (loop <= 0) return indicatorPanel1.Get();
  if (loop == 1) return indicatorPanel2.Get();
  return indicatorPanel3.Get();
}

void TicketControlPanel::OpenIndicatorPanel() {
  TicketControlLevel* level = TicketControlLevel::current();
  TicketSuccessPanelControl* shown = RowFor(level ? level->loop : 0);
  for (TicketSuccessPanelControl* row : {indicatorPanel1.Get(), indicatorPanel2.Get(), indicatorPanel3.Get()})
    if (row) row->gameObject()->SetActive(row == shown);
  Open();
}

}  // namespace airside::game
