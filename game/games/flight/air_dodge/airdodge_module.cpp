// The sky run as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/flight/air_dodge/airdodge_game.h"
#include "game/games/flight/air_dodge/airdodge_strategy.h"
#include "game/games/flight/air_dodge/airdodge_templates.h"

namespace airside::game::modules {

extern const MiniGameModule airdodge = {AirdodgeGame::kName, AirdodgeGame::kDisplayName, RegisterAirdodgeTemplates,
                                        MakeAirdodgeStrategy, AirdodgeGame::kDiedEvent};

}  // namespace airside::game::modules
