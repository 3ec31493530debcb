#pragma once
// The slot machine's rules without its interface: what each symbol pays, the reels' starting offsets and
// step counts, and the free turn's rest time. The last free turn is kept twice: as the time-of-day text
// "hh_mm_ss_AM" that older records hold, and as a full timestamp, which is what decides the rest time (a
// time of day alone cannot tell today from yesterday).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace airside::game::jackpot {

inline constexpr int kDaySeconds = 86400;
// The rest time right after a free turn: 23:59:59.
inline constexpr int kRestSeconds = kDaySeconds - 1;
inline constexpr int kReels = 3;

enum class Prize { Nothing, Chest, Coins };

struct SymbolOutcome {
  Prize prize = Prize::Nothing;
  int minCoins = 0, maxCoins = 0;  // inclusive, for Prize::Coins
};
// The outcome of the symbol template called `templateName`; an unknown name pays nothing.
SymbolOutcome OutcomeOf(std::string_view templateName);
// A uniform whole number of coins in the outcome's range (0 for anything but coins).
int DrawCoins(const SymbolOutcome& outcome);

// The three starting offset patterns of the reels, one drawn with equal chance per opening.
const std::array<std::array<int, kReels>, 3>& OffsetPatterns();
// The steps a reel takes before it stops: its length factor times turnCount times n in the first phase,
// then up to the drawn symbol.
int ReelStepCount(int index, int turnCount, int symbols, int randomItem, int shift);

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;  // 24-hour clock
  int Seconds() const { return hour * 3600 + minute * 60 + second; }
};
// "07_05_09_PM": the 12-hour clock with two digits, minutes and seconds with two, then AM or PM. The
// designator is always the English one: the reader below only knows "PM".
std::string FormatUsedTime(TimeOfDay t);
// The text split back into the 24-hour clock: "PM" adds 12 to hours 1..11, hour 12 with any other
// designator is 0. Nothing for a text that is not four fields of numbers (and a designator) in range.
std::optional<TimeOfDay> TimeSplitter(std::string_view text);

struct RestTime {
  int hours = 0, minutes = 0, seconds = 0;
  std::string text;  // "23:5:9": no leading zeros
  bool Over() const { return hours == 0 && minutes == 0 && seconds == 0; }
};
RestTime RestFromSeconds(int rest);
// The rest time from the times of day alone: 23:59:59 minus the seconds since `last`, wrapping at midnight.
RestTime RestTimeCalculator(TimeOfDay last, TimeOfDay now);
// The stored timestamp of the last free turn: a whole number of seconds, nothing for any other text.
std::optional<std::int64_t> ReadStamp(std::string_view text);
// The rest time from the full timestamps (seconds); 0 once a day has passed, whatever happened meanwhile.
RestTime RestTimeSince(std::int64_t usedAt, std::int64_t now);
// A timestamp for a record that has only the time-of-day text: the latest moment at or before `now` whose
// time of day is `last`, so the rest time starts where the time of day alone would put it.
std::int64_t StampFromTimeOfDay(TimeOfDay last, std::int64_t now, TimeOfDay nowLocal);

}  // namespace airside::game::jackpot
