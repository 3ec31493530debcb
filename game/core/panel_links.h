#pragma once
// The places where the game flow hands over to the level panels (in-game HUD, level-end panel, second-
// chance offer, main menu). Each call goes through the panel manager; when the panel is not in the scene the
// switch still closes the open panels and the call is skipped, so the flow keeps going without it.
#include <functional>

namespace airside::game::panel_links {

// Switch to the in-game panel and show its start button for the level.
void ShowInGamePanel(int level);
// Switch to the level-end panel and show the win of the level.
void ShowEndGameWin(int level);
// Switch to the level-end panel and show the loss.
void ShowEndGameOver();
// Switch to the second-chance offer and start its countdown; false when there is no offer panel.
bool StartSecondChance(std::function<void()> onRunOut);
// The look of the main menu's vibration toggle.
void SetVibrationToggle(bool vibrationOn);
// Tall screens: room open button 0.85, room store 0.8, chest layout 0.85, end panel coin holders 0.85 each,
// the in-game store camera's field of view 25 degrees, item offer holder 0.75 (each only if present).
void ApplyTallScreenLayout();
// Builds the room's item panels and shows the bought items (the room-development scene object's Init).
void InitRoomDevelopment();

}  // namespace airside::game::panel_links
