// The boarding gate as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_strategy.h"
#include "game/games/passenger/ticket_control/ticket_control_templates.h"

namespace airside::game::modules {

// A const at namespace scope has internal linkage by default; extern makes this one visible to
// other source files that declare it. The values are matched to the fields by position.
extern const MiniGameModule ticketControl = {TicketControlGame::kName, TicketControlGame::kDisplayName,
                                             RegisterTicketControlTemplates, MakeTicketControlStrategy,
                                             TicketControlGame::kDiedEvent};

}  // namespace airside::game::modules
