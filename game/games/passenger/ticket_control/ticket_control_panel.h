#pragma once
// The verdict marks on screen: three rows, for levels with one, two and three travellers to check.
#include "engine/core/math.h"
#include "game/games/passenger/ticket_control/ticket_success_panel_control.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class TicketControlPanel : public Mirel::UI::UIPanel {
 public:
  Color green = Color::FromHex(0x8BE06A);
  Color red = Color::FromHex(0xB8322E);
  Ref<TicketSuccessPanelControl> indicatorPanel1;
  Ref<TicketSuccessPanelControl> indicatorPanel2;
  Ref<TicketSuccessPanelControl> indicatorPanel3;

  // The row for a number of completed passes through the rotation (0, 1, 2 or more).
  TicketSuccessPanelControl* RowFor(int loop) const;
  // Opens the panel with the current level's row and hides the other two.
  void OpenIndicatorPanel();
};

}  // namespace airside::game
