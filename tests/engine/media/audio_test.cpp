// Audio sources keep the same timing with or without a sound card, and the mix is what was asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/media/audio_synth.h"

using namespace airside;

namespace {

// Plays short generated clips and checks when they end, how they layer and how loud the mix is.
// Most tests run without a device and let engine steps move the playback on, while one pulls
// samples straight from the mixer. The number of voices in the mixer shows what is still sounding
// after objects are stopped, disabled or destroyed. A small writer supplies WAV files for the
// loader, and the last test repeats the timing with a device open.
class AudioTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    // Turned off so that each test decides when the sound starts.
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  Engine engine;
  LogCapture log;
  std::shared_ptr<AudioClip> halfSecond = AudioSynth::Tone("beep", 440, 0.5f);
};

TEST_F(AudioTest, PlayRunsForTheClipLengthAndLoopKeepsGoing) {
  AudioSource* once = MakeSource(halfSecond);
  AudioSource* looped = MakeSource(halfSecond, true);
  once->Play();
  looped->Play();
  EXPECT_TRUE(once->isPlaying());
  engine.StepSeconds(0.45f);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 0.45f, 0.02f);
  // 0.55 seconds in total, just past the end of the clip.
  engine.StepSeconds(0.1f);
  EXPECT_FALSE(once->isPlaying());
  engine.StepSeconds(1.2f);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_LT(looped->time(), 0.5f);
  // By now 0.45 + 0.1 + 1.2 = 1.75 seconds have passed. Three full rounds take 1.5, so the loop
  // stands at 0.25.
  EXPECT_NEAR(looped->time(), 1.75f - 1.5f, 0.03f);
  // Two sources played, yet the message is logged a single time.
  EXPECT_EQ(log.Count("Audio: headless mode"), 1);
}

TEST_F(AudioTest, StopDisableAndDestroyEndPlayback) {
  AudioSource* a = MakeSource(halfSecond, true);
  // All three loop, so none can fall silent just by reaching its end.
  AudioSource* b = MakeSource(halfSecond, true);
  AudioSource* c = MakeSource(halfSecond, true);
  for (AudioSource* s : {a, b, c}) s->Play();
  a->Stop();
  b->gameObject()->SetActive(false);
  GameObject::Destroy(c->gameObject());
  engine.Step(1 / 60.f);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  // Covers the destroyed source too, whose pointer must not be used after the step.
  EXPECT_EQ(AudioMixer::Current().voiceCount(), 0);
}

TEST_F(AudioTest, OneShotsLayerAndCountAsPlaying) {
  AudioSource* s = MakeSource(AudioSynth::Tone("long", 300, 2.0f));
  s->PlayOneShot(AudioSynth::Preset("click"));
  // True although the main clip has not started: a one-shot alone counts as playing.
  EXPECT_TRUE(s->isPlaying());
  s->Play();  // the main clip does not cut the one-shot
  EXPECT_EQ(AudioMixer::Current().voiceCount(), 2);
  engine.StepSeconds(0.2f);
  // The click is over within 0.2 seconds while the two-second clip goes on.
  EXPECT_EQ(AudioMixer::Current().voiceCount(), 1);
  // The time is that of the main clip, not of the one-shot.
  EXPECT_NEAR(s->time(), 0.2f, 0.02f);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObjectAndAudioIgnoresTheTimeScale) {
  // Not made with MakeSource, which would turn off the automatic start tested here.
  auto* s = GameObject::Create("music")->AddComponent<AudioSource>();
  s->clip = halfSecond;
  engine.Step(1 / 60.f);
  EXPECT_TRUE(s->isPlaying());
  Time::SetTimeScale(0);  // a full-screen ad pauses the game, not the sound
  engine.StepSeconds(0.6f);
  // 0.6 seconds outlast the half-second clip, so it ends only if playback ignored the time scale
  // of 0.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayWithoutAClipWarnsOnce) {
  AudioSource* s = MakeSource(nullptr);
  s->Play();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.Count("Play without a clip"), 1);
}

