// The slot machine driven as a player would: the free turn by touch, the reels stopping one after another on
// the drawn symbol, coins through the wallet, the chest opening a room item, the rest time and the rewarded
// turn, and the free turn coming back a day later on the game's clock.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/settings.h"
#include "engine/platform/preferences.h"
#include "game/meta/game_clock.h"
#include "game/meta/wallet.h"
#include "game/ui/jackpot_panel.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

// The room and the jackpot switch are set before Load(1), since the HUD decides on its jackpot
// button when a level loads.
class JackpotPanelTest : public PanelScene {
 protected:
  JackpotPanelTest() {
    room = GameObject::Create("Room")->AddComponent<TestRoom>();
    remote->remote_jackpot_on_off = 1;
    Load(1);
  }
  JackpotPanel* Machine() { return Panel<JackpotPanel>(); }
  // A failed ASSERT here leaves only this helper, and the calling test runs on with the machine
  // shut.
  void OpenFromHud() {
    Tap(Panel<InGamePanel>()->jackpotButton);
    engine.StepSeconds(0.5f);
    ASSERT_TRUE(Machine()->IsOpen());
  }
  // Steps until every reel has stopped, noting the frame each reel stopped at.
  std::vector<int> RunTurn() {
    // -1 marks a reel that is still running, so only the first frame at which it stands is kept.
    std::vector<int> stoppedAt(Machine()->slots.size(), -1);
    // The limit of 20 seconds turns a machine that never stops into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 60 * 20 && Machine()->Spinning(); ++frame) {
      engine.Step(1 / 60.f);
      for (size_t r = 0; r < stoppedAt.size(); ++r)
        if (stoppedAt[r] < 0 && !Machine()->slots[r]->Spinning()) stoppedAt[r] = frame;
    }
    EXPECT_FALSE(Machine()->Spinning());
    engine.StepSeconds(0.7f);  // the shake and the chest's pause
    return stoppedAt;
  }
  TestRoom* room = nullptr;
};

TEST_F(JackpotPanelTest, EveryReelStopsOnTheDrawnSymbolOneAfterAnotherAndTheOutcomeIsPaid) {
  OpenFromHud();
  JackpotPanel* m = Machine();
  std::set<std::pair<int, int>> seen;  // (pattern, symbol)
  const auto& patterns = jackpot::OffsetPatterns();
  // The pattern is picked in turn but the symbol is drawn, so the loop runs until every pair has
  // come up, or gives up after 120 turns and lets the size check at the end fail.
  for (int turn = 0; turn < 120 && seen.size() < patterns.size() * m->imagesPref.size(); ++turn) {
    int pattern = turn % int(patterns.size());
    // Refilled each turn so that a chest always finds an item to open and never falls back to
    // coins.
    room->places = 1000;
    m->localShiftValues = patterns[size_t(pattern)];
    // Coins and items are counted before the turn, so the checks below see only what this turn
    // paid.
    int coins = Wallet::Current().Coins();
    size_t owned = data->GetOpenedRoomItems().size();
    // Called directly and not tapped, so the rest time after a free turn does not hold up the next
    // one.
    m->TurnJackPot();
    ASSERT_TRUE(m->Spinning());
    int drawn = m->randomItem;
    std::vector<int> stoppedAt = RunTurn();
    seen.insert({pattern, drawn});
    std::string name = "pattern " + std::to_string(pattern) + ", " + m->imagesPref[size_t(drawn)];
    for (size_t r = 0; r < m->slots.size(); ++r) {
      EXPECT_EQ(m->slots[r]->MiddleSymbol(), drawn) << name << ", reel " << r + 1;
      // The step count is checked as well as the symbol, because a reel can show the right symbol
      // after a wrong number of steps.
      EXPECT_EQ(m->slots[r]->StepsTaken(), jackpot::ReelStepCount(m->slots[r]->index, m->turnCount, 4, drawn,
                                                                   m->localShiftValues[r]))
          << name;
      // Strictly greater: two reels stopping in the same frame also fail.
      if (r > 0) EXPECT_GT(stoppedAt[r], stoppedAt[r - 1]) << name << ": reels stop one after another";
    }
    jackpot::SymbolOutcome outcome = jackpot::OutcomeOf(m->imagesPref[size_t(drawn)]);
    if (outcome.prize == jackpot::Prize::Coins) {
      EXPECT_EQ(Wallet::Current().Coins() - coins, m->lastCoins) << name;
      EXPECT_GE(m->lastCoins, outcome.minCoins) << name;
      EXPECT_LE(m->lastCoins, outcome.maxCoins) << name;
    } else {
      ASSERT_TRUE(m->lastItem) << name;
      // Exactly one item is added, and it is the newest in the list, stored as the text of its
      // index.
      EXPECT_EQ(data->GetOpenedRoomItems().size(), owned + 1) << name;
      EXPECT_EQ(data->GetOpenedRoomItems().back(), std::to_string(*m->lastItem));
      EXPECT_TRUE(Shown(m->watchAndGetReward));
      EXPECT_FALSE(Shown(m->holder));
    }
  }
  EXPECT_EQ(seen.size(), patterns.size() * m->imagesPref.size());
  // Equal counts mean that every turn that started also reported its end.
  EXPECT_EQ(log.Count("Turning is over!"), int(log.Count("Slot machine turns for")));
}

