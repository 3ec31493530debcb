// The bus stop as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/commuters/commuters_game.h"
#include "game/games/passenger/commuters/commuters_strategy.h"
#include "game/games/passenger/commuters/commuters_templates.h"

namespace airside::game::modules {

extern const MiniGameModule commuters = {CommutersGame::kName, CommutersGame::kDisplayName, RegisterCommutersTemplates,
                                         MakeCommutersStrategy, CommutersGame::kDiedEvent};

}  // namespace airside::game::modules
