#include "game/meta/game_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/settings.h"

namespace airside::game {

jackpot::TimeOfDay LocalTimeOfDay(std::int64_t unixSeconds) {
  std::time_t t = std::time_t(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
}

ClockReading GameClockNow() {
  auto now = std::chrono::system_clock::now();
  std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  seconds += std::int64_t(std::llround(double(Settings::GetFloat("clock.offset_hours", 0)) * 3600.0));
  return {seconds, LocalTimeOfDay(seconds)};
}

}  // namespace airside::game
