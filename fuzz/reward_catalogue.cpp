// The reward catalogue the chests draw from: the products ("_data/products_list") and their pools
// ("_data/reward_pools"), given as one input split at a line "====". Whatever the two records hold, a
// draw gives a product of the pool it was drawn from with a weight above 0, or nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "fuzz/fuzz_support.h"
#include "game/data/reward_records.h"
#include "game/meta/reward_manager.h"

using airside::game::RewardManager;
using Mirel::Data::Product;
using Mirel::Data::RewardPool;

namespace {

// Created on the first call and kept for the following inputs, so each run has to replace both
// records before it draws.
RewardManager& Manager() {
  static RewardManager* manager = airside::GameObject::Create("RewardManager")->AddComponent<RewardManager>();
  return *manager;
}

// An empty draw passes. A null `pool` limits the check to the weight, for draws where the caller
// does not know which pool was used.
void RequireDrawnFrom(const std::optional<Product>& drawn, const RewardPool* pool, const char* what) {
  if (!drawn) return;
  fuzz::Require(drawn->weight > 0, what);
  if (pool)
    fuzz::Require(std::find(pool->IDs.begin(), pool->IDs.end(), drawn->ID) != pool->IDs.end(),
                  "a drawn product that its pool does not name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The separator is six bytes with its two newlines: in "A\n====\nB" the cut is 1 and the pools
  // start at 7. Without a separator the whole input is the product list and the pools' text is
  // empty.
  size_t cut = text.find("\n====\n");
  std::string_view productsText = text.substr(0, cut);
  std::string_view poolsText = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 6);
  std::string error;
  auto products = Mirel::Data::ProductsList::FromJson(productsText, error);
  fuzz::Require(products.has_value() || !error.empty(), "a product list refused without a reason");
  // Cleared so that a message left by the first reader cannot pass for the second one's reason.
  error.clear();
  auto pools = Mirel::Data::RewardPools::FromJson(poolsText, error);
  fuzz::Require(pools.has_value() || !error.empty(), "a pool list refused without a reason");
  if (!products || !pools) return 0;

  RewardManager& manager = Manager();
  manager.productsList = std::make_shared<const Mirel::Data::ProductsList>(std::move(*products));
  manager._rewardPools = std::make_shared<const Mirel::Data::RewardPools>(std::move(*pools));
  // Seeding from the input's size makes a kept input repeat the same draws when it is run again.
  airside::Random::InitState(size);
  // The pool is looked up by its ID instead of passing the loop's own, so if two entries shared an
  // ID the draw would be compared with the one GetPoolByID returns.
  for (const RewardPool& pool : manager._rewardPools->rewardPools)
    RequireDrawnFrom(manager.GetRewardFromAPool(pool.poolID), manager._rewardPools->GetPoolByID(pool.poolID),
                     "a product of weight 0 drawn from a pool");
  if (const RewardPool* pool = manager.GetRandomPool()) fuzz::Require(pool->weight > 0, "a pool of weight 0 drawn");
  RequireDrawnFrom(manager.GetRewardFromARandomPool(), nullptr, "a product of weight 0 drawn from a random pool");
  // The run's length is compared with the manager's own chest count, so the list must have an
  // entry per chest whatever the records hold.
  manager.SetMultipleChestRewardPool();
  fuzz::Require(int(manager.multipleChestRewardPool.size()) == manager.numberOfChestForMultipleChests,
                "a chest run without a draw for every chest");
  return 0;
}
