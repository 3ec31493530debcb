#include "tools/soundgen/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace airside::soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

// A small deterministic noise source (xorshift), so the files never change between runs.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 2147483648.0 - 1.0;  // -1..1
  }
};

using Buffer = std::vector<double>;

Buffer Silence(double seconds) { return Buffer(size_t(std::lround(seconds * kRate)), 0.0); }

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Attack then exponential decay; t and the result in seconds / 0..1.
double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A note added at `start` seconds; `wrap` adds what runs past the end at the start (for loops).
void AddNote(Buffer& out, double start, double seconds, double hz, double volume, double attack, double decay,
             const std::function<double(double phase)>& wave, bool wrap = false) {
  const size_t n = out.size();
  const auto first = long(std::lround(start * kRate));
  const auto count = long(std::lround(seconds * kRate));
  for (long i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double release = std::min(1.0, double(count - i) / (0.01 * kRate));  // no click at the cut
    double v = wave(hz * t) * Pluck(t, attack, decay) * volume * release;
    long at = first + i;
    if (at >= long(n)) {
      if (!wrap) break;
      at %= long(n);
    }
    out[size_t(at)] += v;
  }
}

double Sine(double phase) { return std::sin(2 * kPi * phase); }
double Triangle(double phase) {
  double f = phase - std::floor(phase);
  return 4 * std::abs(f - 0.5) - 1;
}
// A soft square: the first odd harmonics only, so it beeps without buzzing.
double SoftSquare(double phase) {
  return (Sine(phase) + Sine(3 * phase) / 3 + Sine(5 * phase) / 5) * 0.8;
}
double Bell(double phase) { return Sine(phase) + 0.4 * Sine(2.76 * phase) + 0.2 * Sine(5.4 * phase); }

// A pitch glide from `from` to `to` Hz over the buffer, with the given envelope.
Buffer Glide(double seconds, double from, double to, double volume, double attack, double decay,
             double (*wave)(double)) {
  Buffer out = Silence(seconds);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kRate, k = t / seconds;
    double hz = from * std::pow(to / from, k);
    phase += hz / kRate;
    double release = std::min(1.0, double(out.size() - i) / (0.008 * kRate));
    out[i] = wave(phase) * Pluck(t, attack, decay) * volume * release;
  }
  return out;
}

// One-pole low-pass over noise, cutoff moving with `cutoff(t)` (Hz).
void AddFilteredNoise(Buffer& out, uint32_t seed, double volume, const std::function<double(double)>& cutoff,
                      const std::function<double(double)>& envelope) {
  Noise noise(seed);
  double y = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kRate;
    double a = 1 - std::exp(-2 * kPi * cutoff(t) / kRate);
    y += a * (noise.Next() - y);
    out[i] += y * envelope(t) * volume;
  }
}

std::vector<int16_t> ToPcm(const Buffer& in, double peak) {
  double most = 1e-9;
  for (double v : in) most = std::max(most, std::abs(v));
  std::vector<int16_t> out(in.size());
  for (size_t i = 0; i < in.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(in[i] / most * peak, -1.0, 1.0) * 32767.0));
  return out;
}

Buffer Tap() {
  Buffer b = Glide(0.05, 1900, 1300, 1.0, 0.001, 0.012, Sine);
  AddFilteredNoise(b, 7, 0.25, [](double) { return 4000.0; }, [](double t) { return Pluck(t, 0.0005, 0.004); });
  return b;
}

Buffer Coin() {
  Buffer b = Silence(0.32);
  AddNote(b, 0.0, 0.08, Midi(83), 0.7, 0.002, 0.05, SoftSquare);   // B5
  AddNote(b, 0.07, 0.25, Midi(88), 0.8, 0.002, 0.09, SoftSquare);  // E6
  return b;
}

Buffer Key() {
  Buffer b = Silence(0.55);
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7: a little jingle
  for (int i = 0; i < 4; ++i) AddNote(b, 0.06 * i, 0.55 - 0.06 * i, Midi(notes[i]), 0.6, 0.002, 0.12, Bell);
  return b;
}

Buffer Win() {
  Buffer b = Silence(1.1);
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    double start = 0.11 * i;
    double hold = i == 3 ? 0.75 : 0.3;
    AddNote(b, start, hold, Midi(notes[i]), 0.6, 0.004, i == 3 ? 0.35 : 0.12, Triangle);
    AddNote(b, start, hold, Midi(notes[i] + 12), 0.15, 0.004, 0.08, Sine);
  }
  AddNote(b, 0.33, 0.75, Midi(79), 0.3, 0.01, 0.35, Triangle);  // G5 under the last note: a chord
  return b;
}

Buffer Lose() {
  Buffer b = Silence(1.2);
  const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4, down
  for (int i = 0; i < 4; ++i) {
    double start = 0.2 * i, hold = i == 3 ? 0.6 : 0.22;
    AddNote(b, start, hold, Midi(notes[i]), 0.6, 0.01, i == 3 ? 0.3 : 0.15, [](double p) {
      return Triangle(p) * 0.7 + Sine(2 * p) * 0.2;
    });
  }
  return b;
}

