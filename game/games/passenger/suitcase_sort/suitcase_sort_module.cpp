// Baggage packing as the rotation lists it.
#include "game/games/common/mini_game_module.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_strategy.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_templates.h"

namespace airside::game::modules {

// A const at namespace scope has internal linkage by default; extern lets other source files refer
// to this one. Both functions are passed as pointers, not called here.
extern const MiniGameModule suitcaseSort = {SuitcaseSortGame::kName, SuitcaseSortGame::kDisplayName,
                                            RegisterSuitcaseSortTemplates, MakeSuitcaseSortStrategy, nullptr};

}  // namespace airside::game::modules
