/*
 * Builds short sounds by adding enveloped oscillator notes into one mono sample buffer, which is
 * then handed to AudioClip::FromSamples. Tone makes a single steady note, while Preset picks a
 * fixed recipe of notes by name. Both go through AddNote, which lengthens the buffer as needed, so
 * notes may overlap.
 */
#include "engine/media/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace airside {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Oscillator(AudioSynth::Wave wave, float phase) {  // phase in cycles
  // Keeps the fraction of a cycle: phase 2.25 gives 0.25, where the triangle crosses zero on its
  // way from 1 down to -1.
  float p = phase - std::floor(phase);
  switch (wave) {
    case AudioSynth::Wave::Square: return p < 0.5f ? 0.6f : -0.6f;  // softened: squares are loud
    case AudioSynth::Wave::Triangle: return 4 * std::abs(p - 0.5f) - 1;
    case AudioSynth::Wave::Sine: break;
  }
  return std::sin(kTwoPi * p);
}

// A note whose pitch glides from hzStart to hzEnd, mixed into out at startSeconds.
void AddNote(std::vector<float>& out, float startSeconds, float seconds, float hzStart, float hzEnd, float volume,
             AudioSynth::Wave wave, float decay) {
  const float rate = float(AudioClip::kFrequency);
  auto first = size_t(startSeconds * rate);
  auto count = size_t(seconds * rate);
  // Only ever grows, so a note placed inside existing sound is added to it and does not cut it
  // short.
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  float phase = 0;
  const float attack = 0.004f;
  for (size_t i = 0; i < count; ++i) {
    float t = float(i) / rate;
    float hz = hzStart + (hzEnd - hzStart) * (t / seconds);
    // Phase is accumulated step by step, which keeps the wave continuous while the pitch glides.
    phase += hz / rate;
    // The level climbs over the first 4 ms, about 176 samples, while the exponential decay already
    // runs from the note's start.
    float env = std::min(1.0f, t / attack) * std::exp(-decay * t);
    float tail = std::min(1.0f, (seconds - t) / 0.005f);  // no click at the end
    out[first + i] += Oscillator(wave, phase) * volume * env * tail;
  }
}

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::Tone(std::string_view name, float hz, float seconds, float volume, Wave wave) {
  std::vector<float> samples;
  // Decay scales with length, so any tone has fallen to e^-4, about 2%, by its end. A length or
  // pitch of zero or less leaves the samples empty.
  if (seconds > 0 && hz > 0) AddNote(samples, 0, seconds, hz, hz, volume, wave, 4.0f / seconds);
  return AudioClip::FromSamples(std::string(name), std::move(samples), 1);
}

std::shared_ptr<AudioClip> AudioSynth::Preset(std::string_view name) {
  std::vector<float> s;
  if (name == "click") {
    AddNote(s, 0, 0.03f, 2200, 1800, 0.4f, Wave::Triangle, 120);
  } else if (name == "pop") {
    AddNote(s, 0, 0.09f, 700, 220, 0.5f, Wave::Sine, 35);
  } else if (name == "coin") {
    AddNote(s, 0, 0.08f, 988, 988, 0.35f, Wave::Square, 10);      // B5
    // Starts 10 ms before the first note ends, so the two overlap; the whole sound lasts 0.37 s.
    AddNote(s, 0.07f, 0.3f, 1319, 1319, 0.35f, Wave::Square, 9);  // E6
  } else if (name == "win") {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C major arpeggio
    // Notes start every 0.11 s but last 0.14 s, so each runs into the next; the last is held,
    // ending at 0.78 s.
    for (int i = 0; i < 4; ++i) AddNote(s, 0.11f * float(i), i == 3 ? 0.45f : 0.14f, notes[i], notes[i], 0.35f, Wave::Triangle, 6);
  } else if (name == "lose") {
    AddNote(s, 0, 0.2f, 392, 370, 0.35f, Wave::Triangle, 4);     // G4
    AddNote(s, 0.2f, 0.2f, 330, 311, 0.35f, Wave::Triangle, 4);  // E4
    AddNote(s, 0.4f, 0.45f, 262, 220, 0.35f, Wave::Triangle, 5); // C4, sagging
  } else {
    Log::Warning("AudioSynth: unknown sound '" + std::string(name) + "'");
    return nullptr;
  }
  return AudioClip::FromSamples(std::string(name), std::move(s), 1);
}

}  // namespace airside
