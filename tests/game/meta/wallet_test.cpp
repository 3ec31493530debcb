// Coins and keys: awards, spending that refuses when short, the key cap, what listeners are told, and that
// every change reaches the stored record.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_system.h"
#include "game/core/data_manager.h"
#include "game/core/economy_link.h"
#include "game/meta/level_rewards.h"
#include "game/meta/wallet.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;
using namespace airside::game;

namespace {

// Gives each test a loaded player record in its own temporary directory and a listener that
// records what the wallet announces. Tests can so compare three views: the live balance, the
// announced changes and the file.
class WalletTest : public ::testing::Test {
 protected:
  WalletTest() {
    data = GameObject::Create("DataManager")->AddComponent<DataManager>();
    data->StartCoroutine(data->WaitInit(nullptr));
    EXPECT_TRUE(engine.StepUntil([&] { return data->GetStatus() == SingletonBase::Status::ready; }, 600));
    // Subscribed only once the data is ready, so the list holds just the changes that the test
    // itself makes.
    wallet.Subscribe([this](const WalletChange& c) { changes.push_back(c); });
  }
  // What a second launch reads from the file.
  PlayerData Stored() {
    // A file that can't be parsed fails the test with the parser's message. The default record is
    // then returned, so that the caller's own checks can still run.
    std::string error;
    auto p = PlayerData::FromJson(dir.Read("playerData.json"), error);
    EXPECT_TRUE(p) << error;
    return p.value_or(PlayerData{});
  }

  test_support::TempDataDir dir;
  Engine engine;
  bool used = dir.Use();
  DataManager* data = nullptr;
  Wallet& wallet = Wallet::Current();
  std::vector<WalletChange> changes;
};

TEST_F(WalletTest, CoinsAreAwardedAndSpentOnlyWhenCovered) {
  // Set on the data manager and not through the wallet, so it reaches no listener. That is why
  // only two changes are counted below.
  data->SetGold(5);
  EXPECT_TRUE(wallet.AwardCoins(20));
  EXPECT_EQ(wallet.Coins(), 25);
  EXPECT_FALSE(wallet.SpendCoins(26)) << "a short balance refuses";
  EXPECT_EQ(wallet.Coins(), 25);
  EXPECT_TRUE(wallet.SpendCoins(25));
  EXPECT_EQ(wallet.Coins(), 0);
  EXPECT_FALSE(wallet.AwardCoins(0));
  EXPECT_FALSE(wallet.AwardCoins(-3)) << "a negative award would be a spend without the check";
  EXPECT_FALSE(wallet.SpendCoins(-3));
  EXPECT_EQ(Stored().gold, 0);

  ASSERT_EQ(changes.size(), 2u) << "refused changes tell nobody";
  EXPECT_EQ(changes[0].coinsBefore, 5);
  EXPECT_EQ(changes[0].CoinDelta(), 20);
  EXPECT_EQ(changes[1].CoinDelta(), -25);
}

TEST_F(WalletTest, KeysAreCappedAtThreeAndSpentFromTheBank) {
  EXPECT_TRUE(wallet.AwardKeys(2));
  // The second award would make 4 keys. It still succeeds, but the balance stops at 3 and the
  // announced change is 1.
  EXPECT_TRUE(wallet.AwardKeys(2));
  EXPECT_EQ(wallet.Keys(), Wallet::kMaxKeys);
  EXPECT_EQ(Stored().keyCount, 3);
  EXPECT_FALSE(wallet.SpendKeys(4));
  EXPECT_TRUE(wallet.SpendKeys(1));
  EXPECT_EQ(wallet.Keys(), 2);
  wallet.ResetKeys();
  EXPECT_EQ(wallet.Keys(), 0);
  EXPECT_EQ(Stored().keyCount, 0);
  // Two awards, one spend and the reset make four. The refused spend of 4 keys adds nothing.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[1].KeyDelta(), 1) << "what went over the cap was dropped";
}

TEST_F(WalletTest, TheFlowBanksWonKeysThroughTheWallet) {
  EconomyLink::BankLevelKey();
  EXPECT_EQ(wallet.Keys(), 1);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].keys, 1);
}

