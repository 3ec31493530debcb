// Weighted reward draws, the pre-drawn chest contents, and one multiple-chest run's keys, openings and
// best reward.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/data_manager.h"
#include "game/meta/chest_run.h"
#include "game/meta/reward_manager.h"
#include "game/meta/wallet.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;
using namespace airside::game;

namespace {

TEST(WeightedDraw, WeightsOneZeroThreeGiveFirstThenThirdNeverSecond) {
  // The running sums are 1, 1 and 4, and a roll belongs to the first weight whose sum exceeds it.
  // Roll 0 lands on index 0, and rolls 1, 2 and 3 all skip the empty middle share and land on
  // index 2.
  std::vector<int> weights = {1, 0, 3};
  std::vector<std::optional<size_t>> expected = {0, 2, 2, 2};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(RewardManager::WeightedIndex(weights, r), expected[size_t(r)]) << "r = " << r;
  // Valid rolls run from 0 to the total minus 1, so 4 is the first roll that no weight covers.
  EXPECT_EQ(RewardManager::WeightedIndex(weights, 4), std::nullopt) << "past the total";
  EXPECT_EQ(RewardManager::WeightedIndex({0, 0}, 0), std::nullopt) << "a zero sum owns nothing";
}

class RewardManagerTest : public ::testing::Test {
 protected:
  // Builds a small catalogue that holds the awkward cases beside the good ones: "dud" is listed
  // with weight 0, while "ghost" is named by two pools but is no product at all. The body runs
  // after the member initialisers, so the manager already exists when its lists are replaced.
  RewardManagerTest() {
    auto products = std::make_shared<Mirel::Data::ProductsList>();
    products->products = {{"coins", "Coins", "coin", 3}, {"sofa", "Sofa", "gift", 1}, {"dud", "Dud", "", 0}};
    auto pools = std::make_shared<Mirel::Data::RewardPools>();
    pools->rewardPools = {{"consumables", 1, {"coins", "dud"}},
                          {"items", 1, {"sofa"}},
                          {"broken", 0, {"ghost"}},
                          {"empty", 1, {"dud", "ghost"}}};
    manager->productsList = products;
    manager->_rewardPools = pools;
  }
  // Declared first so that it is built before the log capture and the manager's object, and
  // destroyed after them.
  Engine engine;
  LogCapture log;
  RewardManager* manager = GameObject::Create("RewardManager")->AddComponent<RewardManager>();
};

TEST_F(RewardManagerTest, DrawsFollowWeightsAndInvalidContentGivesNone) {
  // A fixed seed makes the same sequence of draws come out on every run.
  Random::InitState(11);
  for (int i = 0; i < 40; ++i) {
    auto p = manager->GetRewardFromAPool("consumables");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ID, "coins") << "a weight of 0 is never drawn";
  }
  // The total stays behind from the last draw: 3 for coins plus 0 for the dud. It has to be read
  // here, before draws from other pools can change it.
  EXPECT_EQ(manager->weightTotal, 3);
  EXPECT_EQ(manager->GetRewardFromAPool(""), std::nullopt);
  EXPECT_EQ(manager->GetRewardFromAPool("nowhere"), std::nullopt);
  EXPECT_TRUE(log.Contains("No reward pool \"nowhere\""));
  // The dud adds 0 and the ghost is skipped with a log line, so the sum is 0 and no roll can be
  // made.
  EXPECT_EQ(manager->GetRewardFromAPool("empty"), std::nullopt) << "only a dud and a missing product";
  EXPECT_TRUE(log.Contains("does not have"));
  EXPECT_TRUE(log.Contains("weights sum to 0"));
  std::set<std::string> pools;
  // Choosing a pool looks at the pool's own weight and not at its contents, so "empty" is a
  // possible result even though a draw from it gives nothing. Sixty rolls over three equal weights
  // are enough to meet each of them.
  for (int i = 0; i < 60; ++i)
    if (const RewardPool* pool = manager->GetRandomPool()) pools.insert(pool->poolID);
  EXPECT_EQ(pools, (std::set<std::string>{"consumables", "items", "empty"})) << "the pool of weight 0 never";
}

// Weights near the largest whole number add up past it: such a catalogue gives nothing and says why,
// instead of drawing from a sum that wrapped around.
TEST_F(RewardManagerTest, WeightsTooLargeToAddUpGiveNoneAndSaySo) {
  auto products = std::make_shared<Mirel::Data::ProductsList>();
  // The two weights add up to 2147483648, one more than a 32-bit int can hold.
  products->products = {{"coins", "Coins", "coin", 2147483647}, {"sofa", "Sofa", "gift", 1}};
  auto pools = std::make_shared<Mirel::Data::RewardPools>();
  // The pool weights overflow in the same way, which is what makes GetRandomPool return null
  // below. "consumables" holds only the sofa of weight 1, so a draw inside that pool still has a
  // usable sum.
  pools->rewardPools = {{"items", 2147483647, {"coins", "sofa"}}, {"consumables", 2147483647, {"sofa"}}};
  manager->productsList = products;
  manager->_rewardPools = pools;
  Random::InitState(3);
  EXPECT_EQ(manager->GetRewardFromAPool("items"), std::nullopt);
  EXPECT_EQ(manager->GetRandomPool(), nullptr);
  EXPECT_TRUE(log.Contains("more than a draw can reach"));
  auto sofa = manager->GetRewardFromAPool("consumables");
  ASSERT_TRUE(sofa);
  EXPECT_EQ(sofa->ID, "sofa") << "a pool whose weights add up still draws";
}

