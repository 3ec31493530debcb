#pragma once
// The flight's progress: this level's number, the next one's and the bar between them that fills over the
// level.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/display_ui.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class AirdodgeGamePanel : public Mirel::UI::UIPanel {
 public:
  Ref<Mirel::UI::DisplayUI> currentLevel;
  Ref<Mirel::UI::DisplayUI> nextLevel;
  Ref<ui::Image> fillBar;
  Ref<GameObject> lifeHolder;
  std::vector<Ref<ui::Image>> healthIcons;

  void SetLevelDisplays(int level);
};

}  // namespace airside::game