TEST_F(JackpotPanelTest, TheFreeTurnStoresItsTimeRestsADayAndComesBackOnTheGameClock) {
  OpenFromHud();
  JackpotPanel* m = Machine();
  EXPECT_TRUE(Shown(m->turnButton));
  EXPECT_FALSE(Shown(m->watchToTurnButton));
  Tap(m->turnButton);
  engine.StepSeconds(0.3f);
  ASSERT_TRUE(m->Spinning());
  // A second turn while the reels run is refused: the drawn symbol and the reels' progress stay.
  int drawn = m->randomItem;
  int steps = m->slots[0]->StepsTaken();
  m->TurnJackPot();
  // Both ways of starting a turn are tried, and neither may get through while the reels run.
  m->TurnIt();
  EXPECT_EQ(m->randomItem, drawn);
  // A restart would set the count back, so it must not have dropped.
  EXPECT_GE(m->slots[0]->StepsTaken(), steps);
  EXPECT_FALSE(Shown(m->closeButton));
  RunTurn();
  EXPECT_TRUE(log.Contains("Turning is over!"));
  EXPECT_TRUE(std::regex_match(data->GetLastJackpotUsedTime(), std::regex("^[0-9]{2}_[0-9]{2}_[0-9]{2}_(AM|PM)$")))
      << data->GetLastJackpotUsedTime();
  EXPECT_EQ(m->usingDate, data->GetLastJackpotUsedTime());
  EXPECT_FALSE(Shown(m->turnButton));
  EXPECT_TRUE(Shown(m->watchToTurnButton));
  EXPECT_TRUE(Shown(m->restTimeText));
  // 24 hours less the seconds the turn took reads 23:59 and some seconds. The seconds depend on
  // the draw, so any number passes.
  EXPECT_TRUE(std::regex_match(m->restTimeText->text, std::regex("^23:59:[0-9]+$"))) << m->restTimeText->text;

  // A rewarded turn leaves the stored time.
  std::string stored = data->GetLastJackpotUsedTime();
  // The free turn is stored twice, as a time of day and as a full timestamp, and a rewarded turn
  // must leave both alone.
  std::string stamp = PlayerPrefs::GetString(JackpotPanel::kFreeTurnStampKey);
  Tap(m->watchToTurnButton);
  // The reward arrives some time after the tap, so the test waits for the spin and does not assume
  // a fixed delay.
  ASSERT_TRUE(engine.StepUntil([&] { return m->Spinning(); }, 60 * 10)) << "the video's reward turns the machine";
  RunTurn();
  EXPECT_EQ(log.Count("Turning is over!"), 2);
  EXPECT_EQ(data->GetLastJackpotUsedTime(), stored);
  EXPECT_EQ(PlayerPrefs::GetString(JackpotPanel::kFreeTurnStampKey), stamp);

  Tap(m->closeButton);
  engine.StepSeconds(0.3f);
  EXPECT_FALSE(m->IsOpen());
  // Almost a day later the free turn still rests; past a day it is back, though the machine was closed.
  Settings::Set("clock.offset_hours", "23.5");
  // 24 hours less 23.5 leaves 30 minutes, and the seconds already gone bring that to 0:29.
  OpenFromHud();
  EXPECT_TRUE(Shown(m->watchToTurnButton));
  EXPECT_TRUE(std::regex_match(m->restTimeText->text, std::regex("^0:29:[0-9]+$"))) << m->restTimeText->text;
  Tap(m->closeButton);
  engine.StepSeconds(0.3f);
  // 24.01 hours is 36 seconds past the day.
  Settings::Set("clock.offset_hours", "24.01");
  OpenFromHud();
  EXPECT_TRUE(Shown(m->turnButton));
  EXPECT_FALSE(Shown(m->watchToTurnButton));
  EXPECT_FALSE(Shown(m->restTimeText));
}

TEST_F(JackpotPanelTest, ARecordWithOnlyTheTimeOfDayRestsFromThatTimeAndGetsItsTimestamp) {
  ClockReading now = GameClockNow();
  jackpot::TimeOfDay hourAgo = LocalTimeOfDay(now.unixSeconds - 3600);
  // Only the time of day is stored, with no timestamp. One hour of the 24 is gone, so a little
  // under 23 hours remain, shown as 22:59.
  data->SetLastJackpotUsedTime(jackpot::FormatUsedTime(hourAgo));
  OpenFromHud();
  EXPECT_TRUE(Shown(Machine()->watchToTurnButton));
  EXPECT_TRUE(std::regex_match(Machine()->restTimeText->text, std::regex("^22:59:[0-9]+$")))
      << Machine()->restTimeText->text;
  // Opening the machine fills in the missing timestamp, so later visits need not work from the
  // time of day alone.
  EXPECT_FALSE(PlayerPrefs::GetString(JackpotPanel::kFreeTurnStampKey).empty());
}

TEST_F(JackpotPanelTest, AChestWithEveryRoomItemOwnedPaysCoinsInstead) {
  // No free place means there is no item for the chest to give.
  room->places = 0;
  OpenFromHud();
  int coins = Wallet::Current().Coins();
  // Calls the chest step directly, so the test does not have to wait for a chest to be drawn.
  Machine()->ShowRewardImage();
  EXPECT_GE(Wallet::Current().Coins() - coins, 500);
  // An empty lastItem is how the panel tells a coin payment from an item.
  EXPECT_FALSE(Machine()->lastItem);
  EXPECT_TRUE(log.Contains("no room item left"));
}

}  // namespace
}  // namespace airside::game::test
