// The wall clock of a recorded or replayed session: pinned, it starts at the recording's start, runs with
// the frames' time, gives local time through the recording's offset and the same identifier bits for the
// same seed; unpinned it is the machine's clock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"

namespace airside {
namespace {

constexpr std::int64_t kStart = 1798070400;  // 2026-12-24 00:00:00 UTC

TEST(WallClockTest, APinnedClockRunsWithTheFramesAndTheRecordedOffset) {
  Engine engine;
  EXPECT_FALSE(WallClock::pinned());
  WallClock::Pin(kStart * 1000000 + 250000, -5 * 3600, 42);
  EXPECT_TRUE(WallClock::pinned());
  EXPECT_EQ(WallClock::UnixSeconds(), kStart);
  engine.StepFrames(90);  // 1.5 s of frames, however long they took
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(WallClock::Now().time_since_epoch()).count();
  EXPECT_NEAR(double(micros), double(kStart * 1000000 + 1750000), 2.0);
  std::tm local = WallClock::LocalTime(kStart);
  EXPECT_EQ(local.tm_hour, 19) << "five hours behind UTC: the evening before";
  EXPECT_EQ(local.tm_mday, 23);
}

TEST(WallClockTest, IdentifierBitsRepeatForTheSameSeedOnly) {
  auto draw = [](std::uint64_t seed) {
    Engine engine;
    WallClock::Pin(kStart * 1000000, 0, seed);
    return std::vector<std::uint32_t>{WallClock::Entropy(), WallClock::Entropy(), WallClock::Entropy()};
  };
  EXPECT_EQ(draw(9), draw(9));
  EXPECT_NE(draw(9), draw(10));
}

TEST(WallClockTest, UnpinnedItIsTheMachineClock) {
  Engine engine;
  engine.StepFrames(600);  // ten seconds of frames do not move the machine's clock
  auto machine = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(WallClock::Now() - machine), std::chrono::seconds(2));
}

}  // namespace
}  // namespace airside
