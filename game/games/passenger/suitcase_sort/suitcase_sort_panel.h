#pragma once
// The packing game's hints: tap the hatch, then drag a bag.
#include "engine/core/game_object.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class SuitcaseSortPanel : public Mirel::UI::UIPanel {
 public:
  Ref<GameObject> tutorial;
  Ref<GameObject> tutorialTwo;
};

}  // namespace airside::game
