/*
 * Holds the jackpot's rules as functions without stored state: what a symbol pays, how far a reel
 * turns, and how long the player must wait for the next turn. The last use can be kept as a time
 * of day or as a full timestamp, and StampFromTimeOfDay converts the first form into the second.
 */
#include "game/meta/jackpot_rules.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/core/random.h"

namespace airside::game::jackpot {

SymbolOutcome OutcomeOf(std::string_view name) {
  if (name == "SlotMachineItem_chest") return {Prize::Chest};
  if (name == "SlotMachineItem_coin0") return {Prize::Coins, 5, 19};
  if (name == "SlotMachineItem_coin1") return {Prize::Coins, 20, 49};
  if (name == "SlotMachineItem_coin2") return {Prize::Coins, 100, 499};
  return {};
}

// The added one makes maxCoins itself possible, since Range leaves out its upper bound.
int DrawCoins(const SymbolOutcome& outcome) {
  if (outcome.prize != Prize::Coins) return 0;
  return Random::Range(outcome.minCoins, outcome.maxCoins + 1);
}

const std::array<std::array<int, kReels>, 3>& OffsetPatterns() {
  static const std::array<std::array<int, kReels>, 3> patterns{{{0, 2, 1}, {0, 1, 2}, {2, 0, 1}}};
  return patterns;
}

// Each further reel makes turnCount more full rounds: with 3 turns and 4 symbols, item 1 and shift
// 0, reel 0 takes 8 steps and reel 1 takes 20.
int ReelStepCount(int index, int turnCount, int symbols, int randomItem, int shift) {
  return index * turnCount * symbols + symbols + randomItem - shift + 3;
}

std::string FormatUsedTime(TimeOfDay t) {
  // Hours 0 and 12 both show as 12, so 13:05:09 becomes 01_05_09_PM.
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d_%02d_%02d_%s", hour12, t.minute, t.second, t.hour < 12 ? "AM" : "PM");
  return buf;
}

std::optional<TimeOfDay> TimeSplitter(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one past the end so that the last part is stored too.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '_') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  if (parts.size() != 4) return std::nullopt;
  int numbers[3];
  for (int i = 0; i < 3; ++i) {
    std::string_view p = parts[size_t(i)];
    // Parsing stops at the first character that is not a digit, so the end is compared to reject
    // text such as "5x".
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), numbers[i]);
    if (p.empty() || ec != std::errc{} || end != p.data() + p.size()) return std::nullopt;
  }
  TimeOfDay t{numbers[0], numbers[1], numbers[2]};
  if (t.hour < 1 || t.hour > 12 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return std::nullopt;
  // Noon stays 12 and midnight becomes 0; any marker other than PM counts as morning.
  if (parts[3] == "PM" && t.hour < 12) t.hour += 12;
  else if (parts[3] != "PM" && t.hour == 12) t.hour = 0;
  return t;
}

RestTime RestFromSeconds(int rest) {
  rest = rest < 0 ? 0 : rest;
  // Parts are not padded: 3725 seconds read 1:2:5.
  RestTime r{rest / 3600, rest % 3600 / 60, rest % 60, {}};
  r.text = std::to_string(r.hours) + ":" + std::to_string(r.minutes) + ":" + std::to_string(r.seconds);
  return r;
}

RestTime RestTimeCalculator(TimeOfDay last, TimeOfDay now) {
  int elapsed = now.Seconds() - last.Seconds();
  // A negative difference means midnight has passed: from 23:50 to 00:10 is 20 minutes.
  if (elapsed < 0) elapsed += kDaySeconds;
  return RestFromSeconds(kRestSeconds - elapsed);
}

std::optional<std::int64_t> ReadStamp(std::string_view text) {
  std::int64_t stamp = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return stamp;
}

RestTime RestTimeSince(std::int64_t usedAt, std::int64_t now) {
  if (usedAt >= now) return RestFromSeconds(kRestSeconds);  // a clock set back: the turn was just taken
  // The difference of any two stamps fits unsigned (a damaged stamp can be far in the past).
  const std::uint64_t elapsed = std::uint64_t(now) - std::uint64_t(usedAt);
  // Compared before narrowing, so only values below the rest period are converted to int.
  return RestFromSeconds(elapsed >= std::uint64_t(kRestSeconds) ? 0 : int(kRestSeconds - std::int64_t(elapsed)));
}

std::int64_t StampFromTimeOfDay(TimeOfDay last, std::int64_t now, TimeOfDay nowLocal) {
  int elapsed = nowLocal.Seconds() - last.Seconds();
  // Picks the latest past moment with that time of day, less than a day ago.
  if (elapsed < 0) elapsed += kDaySeconds;
  return now - elapsed;
}

}  // namespace airside::game::jackpot
