// The match-three board as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/puzzle_match/puzzle_match_manager.h"
#include "game/games/passenger/puzzle_match/puzzle_match_strategy.h"
#include "game/games/passenger/puzzle_match/puzzle_match_templates.h"

namespace airside::game::modules {

// Ties the game's names to its template registration and its bot factory. A namespace-level const
// has internal linkage by default, so `extern` is needed for other source files to refer to it.
extern const MiniGameModule puzzleMatch = {PuzzleMatchManager::kName, PuzzleMatchManager::kDisplayName,
                                           RegisterPuzzleMatchTemplates, MakePuzzleMatchStrategy, nullptr};

}  // namespace airside::game::modules