TEST_F(WalletTest, AListenerMayLeaveWhileBeingTold) {
  int told = 0, id = 0;
  // The id is captured by reference because Subscribe returns it only after the listener has been
  // built. By the time of the first award it holds the right value.
  id = wallet.Subscribe([&](const WalletChange&) {
    ++told;
    wallet.Unsubscribe(id);
  });
  wallet.AwardCoins(1);
  wallet.AwardCoins(1);
  // The listener heard the first award and was gone for the second. The fixture's own listener
  // heard both, so a departure in the middle of a round does not make it miss its turn.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WalletTest, ARoomItemIsBoughtOnlyWhenAffordableAndNotOwned) {
  data->SetGold(100);
  EXPECT_FALSE(wallet.BuyRoomItem(4, 101)) << "short";
  EXPECT_TRUE(wallet.BuyRoomItem(4, 60));
  // The price of 10 is covered by the 40 coins left, so ownership alone causes this refusal.
  EXPECT_FALSE(wallet.BuyRoomItem(4, 10)) << "owned already";
  EXPECT_EQ(wallet.Coins(), 40);
  EXPECT_EQ(data->GetOpenedRoomItems(), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Stored().gold, 40);
  EXPECT_EQ(Stored().roomItems, (std::vector<std::string>{"4"}));
  ASSERT_EQ(changes.size(), 1u) << "refused purchases tell nobody";
  EXPECT_EQ(changes.back().CoinDelta(), -60);
}

TEST_F(WalletTest, APurchaseWhoseSaveFailsKeepsCoinsAndItemTogetherForTheNextSave) {
  data->SetGold(200);
  engine.StepFrames(2);
  ASSERT_EQ(Stored().gold, 200);  // on disk before the disk starts failing
  FileSystem::Current().faults.failWrite = true;
  // The purchase succeeds in memory although its write fails. Coins and item must move together,
  // both in the live record and in the file, or a player could pay for nothing or own something
  // unpaid.
  EXPECT_TRUE(wallet.BuyRoomItem(9, 150));
  engine.StepFrames(2);
  EXPECT_EQ(Stored().gold, 200) << "the failed write left the old file";
  EXPECT_TRUE(Stored().roomItems.empty());
  EXPECT_EQ(wallet.Coins(), 50);
  EXPECT_EQ(data->GetOpenedRoomItems(), (std::vector<std::string>{"9"}));

  FileSystem::Current().faults = {};
  // An unrelated award triggers the next save, and that save writes the whole record: 200 - 150 +
  // 5 = 55 coins, along with item 9.
  wallet.AwardCoins(5);
  engine.StepFrames(2);
  EXPECT_EQ(Stored().gold, 55);
  EXPECT_EQ(Stored().roomItems, (std::vector<std::string>{"9"})) << "paid and owned, saved together";
}

TEST(WalletWithoutRecordTest, ChangesAreRefusedAndLogged) {
  // Only an engine is created here and no DataManager, so the wallet has no record to change. It
  // refuses the award and reports a balance of 0.
  Engine engine;
  EXPECT_FALSE(Wallet::Current().AwardCoins(10));
  EXPECT_EQ(Wallet::Current().Coins(), 0);
}

TEST(LevelRewardsTest, WinCoinsStayInTheirRange) {
  Engine engine;
  for (int i = 0; i < 200; ++i) {
    int coins = level_rewards::DrawWinCoins();
    EXPECT_GE(coins, level_rewards::kMinCoins);
    EXPECT_LE(coins, level_rewards::kMaxCoins);
  }
  // The flat multiplier is 4, so 12 coins become 48.
  EXPECT_EQ(level_rewards::FlatMultiplied(12), 48);
}

}  // namespace
