// The airfield as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/flight/air_control/air_control_game.h"
#include "game/games/flight/air_control/air_control_strategy.h"
#include "game/games/flight/air_control/air_control_templates.h"

namespace airside::game::modules {

// Ties the airfield's names, template registration, strategy factory and died event together in
// one record; `extern` gives the const external linkage, which it lacks by default at namespace
// scope.
extern const MiniGameModule airControl = {AirControlGame::kName, AirControlGame::kDisplayName,
                                          RegisterAirControlTemplates, MakeAirControlStrategy,
                                          AirControlGame::kDiedEvent};

}  // namespace airside::game::modules
