#pragma once
// The default rotation of sub-games, in play order, as the list of mini-game modules in
// game/content/rotation_modules.inc. The remote manager, the game manager, the bot and the command line all
// read this one list.
#include <string>
#include <vector>

#include "game/data/sub_games_list.h"
#include "game/games/common/mini_game_module.h"

namespace airside::game {

const std::vector<const MiniGameModule*>& RotationModules();
// The module of a sub-game name, or null when the rotation has none of that name.
const MiniGameModule* FindModule(const std::string& name);
// The rotation as the remote manager and the game manager take it.
Mirel::Data::SubGamesList DefaultSubGamesList();
// Registers the readers of the content records and every template of the rotation with the current engine.
void RegisterGameContent();
// The strategy of every module of the rotation, for the autoplayer.
void RegisterBotStrategies();

}  // namespace airside::game
