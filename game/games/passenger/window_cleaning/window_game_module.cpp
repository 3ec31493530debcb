// The windscreen washing as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/window_cleaning/window_game.h"
#include "game/games/passenger/window_cleaning/window_game_strategy.h"
#include "game/games/passenger/window_cleaning/window_game_templates.h"

namespace airside::game::modules {

// Binds the game's names to the functions that register its templates and build its bot strategy.
// The extern is needed because a const at namespace scope is otherwise private to its source file.
extern const MiniGameModule windowCleaning = {WindowGame::kName, WindowGame::kDisplayName,
                                              RegisterWindowGameTemplates, MakeWindowGameStrategy, nullptr};

}  // namespace airside::game::modules
