#pragma once
// Opens panels of kinds that build on the level panels (chests, item offer, jackpot, room store) by their
// type's name: the level panels cannot name those types, and until such a panel is in the manager's list the
// lookup simply finds nothing.
#include <string_view>

#include "game/ui/menu_manager.h"

namespace airside::game {

// The first panel of the list whose class is called typeName (without namespaces), or null.
Mirel::UI::UIPanel* GetPanelByTypeName(std::string_view typeName);
// GetPanelByTypeName, then its Open(); null when absent.
Mirel::UI::UIPanel* OpenPanelByTypeName(std::string_view typeName);
// The class name of a panel without its namespaces ("EndGamePanel").
std::string_view PanelTypeName(const Mirel::UI::UIPanel& panel);

}  // namespace airside::game
