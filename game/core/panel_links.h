#pragma once
// The places where the game flow hands over to the level panels (in-game HUD, level-end panel, second-
// chance offer, main menu). The flow sits below the panels, so it reaches them through LevelPanels, which
// the panel layer installs when its panel manager wakes. Without one (no panels in the scene) each call is
// skipped and the flow keeps going.
#include <functional>
#include <memory>

namespace airside::game {

class SingletonBase;

class LevelPanels {
 public:
  virtual ~LevelPanels() = default;
  virtual SingletonBase* PanelManager() = 0;
  virtual void InitPanelManager() = 0;
  virtual void CloseAllPanels() = 0;
  virtual void ShowInGamePanel(int level) = 0;
  virtual void ShowEndGameWin(int level) = 0;
  virtual void ShowEndGameOver() = 0;
  virtual bool StartSecondChance(std::function<void()> onRunOut) = 0;
  virtual void SetVibrationToggle(bool vibrationOn) = 0;
  virtual void ApplyTallScreenLayout() = 0;
  virtual void InitRoomDevelopment() = 0;
};

namespace panel_links {

// Replaces the panels the flow talks to (for the current engine).
void Install(std::unique_ptr<LevelPanels> panels);

// The panel manager, for the start-up wait; null without panels.
SingletonBase* PanelManager();
void InitPanelManager();
void CloseAllPanels();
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

}  // namespace panel_links
}  // namespace airside::game
