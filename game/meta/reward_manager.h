#pragma once
// Weighted draws of reward products from the content's pools, and a pre-drawn run of multiple-chest
// contents (one item from the items pool at a random opening after the first, consumables elsewhere).
// A draw that has nothing valid to give (weights summing to 0, a pool ID naming no pool, a product ID
// without a product) gives none and says why in the log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "game/data/reward_records.h"

namespace airside::game {

using Mirel::Data::Product;
using Mirel::Data::RewardPool;

class RewardManager : public Singleton<RewardManager> {
 public:
  std::shared_ptr<const Mirel::Data::ProductsList> productsList;
  std::shared_ptr<const Mirel::Data::RewardPools> _rewardPools;
  std::string poolIdForItems = "items";
  std::string poolIdForConsumables = "consumables";
  int ownedKey = 3;
  int numberOfChestForMultipleChests = 9;
  int maxItemNumberInMultipleChests = 1;

  int multipleChestOpenedCount = 0;
  std::vector<std::optional<Product>> multipleChestRewardPool;
  std::optional<Product> bestReward;
  int weightTotal = 0;
  int numberOfItems = 0;
  int numberOfAttemptsForItem = 0;

  // The development shortcuts of the window (Space, Z, Q); the panels above install what they do.
  std::function<void()> onMultipleChestShortcut;
  std::function<void()> onSingleChestShortcut;

  // Reads the products and pools from the content ("_data/products_list", "_data/reward_pools").
  void LoadCatalogue();
  void Update() override;

  std::optional<Product> GetRewardFromAPool(const std::string& poolID);
  std::optional<Product> GetRewardFromARandomPool();
  const RewardPool* GetRandomPool();
  // One entry per ID in order; an ID without a product gives an empty entry (logged).
  std::vector<std::optional<Product>> SetProductPool(const std::vector<std::string>& ids) const;
  std::optional<Product> RandomWeightedProduct(const std::vector<std::optional<Product>>& products);
  const RewardPool* RandomWeightedPool(const std::vector<RewardPool>& pools);

  void SetMultipleChestRewardPool();
  std::optional<Product> OpenOneFromMultipleChests();

  // The entry that owns r (0 <= r < the sum) when the weights are laid end to end; nullopt when r is
  // outside, which is always the case for a sum of 0. Empty-product entries weigh 0.
  static std::optional<size_t> WeightedIndex(const std::vector<int>& weights, int r);
};

}  // namespace airside::game
