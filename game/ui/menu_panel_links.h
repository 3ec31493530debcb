#pragma once
// Connects the level flow to the panels of the panel manager (done when the panel manager wakes).
namespace airside::game {

void InstallMenuPanelLinks();

}  // namespace airside::game
