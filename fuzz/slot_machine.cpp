// The slot machine's stored free turn: the time-of-day text of the player record ("hh_mm_ss_AM") and the
// timestamp kept in the preferences, one per input line (a third line, when it is a whole number, is the
// clock). Whatever they hold, the rest time shown stays within a day and a read time of day writes back
// to the same text.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/meta/game_clock.h"
#include "game/meta/jackpot_rules.h"

namespace jackpot = airside::game::jackpot;

namespace {

void RequireWithinADay(const jackpot::RestTime& rest) {
  int seconds = rest.hours * 3600 + rest.minutes * 60 + rest.seconds;
  fuzz::Require(seconds >= 0 && seconds <= jackpot::kRestSeconds, "a rest time outside a day");
  fuzz::Require(rest.minutes < 60 && rest.seconds < 60, "a rest time with 60 minutes or seconds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string_view lines[3];
  for (int i = 0; i < 3; ++i) {
    size_t end = text.find('\n');
    lines[i] = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  // The clock itself is no outside input: only readings a clock can give.
  std::int64_t now = std::clamp<std::int64_t>(jackpot::ReadStamp(lines[2]).value_or(1766534400), 0, std::int64_t(1) << 40);
  jackpot::TimeOfDay nowLocal = airside::game::LocalTimeOfDay(now);
  if (std::optional<std::int64_t> stamp = jackpot::ReadStamp(lines[1])) RequireWithinADay(jackpot::RestTimeSince(*stamp, now));
  if (std::optional<jackpot::TimeOfDay> last = jackpot::TimeSplitter(lines[0])) {
    std::optional<jackpot::TimeOfDay> back = jackpot::TimeSplitter(jackpot::FormatUsedTime(*last));
    fuzz::Require(back && back->Seconds() == last->Seconds(), "a time of day that changes once written");
    RequireWithinADay(jackpot::RestTimeCalculator(*last, nowLocal));
    std::int64_t stamp = jackpot::StampFromTimeOfDay(*last, now, nowLocal);
    fuzz::Require(stamp <= now && now - stamp < jackpot::kDaySeconds, "a dated time of day outside the last day");
    RequireWithinADay(jackpot::RestTimeSince(stamp, now));
  }
  return 0;
}
