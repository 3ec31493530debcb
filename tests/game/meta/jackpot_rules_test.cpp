// The slot machine's rules: the stored time of the free turn read back on the 24-hour clock, the rest time
// from the time of day and from the timestamp, the symbols' payouts and the reels' step counts.
#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <set>

#include "engine/core/engine.h"
#include "game/meta/jackpot_rules.h"

namespace airside::game::jackpot {
namespace {

TEST(JackpotTime, StoredTextReadsOnThe24HourClock) {
  struct Case {
    const char* text;
    std::optional<int> seconds;  // of the day; none for a text that cannot be read
  };
  const Case cases[] = {
      {"12_30_00_AM", 30 * 60},
      {"12_30_00_PM", 12 * 3600 + 30 * 60},
      {"07_05_09_PM", 19 * 3600 + 5 * 60 + 9},
      {"01_00_00_AM", 3600},
      {"11_59_59_PM", 86399},
      {"", std::nullopt},
      {"07_05_PM", std::nullopt},
      {"13_00_00_AM", std::nullopt},
      {"00_10_00_AM", std::nullopt},
      {"07_60_00_PM", std::nullopt},
      {"ab_00_00_PM", std::nullopt},
      {"07_05_09_PM_1", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<TimeOfDay> t = TimeSplitter(c.text);
    ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.text;
    if (t) EXPECT_EQ(t->Seconds(), *c.seconds) << c.text;
  }
}

TEST(JackpotTime, EveryTimeOfDayIsWrittenInTheStoredFormAndReadsBack) {
  const std::regex form("^[0-9]{2}_[0-9]{2}_[0-9]{2}_(AM|PM)$");
  for (int hour = 0; hour < 24; ++hour) {
    TimeOfDay t{hour, 5, 9};
    std::string text = FormatUsedTime(t);
    EXPECT_TRUE(std::regex_match(text, form)) << text;
    std::optional<TimeOfDay> back = TimeSplitter(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->Seconds(), t.Seconds()) << text;
  }
  EXPECT_EQ(FormatUsedTime({19, 5, 9}), "07_05_09_PM");
  EXPECT_EQ(FormatUsedTime({0, 30, 0}), "12_30_00_AM");
}

TEST(JackpotTime, RestTimeCountsDownADayFromTheFreeTurn) {
  // By the time of day alone and by the timestamps: a free turn at 23:00:00.
  EXPECT_EQ(RestTimeCalculator({23, 0, 0}, {23, 0, 0}).text, "23:59:59");
  EXPECT_EQ(RestTimeCalculator({23, 0, 0}, {22, 0, 0}).text, "0:59:59");
  EXPECT_EQ(RestTimeCalculator({23, 0, 0}, {23, 5, 9}).text, "23:54:50");
  const std::int64_t at = 1'800'000'000;
  struct Case {
    std::int64_t later;
    const char* text;
    bool over;
  };
  for (Case c : {Case{0, "23:59:59", false}, Case{23 * 3600, "0:59:59", false}, Case{86398, "0:0:1", false},
                 Case{86399, "0:0:0", true}, Case{3 * 86400 + 5, "0:0:0", true}, Case{-600, "23:59:59", false}}) {
    RestTime rest = RestTimeSince(at, at + c.later);
    EXPECT_EQ(rest.text, c.text) << c.later;
    EXPECT_EQ(rest.Over(), c.over) << c.later;
  }
}

// The stored stamp is outside input: a damaged one reads as nothing, and one from the far past (as far as
// a stamp goes) opens the free turn like any turn more than a day ago.
TEST(JackpotTime, DamagedStampsReadAsNothingAndTheFarPastOpensTheFreeTurn) {
  EXPECT_EQ(ReadStamp("1800000000"), 1800000000);
  EXPECT_EQ(ReadStamp("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  for (const char* damaged : {"", "17665344O0", "12 ", "99999999999999999999", "+5"}) EXPECT_EQ(ReadStamp(damaged), std::nullopt) << damaged;
  const std::int64_t now = 1'800'000'000;
  EXPECT_TRUE(RestTimeSince(std::numeric_limits<std::int64_t>::min(), now).Over());
  EXPECT_TRUE(RestTimeSince(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()).Over());
  EXPECT_EQ(RestTimeSince(std::numeric_limits<std::int64_t>::max(), now).text, "23:59:59") << "a clock set back";
}

TEST(JackpotTime, ARecordWithOnlyTheTimeOfDayIsDatedWithinTheLastDay) {
  const std::int64_t now = 1'800'000'000;
  EXPECT_EQ(StampFromTimeOfDay({22, 0, 0}, now, {23, 0, 0}), now - 3600);
  EXPECT_EQ(StampFromTimeOfDay({23, 30, 0}, now, {23, 0, 0}), now - (86400 - 1800));
  EXPECT_EQ(RestTimeSince(StampFromTimeOfDay({23, 0, 0}, now, {22, 0, 0}), now).text,
            RestTimeCalculator({23, 0, 0}, {22, 0, 0}).text);
}

TEST(JackpotSymbols, EachSymbolPaysItsRangeAndOtherNamesNothing) {
  Engine engine;
  struct Case {
    const char* name;
    Prize prize;
    int min, max;
  };
  for (Case c : {Case{"SlotMachineItem_chest", Prize::Chest, 0, 0}, Case{"SlotMachineItem_coin0", Prize::Coins, 5, 19},
                 Case{"SlotMachineItem_coin1", Prize::Coins, 20, 49},
                 Case{"SlotMachineItem_coin2", Prize::Coins, 100, 499}, Case{"SlotMachineItem_coin3", Prize::Nothing, 0, 0},
                 Case{"", Prize::Nothing, 0, 0}}) {
    SymbolOutcome outcome = OutcomeOf(c.name);
    EXPECT_EQ(outcome.prize, c.prize) << c.name;
    if (c.prize != Prize::Coins) {
      EXPECT_EQ(DrawCoins(outcome), 0) << c.name;
      continue;
    }
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      int coins = DrawCoins(outcome);
      ASSERT_GE(coins, c.min) << c.name;
      ASSERT_LE(coins, c.max) << c.name;
      seen.insert(coins);
    }
    // Small ranges are covered end to end.
    if (c.max - c.min < 40) EXPECT_EQ(int(seen.size()), c.max - c.min + 1) << c.name;
  }
}

TEST(JackpotReels, WithinATurnEveryLaterReelTakesMoreSteps) {
  EXPECT_EQ(ReelStepCount(1, 1, 4, 0, 0), 11);
  EXPECT_EQ(ReelStepCount(2, 1, 4, 3, 2), 16);
  for (const auto& pattern : OffsetPatterns()) {
    EXPECT_EQ((std::set<int>(pattern.begin(), pattern.end())), (std::set<int>{0, 1, 2}));
    for (int drawn = 0; drawn < 4; ++drawn)
      for (int reel = 1; reel < kReels; ++reel)
        EXPECT_LT(ReelStepCount(reel, 1, 4, drawn, pattern[size_t(reel - 1)]),
                  ReelStepCount(reel + 1, 1, 4, drawn, pattern[size_t(reel)]));
  }
}

}  // namespace
}  // namespace airside::game::jackpot
