#pragma once
// AudioSource: plays clips on its object. Play restarts the clip (looping if asked); PlayOneShot layers a
// clip without touching the main one; isPlaying covers both. Disabling or destroying the source stops it.
#include <memory>

#include "engine/core/component.h"
#include "engine/media/audio_clip.h"

namespace airside {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0..3
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays `clip` when the source starts, and whenever it is re-enabled

  void Play();
  // Plays the main clip from a point (a video's sound track following its pictures).
  void PlayFrom(float seconds);
  void Stop();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  bool isPlaying() const;
  float time() const;  // seconds into the main clip

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool begun_ = false;
  bool warnedNoClip_ = false;
};

}  // namespace airside
