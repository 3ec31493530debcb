#pragma once
// The game's sounds, synthesised from code: a few interface and reward effects, generic actions for the
// mini-games and a background music loop. Deterministic (no clock, no random device), so the WAV files in
// assets/resources/Sounds can be checked against this code byte for byte.
#include <cstdint>
#include <string>
#include <vector>

namespace airside::soundgen {

constexpr int kSampleRate = 22050;  // mono, 16-bit; the engine converts to its mixing rate on load

struct Sound {
  std::string name;  // file stem: "tap" -> Sounds/tap.wav
  std::vector<int16_t> samples;
  bool loops = false;  // made to repeat without a click ("engine", "music")
};

// Every sound, in a fixed order.
std::vector<Sound> MakeSoundBank();
// A canonical 44-byte-header PCM WAV file of the sound.
std::vector<uint8_t> WavBytes(const Sound& sound);

}  // namespace airside::soundgen
