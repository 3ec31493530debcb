/*
 * Turns elapsed real time into sound: OnEndFrame works out how many output frames have passed, and
 * Render moves the voices on by that many. With a device, Queue mixes those frames and pushes them
 * to SDL's queue; without one, Render runs with a null buffer, so positions follow the same
 * arithmetic either way. Start and the Stop methods edit the voice list directly, while finished
 * and ownerless voices are dropped at the end of Render.
 */
#include "engine/media/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"

namespace airside {

namespace {
constexpr int kRate = AudioClip::kFrequency;
constexpr int kMaxQueuedFrames = kRate / 5;  // 200 ms: beyond this the device lags, so drop a frame's worth
constexpr int kMinQueuedFrames = kRate / 25; // 40 ms: below this pad with silence so it never starves
}  // namespace

AudioMixer& AudioMixer::Current() { return Engine::Current().System<AudioMixer>(); }

AudioMixer::~AudioMixer() {
  // The device and the subsystem are tracked apart, because the subsystem can be up while opening
  // the device failed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (sdlInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::OpenDevice() {
  // Set before any early return, so a headless run or a failed open is not tried and logged again
  // on each Start.
  triedDevice_ = true;
  if (Engine::Current().headless) {
    Log::Info("Audio: headless mode, sound is off (playback is still timed)");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  sdlInitialised_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  // Allowing no changes makes SDL convert from the wanted format, so Render can rely on stereo
  // floats at kRate without looking at what the hardware chose.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  // SDL opens devices paused; the queue would not drain until this call.
  SDL_PauseAudioDevice(device_, 0);
}

void AudioMixer::Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop, bool oneShot,
                       double startFrame) {
  if (!triedDevice_) OpenDevice();
  // A start at or past the end adds no voice, even for a looping clip: it is not wrapped here.
  if (!clip || clip->samples() == 0 || startFrame >= double(clip->samples())) return;
  voices_.push_back({Ref<AudioSource>(owner), std::move(clip), std::max(0.0, startFrame), volumeScale, loop, oneShot});
}

void AudioMixer::StopAll(const AudioSource* owner) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.owner.Get() == owner; }),
                voices_.end());
}

void AudioMixer::StopMain(const AudioSource* owner) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return !v.oneShot && v.owner.Get() == owner; }),
                voices_.end());
}

bool AudioMixer::IsPlaying(const AudioSource* owner) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner.Get() == owner; });
}

// Gives the position within the clip, wrapped for loops and moved by pitch: frame 22050 is 0.5 s.
// It counts what has been mixed, which runs ahead of what is heard by the queued amount.
float AudioMixer::TimeOf(const AudioSource* owner) const {
  for (const Voice& v : voices_)
    if (!v.oneShot && v.owner.Get() == owner) return float(v.position / kRate);
  return 0;
}

void AudioMixer::Render(float* out, int frames) {
  if (out) std::fill(out, out + size_t(frames) * kChannels, 0.0f);
  for (Voice& v : voices_) {
    AudioSource* src = v.owner.Get();
    if (!src) continue;
    // At pitch 2, 735 output frames use up 1470 clip frames; at 0 the voice holds its place and
    // does not end by itself.
    const double step = std::clamp(double(src->pitch), 0.0, 3.0);
    const double length = double(v.clip->samples());
    if (out) {
      const float gain = src->mute ? 0.0f : std::clamp(src->volume, 0.0f, 1.0f) * v.volumeScale * masterVolume;
      const int clipChannels = v.clip->channels();
      // Zero gain skips only the mixing. The position still advances below, so a muted voice stays
      // in time.
      for (int i = 0; i < frames && gain > 0; ++i) {
        double p = v.position + step * i;
        if (p >= length) {
          if (!v.loop) break;
          // With a length of 1000, frame 1003.5 becomes 3.5.
          p = std::fmod(p, length);
        }
        out[i * kChannels] += v.clip->Sample(p, 0) * gain;
        // A mono clip feeds its one channel to both sides.
        out[i * kChannels + 1] += v.clip->Sample(p, clipChannels > 1 ? 1 : 0) * gain;
      }
    }
    v.position += step * frames;
    if (v.position >= length && v.loop) v.position = std::fmod(v.position, length);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.owner || (!v.loop && v.position >= double(v.clip->samples())); }),
                voices_.end());
}

void AudioMixer::Queue(int frames) {
  auto queued = int(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * kChannels));
  if (queued > kMaxQueuedFrames) {
    // The voices still advance, so game timing holds while the device works off its backlog.
    Render(nullptr, frames);
    return;
  }
  int silence = queued < kMinQueuedFrames ? kMinQueuedFrames - queued : 0;
  // Silence goes in front of the new sound: with 500 frames queued, 1264 are added to reach 1764.
  scratch_.assign(size_t(silence + frames) * kChannels, 0.0f);
  Render(scratch_.data() + size_t(silence) * kChannels, frames);
  // Voices are summed without a limit, so several loud ones can pass full scale.
  for (float& s : scratch_) s = std::clamp(s, -1.0f, 1.0f);
  SDL_QueueAudio(device_, scratch_.data(), Uint32(scratch_.size() * sizeof(float)));
}

void AudioMixer::OnEndFrame() {
  // Whole output frames per engine frame; the fraction carries over so the clock never drifts.
  pendingFrames_ += double(Time::unscaledDeltaTime()) * kRate;
  // A frame of 1/144 s is 306.25 output frames: 306 are rendered and 0.25 waits for the next call.
  auto frames = int(pendingFrames_);
  pendingFrames_ -= frames;
  if (frames <= 0) return;
  // With no voices nothing is queued and the device may run dry; Queue's padding rebuilds the
  // reserve when a voice starts.
  if (voices_.empty()) return;
  if (device_) Queue(frames);
  else Render(nullptr, frames);
}

}  // namespace airside
