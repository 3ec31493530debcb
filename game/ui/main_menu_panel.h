#pragma once
// The menu panel; its haptics toggle shows the stored setting from start-up on.
#include "game/ui/custom_toggle_button.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class MainMenuPanel : public Mirel::UI::UIPanel {
 public:
  Ref<Mirel::UI::CustomToggleButton> vibrationButton;
};

}  // namespace airside::game
