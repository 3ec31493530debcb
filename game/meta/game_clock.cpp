/*
 * Reads the system clock, shifts it by the configured hours and derives the local time of day from
 * the shifted stamp, so both values agree.
 */
#include "game/meta/game_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/settings.h"
#include "engine/core/wall_clock.h"

namespace airside::game {

jackpot::TimeOfDay LocalTimeOfDay(std::int64_t unixSeconds) {
  std::tm local = WallClock::LocalTime(unixSeconds);
  // A leap second can be reported as 60.
  return {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
}

ClockReading GameClockNow() {
  std::int64_t seconds = WallClock::UnixSeconds();
  // Fractions count: 1.5 hours add 5400 seconds.
  seconds += std::int64_t(std::llround(double(Settings::GetFloat("clock.offset_hours", 0)) * 3600.0));
  return {seconds, LocalTimeOfDay(seconds)};
}

}  // namespace airside::game
