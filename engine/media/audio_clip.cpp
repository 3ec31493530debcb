/*
 * Stores sound as interleaved float samples in one or two channels and reads it at fractional
 * frame positions. LoadWav lets SDL decode the file and convert it to native floats at kFrequency,
 * then passes the result to FromSamples, which fixes the frame count that Sample uses for its
 * bounds. A failed load logs a warning and returns null.
 */
#include "engine/media/audio_clip.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace airside {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels_ = channels == 2 ? 2 : 1;
  clip->frames_ = long(samples.size()) / clip->channels_;
  // Drops an incomplete last frame: 7 stereo samples make 3 frames, and 6 samples are kept.
  samples.resize(size_t(clip->frames_ * clip->channels_));
  clip->data_ = std::move(samples);
  return clip;
}

static std::string StemOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes, so "sounds/hit.big.wav" gives "hit.big".
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
    Log::Warning("AudioClip: cannot load '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  int outChannels = wavFormat.channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, Uint8(outChannels), kFrequency) < 0) {
    Log::Warning("AudioClip: cannot convert '" + path + "': " + SDL_GetError());
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for len * len_mult bytes, not just the
  // input.
  std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
  if (length > 0) std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning("AudioClip: cannot convert '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
  std::vector<float> samples(bytes / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return FromSamples(StemOf(path), std::move(samples), outChannels);
}

float AudioClip::Sample(double frame, int channel) const {
  if (frame < 0 || frames_ == 0) return 0;
  auto i = long(frame);
  if (i >= frames_) return 0;
  // A mono clip answers a request for channel 1 with its only channel.
  int c = channel < channels_ ? channel : channels_ - 1;
  float a = data_[size_t(i * channels_ + c)];
  // Beyond the last frame the neighbour is silence, so the end ramps to 0. Between values 0.2 and
  // 0.6, a fraction of 0.25 gives 0.3.
  float b = i + 1 < frames_ ? data_[size_t((i + 1) * channels_ + c)] : 0.0f;
  float f = float(frame - double(i));
  return a + (b - a) * f;
}

}  // namespace airside
