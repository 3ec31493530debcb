/*
 * Plays one run of the chest panel: Begin fixes the winning opening and fills the keys, and each
 * Open spends a key and pays out at once. Until Begin has run there are no keys, so Open gives
 * nothing.
 */
#include "game/meta/chest_run.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/data_manager.h"
#include "game/meta/wallet.h"

namespace airside::game {

int MultipleChestRun::DrawChestCoins() { return 5 * Random::Range(1, 21); }
int MultipleChestRun::DrawPrizeCoins() { return 5 * Random::Range(100, 201); }

void MultipleChestRun::Begin(std::optional<int> item) {
  chestOpenCount = 0;
  ownedKey = kKeysPerSet;
  // The upper bound of Range is exclusive, hence the added one.
  bestRewardCount = Random::Range(1, kChests + 1);
  bestItem = item;
}

std::optional<ChestOpening> MultipleChestRun::Open() {
  if (ownedKey <= 0 || chestOpenCount >= kChests) return std::nullopt;
  --ownedKey;
  ++chestOpenCount;
  ChestOpening opening;
  // Compares the number of openings so far, so which chest the player picks makes no difference.
  opening.best = chestOpenCount == bestRewardCount;
  if (opening.best && bestItem) {
    opening.item = bestItem;
    if (DataManager* data = DataManager::Instance()) data->AddToOpenedRoomItems(std::to_string(*bestItem));
    else Log::Error("A chest gave room item " + std::to_string(*bestItem) + " with no player record to keep it");
  } else {
    opening.coins = opening.best ? DrawPrizeCoins() : DrawChestCoins();
    Wallet::Current().AwardCoins(opening.coins);
  }
  return opening;
}

// Sets the count instead of adding to it; State offers the video only at zero keys, where both
// come to three.
void MultipleChestRun::RewardMoreKeys() { ownedKey = kKeysPerSet; }

MultipleChestRun::Next MultipleChestRun::State() const {
  // Checked before the keys, as the ninth opening can also spend the last key.
  if (chestOpenCount >= kChests) return Next::Done;
  return ownedKey > 0 ? Next::OpenMore : Next::WatchAd;
}

}  // namespace airside::game
