/*
 * Turns a component's settings and life cycle into calls on the shared AudioMixer, which holds the
 * playing voices; the source itself keeps no playback state. Volume, pitch and mute are read by
 * the mixer as it renders, so changes are heard at once, whereas loop is fixed when a voice
 * starts.
 */
#include "engine/media/audio_source.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/audio_mixer.h"

namespace airside {

void AudioSource::Play() { PlayFrom(0); }

void AudioSource::PlayFrom(float seconds) {
  auto& mixer = AudioMixer::Current();
  // Done before the checks, so a refused play still ends the main clip.
  mixer.StopMain(this);
  if (!clip) {
    if (!warnedNoClip_) Log::Warning("AudioSource on '" + name() + "': Play without a clip");
    warnedNoClip_ = true;
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + name() + "': cannot play while disabled or inactive");
    return;
  }
  // Seconds become clip frames: 1.5 s at 44100 Hz starts at frame 66150.
  mixer.Start(this, clip, 1, loop, false, std::max(0.0, double(seconds)) * clip->frequency());
}

void AudioSource::Stop() {
  if (auto* mixer = Engine::Current().FindSystem<AudioMixer>()) mixer->StopAll(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) return;
  AudioMixer::Current().Start(this, std::move(oneShot), volumeScale, false, true);
}

bool AudioSource::isPlaying() const {
  auto* mixer = Engine::Current().FindSystem<AudioMixer>();
  return mixer && mixer->IsPlaying(this);
}

float AudioSource::time() const {
  auto* mixer = Engine::Current().FindSystem<AudioMixer>();
  return mixer ? mixer->TimeOf(this) : 0;
}

// Fields are set after AddComponent, so "on awake" waits for Start to see the clip.
void AudioSource::Start() {
  begun_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
  // OnEnable stays quiet until Start has run; after that, re-enabling plays from the beginning.
  if (begun_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace airside
