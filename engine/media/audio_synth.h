#pragma once
// Small sounds made in code, so the game has its clicks and chimes without asset files.
#include <memory>
#include <string_view>

#include "engine/media/audio_clip.h"

namespace airside {

struct AudioSynth {
  enum class Wave { Sine, Square, Triangle };
  // One note with a quick attack and an exponential decay.
  static std::shared_ptr<AudioClip> Tone(std::string_view name, float hz, float seconds, float volume = 0.5f,
                                         Wave wave = Wave::Sine);
  // "click", "pop", "coin", "win", "lose"; an unknown name is logged and gives null.
  static std::shared_ptr<AudioClip> Preset(std::string_view name);
};

}  // namespace airside
