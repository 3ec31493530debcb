#pragma once
// AudioMixer: the voices of every AudioSource, advanced once per frame in real (unscaled) time and, when a
// device is open, mixed and queued to it from the main thread. The device opens on first use; without one
// (always when headless) the game runs silent with the same timing, so game logic never depends on sound.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace airside {

class AudioClip;
class AudioSource;

class AudioMixer : public EngineSystem {
 public:
  static constexpr int kChannels = 2;  // the device is opened stereo
  static AudioMixer& Current();
  ~AudioMixer() override;

  float masterVolume = 1;

  void OnEndFrame() override;

  // Voices belong to a source; a voice whose source is gone ends.
  // startFrame: where in the clip the voice begins (frames of the clip's rate).
  void Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop, bool oneShot,
             double startFrame = 0);
  void StopAll(const AudioSource* owner);
  void StopMain(const AudioSource* owner);  // leaves one-shots ringing
  bool IsPlaying(const AudioSource* owner) const;
  // Position in seconds of the owner's main (non one-shot) voice, or 0.
  float TimeOf(const AudioSource* owner) const;
  int voiceCount() const { return int(voices_.size()); }
  bool deviceOpen() const { return device_ != 0; }

  // Mixes the next frames of every voice into out (interleaved stereo) and advances them; out may be null
  // to advance without mixing. Public so the mix can be checked without a sound card.
  void Render(float* out, int frames);

 private:
  struct Voice {
    Ref<AudioSource> owner;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // frames
    float volumeScale = 1;
    bool loop = false;
    bool oneShot = false;
  };
  void OpenDevice();
  void Queue(int frames);

  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  double pendingFrames_ = 0;
  uint32_t device_ = 0;
  bool triedDevice_ = false;
  bool sdlInitialised_ = false;
};

}  // namespace airside
