#pragma once
// The hint laid over the cockpit at the start of a level; the first touch of play takes it away.
#include "engine/core/game_object.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class WindowGamePanel : public Mirel::UI::UIPanel {
 public:
  Ref<GameObject> tutorial_holder;
};

}  // namespace airside::game
