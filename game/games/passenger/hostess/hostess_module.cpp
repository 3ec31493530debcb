// Cabin service as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/hostess/hostess_game.h"
#include "game/games/passenger/hostess/hostess_strategy.h"
#include "game/games/passenger/hostess/hostess_templates.h"

namespace airside::game::modules {

// A const at namespace scope is local to its file by default; extern gives this entry external
// linkage, so other files can refer to it.
extern const MiniGameModule hostess = {HostessGame::kName, HostessGame::kDisplayName, RegisterHostessTemplates,
                                       MakeHostessStrategy, nullptr};

}  // namespace airside::game::modules