TEST_F(AudioTest, RenderMixesVolumeAndStopsAtTheEnd) {
  AudioSource* s = MakeSource(AudioSynth::Tone("t", 1000, 0.1f, 0.5f));
  s->Play();
  // One twentieth of a second of frames, times the channels, because the samples of all channels
  // lie side by side in one buffer.
  std::vector<float> out(size_t(AudioClip::kFrequency / 20) * AudioMixer::kChannels);  // 50 ms
  auto peak = [&] {
    float p = 0;
    for (float v : out) p = std::max(p, std::abs(v));
    return p;
  };
  // Render counts in frames, not in single floats, so the channels are divided out again.
  int frames = int(out.size() / AudioMixer::kChannels);
  AudioMixer::Current().Render(out.data(), frames);
  float loud = peak();
  EXPECT_GT(loud, 0.1f);
  // The tone was made with a strength of 0.5, so the mix may not be louder.
  EXPECT_LE(loud, 0.5f + 1e-4f);
  s->volume = 0.5f;
  // Starts the clip again from the beginning, so the same 50 ms are measured as before. The old
  // playback has to end, or it would add to the new peak.
  s->Play();
  AudioMixer::Current().Render(out.data(), frames);
  EXPECT_NEAR(peak(), loud * 0.5f, loud * 0.05f);
  AudioMixer::Current().Render(out.data(), frames);
  AudioMixer::Current().Render(out.data(), frames);  // past 0.1 s: silence
  // The two calls above cover 50 to 100 ms and 100 to 150 ms, so the buffer read here lies wholly
  // past the end and must be overwritten with exact zeros.
  EXPECT_EQ(peak(), 0);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PresetsAreShortAndInRange) {
  for (const char* name : {"click", "pop", "coin", "win", "lose"}) {
    auto clip = AudioSynth::Preset(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.01f) << name;
    EXPECT_LT(clip->length(), 1.5f) << name;
    float peak = 0;
    for (float v : clip->data()) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << name;
    // Samples beyond 1 would be clipped on output.
    EXPECT_LE(peak, 1.0f) << name;
  }
  EXPECT_EQ(AudioSynth::Preset("kazoo"), nullptr);
  EXPECT_TRUE(log.Contains("unknown sound 'kazoo'"));
}

// Writes a minimal mono WAV file with 16-bit samples. Numbers go out as they lie in memory, which
// matches the format on little-endian machines only.
void WriteWav(const std::filesystem::path& path, int rate, const std::vector<int16_t>& samples) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = uint32_t(samples.size() * 2);
  // The size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
  // header make 36, plus the samples.
  f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
  // After the chunk's size of 16 come PCM, one channel, the rate, the bytes per second at two per
  // sample, the bytes per frame and the bits per sample.
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate) * 2); u16(2); u16(16);
  f.write("data", 4); u32(bytes);
  f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST_F(AudioTest, LoadsWavFilesAndRejectsBadOnes) {
  // The process id keeps test runs that go on side by side out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("airside_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<int16_t> samples(22050 / 4, 16000);  // 0.25 s at 22.05 kHz
  WriteWav(dir / "thud.wav", 22050, samples);
  auto clip = AudioClip::LoadWav((dir / "thud.wav").string());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "thud");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
  // All samples have the same value, so the middle can be read at whatever rate the clip is kept.
  // 16000 / 32768 is about 0.488.
  EXPECT_NEAR(clip->Sample(double(clip->samples()) / 2, 0), 16000.f / 32768.f, 0.01f);

  // Starts with the right four letters but has no valid chunks. The unnamed stream closes at the
  // end of the statement, so the text is on disk before the next line loads it.
  std::ofstream(dir / "broken.wav") << "RIFF not really";
  EXPECT_EQ(AudioClip::LoadWav((dir / "broken.wav").string()), nullptr);
  EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
  // One line for the broken file and one for the missing one.
  EXPECT_EQ(log.Count("AudioClip: cannot load"), 2);
  std::filesystem::remove_all(dir);
}

TEST(AudioDeviceTest, ADeviceKeepsTheSameTiming) {
  // SDL's dummy driver opens without a sound card. It has to be chosen before the device is
  // opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  engine.headless = false;
  auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
  s->clip = AudioSynth::Tone("beep", 440, 0.5f);
  s->Play();
  // The steps below use the same 0.45 and 0.1 seconds as the headless test, now with a device
  // open.
  EXPECT_TRUE(AudioMixer::Current().deviceOpen());
  engine.StepSeconds(0.45f);
  EXPECT_TRUE(s->isPlaying());
  engine.StepSeconds(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
