// The rope yard as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/rope_around/rope_around_game.h"
#include "game/games/passenger/rope_around/rope_around_strategy.h"
#include "game/games/passenger/rope_around/rope_around_templates.h"

namespace airside::game::modules {

extern const MiniGameModule ropeAround = {RopeAroundGame::kName, RopeAroundGame::kDisplayName,
                                          RegisterRopeAroundTemplates, MakeRopeAroundStrategy, nullptr};

}  // namespace airside::game::modules
