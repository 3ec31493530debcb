#pragma once
// The seat swap's ticket: shown while a traveller is held, with the seat they should sit in.
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class ReplaceTicket : public Component {
 public:
  Ref<ui::Text> seatText;
  Ref<ui::Text> classText;
};

class ReplacePassengerPanel : public Mirel::UI::UIPanel {
 public:
  Ref<ReplaceTicket> ticketUI;
};

}  // namespace airside::game
