#pragma once
// What a mini-game folder exports to the rest of the game: one description that the rotation lists. The
// rotation, the bot, the HUD title and the command line all read it, so a new mini-game joins by adding its
// folder and one line to the rotation's module list (game/content/rotation_modules.inc).
#include <memory>

#include "game/games/common/bot_strategy.h"

namespace airside::game {

struct MiniGameModule {
  // The sub-game template and object name ("SomeGame"); the rotation and remote sequences use it.
  const char* name;
  // What the player reads in the HUD ("Ticket Control").
  const char* displayName;
  // Registers the sub-game template, its level templates and props with the current engine.
  void (*registerTemplates)();
  // How the autoplayer wins this game through touches.
  std::unique_ptr<BotStrategy> (*makeBotStrategy)();
  // The attribution event of a continuable loss ("died_at_ticket"), or null when the game has none.
  const char* lossEvent;
};

}  // namespace airside::game
