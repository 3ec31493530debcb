#pragma once
// AudioClip: decoded sound in the mixer's format (32-bit float, 44.1 kHz, mono or interleaved stereo).
// Clips are shared, immutable assets: hold them as std::shared_ptr<AudioClip>.
#include <memory>
#include <string>
#include <vector>

namespace airside {

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;

  // Loads and converts a WAV file; logs and returns null when it cannot be read.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // Wraps samples already at kFrequency (interleaved when channels is 2).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels = 1);

  std::string name;
  int channels() const { return channels_; }
  int frequency() const { return kFrequency; }
  long samples() const { return frames_; }  // per channel
  float length() const { return float(frames_) / float(kFrequency); }
  const std::vector<float>& data() const { return data_; }
  // Linear interpolation at a fractional frame; out-of-range frames are silent.
  float Sample(double frame, int channel) const;

 private:
  std::vector<float> data_;
  int channels_ = 1;
  long frames_ = 0;
};

}  // namespace airside
