#pragma once
// The landings to make, as a row of slots at the top of the screen that fill one by one, and the hint shown
// until the first touch.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class AirControlPanel : public Mirel::UI::UIPanel {
 public:
  std::vector<Ref<ui::Image>> landIndicators;
  std::vector<Ref<GameObject>> indicators;
  Ref<GameObject> tutorialText;

  // Shows the first `count` slots and hides the others.
  void SetProgressBar(int count);
  // Fills slot `index` (the landings made before this one).
  void UpdateProgressBar(int index);
};

}  // namespace airside::game
