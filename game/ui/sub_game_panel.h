#pragma once
// A sub-game's own panel with its name and level label; part of the sub-game's template, opened when a level
// loads and closed when it ends.
#include <string>

#include "game/core/sub_game.h"
#include "game/ui/display_ui.h"
#include "game/ui/ui_panel.h"

namespace Mirel::UI {

class SubGamePanel : public UIPanel, public airside::game::SubGamePanelView {
 public:
  airside::Ref<DisplayUI> subGameInfoDisplay;
  airside::Ref<DisplayUI> levelDisplay;

  // Shows the name and "Level {level}", then opens the panel.
  void Set(const std::string& _subGameName, int _level) override {
    if (subGameInfoDisplay) subGameInfoDisplay->Set(_subGameName);
    if (levelDisplay) levelDisplay->Set("Level " + std::to_string(_level));
    Open();
  }
  void Close() override { UIPanel::Close(); }
  void HideTitle() override {
    if (auto* info = subGameInfoDisplay.Get(); info && info->gameObject()->activeSelf())
      info->gameObject()->SetActive(false);
  }
};

}  // namespace Mirel::UI
