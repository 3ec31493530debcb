#pragma once
// The sound-effects and music switches of the settings panel. Their look shows the stored switch; a press
// flips it through the sound manager (so the music mutes or plays at once) and saves it.
#include "game/ui/custom_toggle_button.h"

namespace Mirel::UI {

class SoundToggleButton : public CustomToggleButton {
 public:
  enum class Switch { Sound, Music };
  Switch which = Switch::Sound;

  static bool IsOn(Switch s);
  void OnButtonPressed() override;
  // The look from the stored switch.
  void Refresh();
};

}  // namespace Mirel::UI
