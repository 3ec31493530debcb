#include "game/ui/sound_toggle_button.h"

#include "engine/platform/preferences.h"
#include "game/core/mirel_sound_manager.h"

namespace Mirel::UI {

using Mirel::Runtime::MirelSoundManager;

bool SoundToggleButton::IsOn(Switch s) {
  return s == Switch::Sound ? MirelSoundManager::SoundEnabled() : MirelSoundManager::MusicEnabled();
}

void SoundToggleButton::OnButtonPressed() {
  bool on = !IsOn(which);
  if (MirelSoundManager* manager = MirelSoundManager::instance()) {
    which == Switch::Sound ? manager->SetSoundEnabled(on) : manager->SetMusicEnabled(on);
  } else {
    airside::PlayerPrefs::SetInt(
        which == Switch::Sound ? MirelSoundManager::kSoundEnabledKey : MirelSoundManager::kMusicEnabledKey, on ? 1 : 0);
  }
  airside::PlayerPrefs::Save();
  Refresh();
  // The pop and the tap after the switch, so turning sound on is heard and turning it off is not; the base
  // toggle's haptics switch is not this button's.
  CustomButtonBase::OnButtonPressed();
}

void SoundToggleButton::Refresh() {
  bool sound = which == Switch::Sound;
  Set(IsOn(which), sound ? "sound_on" : "music_on", sound ? "sound_off" : "music_off");
}

}  // namespace Mirel::UI
