// The wiring panel as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/color_link/color_link_game.h"
#include "game/games/passenger/color_link/color_link_strategy.h"
#include "game/games/passenger/color_link/color_link_templates.h"

namespace airside::game::modules {

extern const MiniGameModule colorLink = {ColorLinkGame::kName, ColorLinkGame::kDisplayName,
                                         RegisterColorLinkTemplates, MakeColorLinkStrategy, nullptr};

}  // namespace airside::game::modules
