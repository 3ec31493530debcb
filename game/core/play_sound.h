#pragma once
// A sound hook that content can place on objects: plays and stops named effects through the sound manager
// (nothing when sound effects are off or no manager exists).
#include <string>

#include "engine/core/component.h"
#include "game/core/mirel_sound_manager.h"

namespace Mirel::Runtime {

class PlaySound : public airside::Component {
 public:
  void Play(const std::string& soundName) { MirelSoundManager::Effect(soundName); }
  void Stop(const std::string& soundName) {
    if (MirelSoundManager* manager = MirelSoundManager::instance()) manager->StopSound(soundName);
  }
};

}  // namespace Mirel::Runtime
