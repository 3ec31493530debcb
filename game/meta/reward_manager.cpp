/*
 * Turns weighted lists into single random rewards. A draw by pool ID looks up the pool, resolves
 * its IDs to products, builds a list of weights in the same order and maps one random number onto
 * an index, so the lists must stay aligned. The product list and the pools must be filled, as
 * LoadCatalogue does, before such a draw can give anything. A multiple-chest run is drawn
 * completely in advance by SetMultipleChestRewardPool; opening a chest afterwards only hands out
 * the next stored entry.
 */
#include "game/meta/reward_manager.h"

#include <cstdint>
#include <limits>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/keyboard.h"

namespace airside::game {

namespace {

// A uniform draw over the weights: none when they sum to 0 (nothing can be drawn), or past the largest
// whole number a draw can reach (a catalogue with absurd weights).
std::optional<size_t> DrawWeighted(const std::vector<int>& weights, int& total, const char* what) {
  // Summed in 64 bits so that large int weights cannot wrap before the limit check. Negative
  // weights count as 0 here and in WeightedIndex, so both work with the same total.
  std::int64_t sum = 0;
  for (int w : weights) sum += std::max(w, 0);
  // The caller's total is written even when nothing is drawn, cut to the int limit if the sum is
  // larger.
  total = int(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  if (sum <= 0 || sum > std::numeric_limits<int>::max()) {
    Log::Warning(std::string("Reward draw over ") + std::to_string(weights.size()) + " " + what + " whose weights sum to " +
                 std::to_string(sum) + (sum <= 0 ? "" : ", more than a draw can reach") + ": nothing drawn");
    return std::nullopt;
  }
  // The upper bound is exclusive, so r runs from 0 to total - 1 and WeightedIndex finds an owner
  // for it.
  return RewardManager::WeightedIndex(weights, Random::Range(0, total));
}

}  // namespace

void RewardManager::LoadCatalogue() {
  // Loads just what is still missing, so a repeated call keeps a loaded list and tries a failed
  // one again.
  if (!productsList) productsList = Resources::Load<Mirel::Data::ProductsList>(Mirel::Data::ProductsList::kPath);
  if (!_rewardPools) _rewardPools = Resources::Load<Mirel::Data::RewardPools>(Mirel::Data::RewardPools::kPath);
  if (!productsList) Log::Error("Reward products could not be read from " + std::string(Mirel::Data::ProductsList::kPath));
  if (!_rewardPools) Log::Error("Reward pools could not be read from " + std::string(Mirel::Data::RewardPools::kPath));
}

void RewardManager::Update() {
  if (Keyboard::GetKeyDown(Key::Space) && onMultipleChestShortcut) onMultipleChestShortcut();
  if (Keyboard::GetKeyDown(Key::Z)) {
    // This draw is only logged; it neither opens a prepared chest nor takes a key.
    std::optional<Product> p = GetRewardFromAPool(poolIdForItems);
    Log::Info("Reward drawn from " + poolIdForItems + ": " + (p ? p->ID : std::string("none")));
  }
  if (Keyboard::GetKeyDown(Key::Q) && onSingleChestShortcut) onSingleChestShortcut();
}

std::optional<size_t> RewardManager::WeightedIndex(const std::vector<int>& weights, int r) {
  if (r < 0) return std::nullopt;
  std::int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    // With weights 2, 0, 3 the running sums are 2, 2, 5: r 0 and 1 pick index 0, r 2 to 4 pick
    // index 2. The 0 leaves the sum unchanged, so its entry can't be picked.
    running += std::max(weights[i], 0);
    if (r < running) return i;
  }
  return std::nullopt;
}

std::vector<std::optional<Product>> RewardManager::SetProductPool(const std::vector<std::string>& ids) const {
  std::vector<std::optional<Product>> out;
  for (const std::string& id : ids) {
    const Product* p = productsList ? productsList->GetProductByID(id) : nullptr;
    if (!p) Log::Warning("Reward pool names the product \"" + id + "\", which the product list does not have");
    // The gap is kept instead of skipped; RandomWeightedProduct gives it weight 0, so it takes no
    // share of the draw.
    out.push_back(p ? std::optional<Product>(*p) : std::nullopt);
  }
  return out;
}

std::optional<Product> RewardManager::RandomWeightedProduct(const std::vector<std::optional<Product>>& products) {
  std::vector<int> weights;
  for (const auto& p : products) weights.push_back(p ? p->weight : 0);
  std::optional<size_t> i = DrawWeighted(weights, weightTotal, "products");
  if (!i) return std::nullopt;
  return products[*i];
}

const RewardPool* RewardManager::RandomWeightedPool(const std::vector<RewardPool>& pools) {
  std::vector<int> weights;
  for (const RewardPool& p : pools) weights.push_back(p.weight);
  std::optional<size_t> i = DrawWeighted(weights, weightTotal, "pools");
  // Points into the caller's vector, so it is valid only while that vector lives unchanged; for
  // GetRandomPool that is the loaded _rewardPools.
  return i ? &pools[*i] : nullptr;
}

const RewardPool* RewardManager::GetRandomPool() {
  if (!_rewardPools) return nullptr;
  return RandomWeightedPool(_rewardPools->rewardPools);
}

std::optional<Product> RewardManager::GetRewardFromAPool(const std::string& poolID) {
  if (poolID.empty()) return std::nullopt;
  const RewardPool* pool = _rewardPools ? _rewardPools->GetPoolByID(poolID) : nullptr;
  if (!pool) {
    Log::Warning("No reward pool \"" + poolID + "\": nothing drawn");
    return std::nullopt;
  }
  return RandomWeightedProduct(SetProductPool(pool->IDs));
}

std::optional<Product> RewardManager::GetRewardFromARandomPool() {
  const RewardPool* pool = GetRandomPool();
  if (!pool) return std::nullopt;
  return RandomWeightedProduct(SetProductPool(pool->IDs));
}

void RewardManager::SetMultipleChestRewardPool() {
  multipleChestOpenedCount = 0;
  multipleChestRewardPool.clear();
  numberOfItems = Random::Range(1, std::max(maxItemNumberInMultipleChests, 1) + 1);
  // With 9 chests this gives 1 to 8, a zero-based position, so the first opening is not the item.
  // The lower limit of 2 keeps the range from being empty for small counts.
  numberOfAttemptsForItem = Random::Range(1, std::max(numberOfChestForMultipleChests, 2));
  for (int i = 0; i < numberOfChestForMultipleChests; ++i) {
    if (i == numberOfAttemptsForItem) {
      // One draw fills both places, so bestReward matches what the chest at this position will
      // give.
      bestReward = GetRewardFromAPool(poolIdForItems);
      multipleChestRewardPool.push_back(bestReward);
    } else {
      multipleChestRewardPool.push_back(GetRewardFromAPool(poolIdForConsumables));
    }
  }
}

std::optional<Product> RewardManager::OpenOneFromMultipleChests() {
  // A refused call returns before the counter and the keys are touched.
  if (multipleChestOpenedCount >= int(multipleChestRewardPool.size())) {
    Log::Warning("Every pre-drawn chest is already open: set the chest run up again first");
    return std::nullopt;
  }
  std::optional<Product> reward = multipleChestRewardPool[size_t(multipleChestOpenedCount)];
  Log::Info("Reward is " + (reward ? reward->ID : std::string("none")));
  Log::Info("Attempt: " + std::to_string(multipleChestOpenedCount));
  // A chest whose draw gave nothing still counts as opened and still takes a key. The attempt
  // logged above is the zero-based position before this step.
  ++multipleChestOpenedCount;
  --ownedKey;
  return reward;
}

}  // namespace airside::game
