#pragma once
// The wall clock the time-based rewards read: the system clock plus the setting "clock.offset_hours", so a
// later day can be tried without touching the machine's clock.
#include <cstdint>

#include "game/meta/jackpot_rules.h"

namespace airside::game {

struct ClockReading {
  std::int64_t unixSeconds = 0;
  jackpot::TimeOfDay local;  // the local time of day at unixSeconds
};

ClockReading GameClockNow();
// The local time of day of a timestamp.
jackpot::TimeOfDay LocalTimeOfDay(std::int64_t unixSeconds);

}  // namespace airside::game
