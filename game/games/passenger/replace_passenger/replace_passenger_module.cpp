// The seat swap as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replace_passenger_strategy.h"
#include "game/games/passenger/replace_passenger/replace_passenger_templates.h"

namespace airside::game::modules {

// A const at namespace scope has internal linkage by default, so extern is what lets other source
// files link to this entry. The two functions are passed uncalled; nothing is registered here.
extern const MiniGameModule replacePassenger = {ReplacePassengerGame::kName, ReplacePassengerGame::kDisplayName,
                                                RegisterReplacePassengerTemplates, MakeReplacePassengerStrategy,
                                                nullptr};

}  // namespace airside::game::modules
