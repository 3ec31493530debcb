// The cockpit as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_game.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_strategy.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_templates.h"

namespace airside::game::modules {

// Bundles the game's names, template registration, bot strategy factory and died event into one
// constant record. `extern` is needed because a namespace-scope const otherwise has internal
// linkage and could not be reached from other source files.
extern const MiniGameModule takeoffLanding = {TakeoffLandingGame::kName, TakeoffLandingGame::kDisplayName,
                                              RegisterTakeoffLandingTemplates, MakeTakeoffLandingStrategy,
                                              TakeoffLandingGame::kDiedEvent};

}  // namespace airside::game::modules
