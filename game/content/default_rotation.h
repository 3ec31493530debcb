#pragma once
// The default rotation of sub-games, in play order. Each entry names a sub-game template and the function that
// registers it (with its level templates); a new mini-game joins the game by adding its row in
// default_rotation.cpp.
#include <vector>

#include "game/data/sub_games_list.h"

namespace airside::game {

struct SubGameEntry {
  const char* templateName;
  void (*registerTemplates)();
};

const std::vector<SubGameEntry>& DefaultRotation();
// The rotation as the remote manager and the game manager take it.
Mirel::Data::SubGamesList DefaultSubGamesList();
// Registers the readers of the content records and every template of the rotation with the current engine.
void RegisterGameContent();

}  // namespace airside::game
