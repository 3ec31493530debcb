#pragma once
// The settings panel, laid over the HUD by its settings button: the haptics switch and a close button.
#include "game/ui/custom_toggle_button.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class SettingsPanel : public Mirel::UI::UIPanel {
 public:
  Ref<Mirel::UI::CustomToggleButton> vibrationButton;

  void Open() override;
  // Bound to the close button.
  void CloseMe();
};

}  // namespace airside::game