Buffer Pick() { return Glide(0.1, 520, 980, 1.0, 0.003, 0.05, Triangle); }

Buffer Drop() {
  Buffer b = Glide(0.18, 320, 90, 1.0, 0.002, 0.06, Sine);
  AddFilteredNoise(b, 11, 0.35, [](double) { return 900.0; }, [](double t) { return Pluck(t, 0.001, 0.03); });
  return b;
}

Buffer Pop() {
  Buffer b = Glide(0.08, 420, 1400, 1.0, 0.001, 0.025, Sine);
  AddFilteredNoise(b, 5, 0.2, [](double) { return 6000.0; }, [](double t) { return Pluck(t, 0.0005, 0.003); });
  return b;
}

Buffer Whoosh() {
  Buffer b = Silence(0.5);
  AddFilteredNoise(
      b, 3, 1.0, [](double t) { return 300.0 + 2500.0 * std::sin(kPi * t / 0.5); },
      [](double t) { return std::pow(std::sin(kPi * t / 0.5), 2); });
  return b;
}

Buffer Beep() {
  Buffer b = Silence(0.16);
  AddNote(b, 0, 0.16, 1046.5, 0.8, 0.003, 0.5, SoftSquare);
  return b;
}

// A steady engine hum that loops: whole cycles of every partial in one second, and a rumble made of whole
// cycles too, so the end meets the start.
Buffer Engine() {
  Buffer b = Silence(1.0);
  Noise noise(17);
  double phases[24];
  for (double& p : phases) p = (noise.Next() + 1) * 0.5;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = double(i) / kRate;
    double throb = 0.8 + 0.2 * Sine(6 * t);  // 6 beats a second
    double hum = 0;
    for (int h = 1; h <= 8; ++h) hum += Sine(55.0 * h * t) / h;
    double rumble = 0;
    for (int k = 0; k < 24; ++k) rumble += Sine(double(40 + 7 * k) * t + phases[k]) / 24;
    b[i] = (hum * 0.6 + rumble * 0.5) * throb;
  }
  return b;
}

// Eight seconds at 120 beats a minute: C, Am, F, G, one bar each, bass, soft chords and a light tune.
Buffer Music() {
  const double beat = 0.5, bar = 4 * beat;
  Buffer b = Silence(4 * bar);
  const int roots[] = {48, 45, 41, 43};  // C3 A2 F2 G2
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int c = 0; c < 4; ++c) {
    double at = c * bar;
    for (int k = 0; k < 4; ++k)
      AddNote(b, at + k * beat, beat * 0.9, Midi(roots[c] + (k % 2 ? 7 : 0)), 0.5, 0.005, 0.22, Triangle, true);
    for (int k = 0; k < 2; ++k)
      for (int note : chords[c])
        AddNote(b, at + beat * (1 + 2 * k), beat * 0.8, Midi(note), 0.12, 0.02, 0.25, Sine, true);
  }
  // A pentatonic tune in eighth notes, some of them rests (0).
  const int tune[] = {76, 0, 79, 81, 79, 0, 76, 74, 72, 0, 76, 0, 74, 72, 69, 0,
                      69, 0, 72, 74, 72, 0, 69, 67, 67, 0, 69, 72, 74, 0, 79, 0};
  for (int i = 0; i < 32; ++i)
    if (tune[i]) AddNote(b, i * beat / 2, beat * 0.9, Midi(tune[i]), 0.22, 0.004, 0.16, Bell, true);
  // A soft hat on the off-beats.
  for (int i = 0; i < 16; ++i) {
    Buffer hat = Silence(0.05);
    AddFilteredNoise(hat, uint32_t(100 + i), 0.05, [](double) { return 7000.0; },
                     [](double t) { return Pluck(t, 0.0005, 0.012); });
    auto at = size_t(std::lround((i * beat + beat / 2) * kRate));
    for (size_t j = 0; j < hat.size(); ++j) b[(at + j) % b.size()] += hat[j];
  }
  return b;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::vector<Sound> MakeSoundBank() {
  struct Recipe {
    const char* name;
    Buffer (*make)();
    double peak;
    bool loops;
  };
  const Recipe recipes[] = {{"tap", Tap, 0.55, false},       {"coin", Coin, 0.6, false},   {"key", Key, 0.6, false},
                            {"win", Win, 0.7, false},        {"lose", Lose, 0.65, false},  {"pick", Pick, 0.55, false},
                            {"drop", Drop, 0.65, false},     {"pop", Pop, 0.6, false},     {"whoosh", Whoosh, 0.5, false},
                            {"beep", Beep, 0.5, false},      {"engine", Engine, 0.45, true},
                            {"music", Music, 0.5, true}};
  std::vector<Sound> bank;
  for (const Recipe& r : recipes) bank.push_back({r.name, ToPcm(r.make(), r.peak), r.loops});
  return bank;
}

std::vector<uint8_t> WavBytes(const Sound& sound) {
  const auto dataBytes = uint32_t(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  for (int16_t s : sound.samples) PutU16(out, uint16_t(s));
  return out;
}

}  // namespace airside::soundgen
