#pragma once

namespace airside::game {

// Registers the game's scenes by build index: 0 start-up, 1 game.
void RegisterGameScenes();

}  // namespace airside::game
