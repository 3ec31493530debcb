// The committed sounds are what the generator makes, and each is a sound worth hearing: not silent, not
// clipped, short for effects, and the loops meet their own start without a click.
#include "tools/soundgen/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace airside::soundgen {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundBank, CommittedFilesAreWhatTheGeneratorMakes) {
  const std::string dir = std::string(AIRSIDE_SOURCE_DIR) + "/assets/resources/Sounds/";
  for (const Sound& s : MakeSoundBank()) {
    SCOPED_TRACE(s.name);
    std::vector<uint8_t> file = ReadFile(dir + s.name + ".wav");
    ASSERT_FALSE(file.empty()) << "missing: run airside_soundgen and commit assets/resources/Sounds";
    EXPECT_TRUE(file == WavBytes(s)) << "stale: run airside_soundgen and commit assets/resources/Sounds";
  }
}

TEST(SoundBank, EverySoundIsAudibleUnclippedAndOfItsKind) {
  std::set<std::string> names;
  for (const Sound& s : MakeSoundBank()) {
    SCOPED_TRACE(s.name);
    names.insert(s.name);
    ASSERT_FALSE(s.samples.empty());
    int peak = 0;
    double energy = 0;
    for (int16_t v : s.samples) {
      peak = std::max(peak, std::abs(int(v)));
      energy += double(v) * v;
    }
    EXPECT_GT(peak, 8000) << "too quiet";
    EXPECT_LT(peak, 32000) << "clipped";
    EXPECT_GT(std::sqrt(energy / double(s.samples.size())), 500.0);
    double seconds = double(s.samples.size()) / kSampleRate;
    if (s.loops) {
      EXPECT_GE(seconds, 1.0);
      // The jump from the last sample to the first is no bigger than an ordinary step inside the clip.
      int biggest = 0;
      for (size_t i = 1; i < s.samples.size(); ++i)
        biggest = std::max(biggest, std::abs(int(s.samples[i]) - s.samples[i - 1]));
      EXPECT_LE(std::abs(int(s.samples.front()) - s.samples.back()), biggest);
    } else {
      EXPECT_LE(seconds, 1.5) << "effects stay short";
      // Effects fade out: no click at their end.
      EXPECT_LT(std::abs(int(s.samples.back())), 600);
    }
  }
  for (const char* want : {"tap", "coin", "key", "win", "lose", "pick", "drop", "pop", "whoosh", "beep", "engine",
                           "music"})
    EXPECT_TRUE(names.count(want)) << want;
}

TEST(SoundBank, WavHeaderDescribesMono16BitPcm) {
  Sound s{"t", {1, -1, 300}, false};
  std::vector<uint8_t> w = WavBytes(s);
  ASSERT_EQ(w.size(), 44u + 6u);
  EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(w[20], 1);  // PCM
  EXPECT_EQ(w[22], 1);  // mono
  EXPECT_EQ(w[24] | w[25] << 8, kSampleRate);
  EXPECT_EQ(w[34], 16);
  EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
  EXPECT_EQ(w[40], 6);
  EXPECT_EQ(w[44 + 4] | w[44 + 5] << 8, 300);
}

}  // namespace
}  // namespace airside::soundgen