// Each seed deals nine chests afresh and opens them all, which ties the order of rewards to
// numberOfAttemptsForItem. The sofa must come up once per deal, at that zero-based position, and
// coins come first.
TEST_F(RewardManagerTest, PreDrawnChestsNeverGiveTheItemOnTheFirstOpening) {
  std::set<int> attempts;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Random::InitState(seed);
    // Nine keys for nine chests. The previous pass ended with 0, so they are handed out again
    // before the next deal.
    manager->ownedKey = 9;
    manager->SetMultipleChestRewardPool();
    ASSERT_EQ(manager->multipleChestRewardPool.size(), 9u);
    attempts.insert(manager->numberOfAttemptsForItem);
    auto first = manager->OpenOneFromMultipleChests();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ID, "coins");
    // i is the zero-based opening. With numberOfAttemptsForItem at 1 the second opening gives the
    // sofa, and the comparison also fails if the sofa turns up at a different position.
    for (int i = 1; i < 9; ++i) {
      auto p = manager->OpenOneFromMultipleChests();
      ASSERT_TRUE(p);
      EXPECT_EQ(p->ID == "sofa", i == manager->numberOfAttemptsForItem);
    }
    EXPECT_EQ(manager->ownedKey, 0);
    EXPECT_EQ(manager->OpenOneFromMultipleChests(), std::nullopt) << "a tenth opening has no chest";
  }
  // Both ends of the range must occur over the sixty seeds: 1 is the second chest and 8 the last.
  // A 0 would put the item in the first chest.
  EXPECT_EQ(*attempts.begin(), 1);
  EXPECT_EQ(*attempts.rbegin(), 8);
  EXPECT_TRUE(log.Contains("Reward is sofa"));
}

class ChestRunTest : public ::testing::Test {
 protected:
  ChestRunTest() {
    // Loading runs as a coroutine, so the engine has to be stepped until the data manager reports
    // ready. Gold and room items are not usable before that.
    data->StartCoroutine(data->WaitInit(nullptr));
    EXPECT_TRUE(engine.StepUntil([&] { return data->GetStatus() == SingletonBase::Status::ready; }, 600));
  }
  test_support::TempDataDir dir;
  Engine engine;
  // A member initialiser is used to place this call in the member order: after the engine is
  // built, and before the DataManager below is created and can look for its files.
  bool used = dir.Use();
  DataManager* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
  MultipleChestRun run;
};

TEST_F(ChestRunTest, TheBestRewardIsAlwaysInOneOfTheNineChests) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    Random::InitState(seed);
    run.Begin(5);
    drawn.insert(run.bestRewardCount);
  }
  // Both ends together with nine distinct values show that each number from 1 to 9 was drawn. The
  // count is one-based, unlike numberOfAttemptsForItem in the manager.
  EXPECT_EQ(*drawn.begin(), 1);
  EXPECT_EQ(*drawn.rbegin(), 9);
  EXPECT_EQ(drawn.size(), 9u);
}

TEST_F(ChestRunTest, KeysOpenChestsThenTheVideoThenTheNinthEndsTheRun) {
  Random::InitState(2);
  run.Begin(7);
  // Set after Begin, because Begin draws its own value. The first three chests then hold plain
  // coins and the fourth holds the item.
  run.bestRewardCount = 4;  // needs a second set of keys
  int gold = data->GetGold();
  for (int i = 0; i < 3; ++i) {
    auto o = run.Open();
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->item);
    EXPECT_EQ(o->coins % 5, 0);
    EXPECT_GE(o->coins, 5);
    EXPECT_LE(o->coins, 100);
    gold += o->coins;
  }
  EXPECT_EQ(data->GetGold(), gold) << "chest coins reach the stored gold";
  // The three starting keys are spent while six chests stay closed, so more keys are the only way
  // on.
  EXPECT_EQ(run.State(), MultipleChestRun::Next::WatchAd);
  EXPECT_EQ(run.Open(), std::nullopt) << "no key, nothing opens";
  EXPECT_EQ(run.chestOpenCount, 3);

  run.RewardMoreKeys();
  auto best = run.Open();
  ASSERT_TRUE(best && best->best);
  // The best chest gives the item number passed to Begin and no coins. The player record keeps
  // that number as text, hence "7" below.
  EXPECT_EQ(best->item, 7);
  EXPECT_EQ(best->coins, 0);
  EXPECT_EQ(data->GetOpenedRoomItems(), (std::vector<std::string>{"7"}));
  // Openings five and six use up the second set of keys. The third set then covers seven, eight
  // and nine.
  run.Open();
  run.Open();
  run.RewardMoreKeys();
  run.Open();
  run.Open();
  // Eight chests are open, with one key and one chest left.
  EXPECT_EQ(run.State(), MultipleChestRun::Next::OpenMore);
  run.Open();  // the ninth, with the last key
  EXPECT_EQ(run.ownedKey, 0);
  // No keys are left here either, as after the third chest, but having all nine open takes
  // precedence over asking for a video.
  EXPECT_EQ(run.State(), MultipleChestRun::Next::Done) << "next, not the video";
}

TEST_F(ChestRunTest, WithEveryItemOwnedTheBestRewardIsTheCoinPrize) {
  // No value means there is no item left to win. The best chest then pays 500 to 1000 coins, well
  // above the 5 to 100 of an ordinary chest, and leaves the opened items untouched.
  run.Begin(std::nullopt);
  run.bestRewardCount = 1;
  int gold = data->GetGold();
  auto o = run.Open();
  ASSERT_TRUE(o && o->best);
  EXPECT_FALSE(o->item);
  EXPECT_GE(o->coins, 500);
  EXPECT_LE(o->coins, 1000);
  EXPECT_EQ(data->GetGold(), gold + o->coins);
  EXPECT_TRUE(data->GetOpenedRoomItems().empty());
}

}  // namespace
