#pragma once
// The wall clock and the machine's randomness, the two things outside the seed and the input that a run
// reads. A normal run reads the system clock, the machine's time zone and its random device. A recorded or
// replayed session pins all three, so the replay sees what the recording saw: the clock starts at the
// recording's start and runs with the session's real time (the sum of its frame times), local time is that
// clock plus the recording's UTC offset, and fresh identifiers are drawn from a stream seeded by the
// recording. Code that would read std::chrono::system_clock, localtime or std::random_device reads this.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>

#include "engine/core/engine_system.h"

namespace airside {

class WallClock : public EngineSystem {
 public:
  // Pins the clock of the current engine: unixMicros is the session's start, utcOffsetSeconds the local
  // zone's offset then, entropySeed the start of the identifier stream.
  static void Pin(std::int64_t unixMicros, int utcOffsetSeconds, std::uint64_t entropySeed);
  static bool pinned();

  static std::chrono::system_clock::time_point Now();
  static std::int64_t UnixSeconds();
  // The local time of a moment; pinned, the recording's offset stands for the time zone.
  static std::tm LocalTime(std::int64_t unixSeconds);
  // The offset of the machine's time zone from UTC at a moment, in seconds.
  static int MachineUtcOffset(std::int64_t unixSeconds);
  // 32 fresh random bits for identifiers (never for play, which draws from the seeded source).
  static std::uint32_t Entropy();

 private:
  bool pinned_ = false;
  std::int64_t startMicros_ = 0;
  int utcOffset_ = 0;
  std::mt19937 entropy_;
};

}  // namespace airside
