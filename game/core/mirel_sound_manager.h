#pragma once
// Sound effects by clip name, played on a pool of sound players, and the background music's mute switch.
// Both switches live in the persistent preferences ("sound_enabled", "music_enabled"); sound effects play
// only while "sound_enabled" is 1. A first launch (neither key stored) turns both on; after that the stored
// choice rules. Any game code plays a named effect in one line: MirelSoundManager::Effect("pick").
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"

namespace Mirel::Runtime {

// Sound players kept as children of the manager's object; a player is free again once it stops.
class SoundPool : public airside::Component {
 public:
  airside::AudioSource* Take();
  const std::vector<airside::Ref<airside::AudioSource>>& players() const { return players_; }

 private:
  std::vector<airside::Ref<airside::AudioSource>> players_;
};

class MirelSoundManager : public airside::Component {
 public:
  static constexpr const char* kSoundEnabledKey = "sound_enabled";
  static constexpr const char* kMusicEnabledKey = "music_enabled";
  // The effects the game ships (assets/resources/Sounds/<name>.wav) and the music loop's clip name.
  static constexpr const char* kEffects[] = {"tap",  "coin", "key", "win",    "lose", "pick",
                                             "drop", "pop",  "beep", "whoosh", "engine"};
  static constexpr const char* kMusic = "music";

  // Plays the named effect on the live sound manager when sound effects are on; nothing otherwise.
  static void Effect(std::string_view soundName);
  static bool SoundEnabled();
  static bool MusicEnabled();

  std::vector<std::shared_ptr<airside::AudioClip>> sounds;
  static MirelSoundManager* instance();
  airside::Ref<SoundPool> soundPool;
  std::unordered_map<std::string, std::shared_ptr<airside::AudioClip>> nameToSound;
  airside::Ref<airside::AudioSource> bgMusic;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddSounds(const std::vector<std::shared_ptr<airside::AudioClip>>& clips);
  void RemoveSounds(const std::vector<std::shared_ptr<airside::AudioClip>>& clips);
  void PlaySound(const std::shared_ptr<airside::AudioClip>& clip, bool loop = false);
  void PlaySound(const std::string& soundName, bool loop = false);
  void StopSound(const std::string& soundName);
  void SetSoundEnabled(bool soundEnabled);
  void SetMusicEnabled(bool musicEnabled);
  void ToggleSound();
  void ToggleMusic();
};

}  // namespace Mirel::Runtime
