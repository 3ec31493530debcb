#pragma once
// The settings panel, laid over the HUD by its settings button: the sound, music and haptics switches and a
// close button.
#include "game/ui/custom_toggle_button.h"
#include "game/ui/sound_toggle_button.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class SettingsPanel : public Mirel::UI::UIPanel {
 public:
  Ref<Mirel::UI::CustomToggleButton> vibrationButton;
  Ref<Mirel::UI::SoundToggleButton> soundButton;
  Ref<Mirel::UI::SoundToggleButton> musicButton;

  void Open() override;
  // Bound to the close button.
  void CloseMe();
};

}  // namespace airside::game
