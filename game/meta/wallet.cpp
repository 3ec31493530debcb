/*
 * Changes the coins and keys of the player record and reports each change. The award and spend
 * methods check the request and pass a signed difference to Apply, the one place here that writes
 * to the record and calls the listeners. Without a player record the balances read as 0 and Apply
 * refuses.
 */
#include "game/meta/wallet.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/data_manager.h"
#include "game/core/economy_link.h"

namespace airside::game {

// AwardKeys cuts to the wallet's own constant, so a differing cap in the record must stop the
// build.
static_assert(Wallet::kMaxKeys == DataManager::kMaxKeys, "the wallet and the player record must agree on the key cap");

Wallet& Wallet::Current() {
  Engine& engine = Engine::Current();
  if (Wallet* existing = engine.FindSystem<Wallet>()) return *existing;
  Wallet& wallet = engine.System<Wallet>();
  // Reached only when the wallet is created, so the link is installed once for it. The action
  // looks the wallet up when it runs instead of holding a reference.
  EconomyLink::Install([] { Wallet::Current().AwardKeys(1); });
  return wallet;
}

int Wallet::Coins() const {
  const DataManager* data = DataManager::Instance();
  return data ? data->GetGold() : 0;
}

int Wallet::Keys() const {
  DataManager* data = DataManager::Instance();
  return data ? data->GetKeyCount() : 0;
}

bool Wallet::AwardCoins(int amount) {
  if (amount <= 0) {
    Log::Warning("Wallet: an award of " + std::to_string(amount) + " coins was refused");
    return false;
  }
  return Apply(amount, 0);
}

bool Wallet::SpendCoins(int amount) {
  // A negative amount has to be refused here, because negating it below would add coins.
  if (amount < 0 || amount > Coins()) return false;
  // Spending 0 succeeds without Apply, so listeners hear nothing.
  return amount == 0 || Apply(-amount, 0);
}

bool Wallet::AwardKeys(int count) {
  if (count <= 0) return false;
  // With 2 keys banked, an award of 3 becomes 1. With a full bank the difference is 0, yet Apply
  // still tells the listeners and returns true.
  return Apply(0, std::min(count, kMaxKeys - Keys()));
}

bool Wallet::SpendKeys(int count) {
  if (count < 0 || count > Keys()) return false;
  return count == 0 || Apply(0, -count);
}

void Wallet::ResetKeys() { Apply(0, -Keys()); }

bool Wallet::Apply(int coinDelta, int keyDelta) {
  DataManager* data = DataManager::Instance();
  if (!data) {
    Log::Error("Wallet: no player record to change (coins " + std::to_string(coinDelta) + ", keys " +
               std::to_string(keyDelta) + ")");
    return false;
  }
  WalletChange change;
  change.coinsBefore = data->GetGold();
  change.keysBefore = data->GetKeyCount();
  if (coinDelta != 0) data->SetGold(change.coinsBefore + coinDelta);
  if (keyDelta != 0) data->SetKeyCount(change.keysBefore + keyDelta);
  // Read back from the record, so listeners get the balance it really holds rather than the one
  // asked for.
  change.coins = data->GetGold();
  change.keys = data->GetKeyCount();
  // Over a snapshot: a listener may unsubscribe (or subscribe) while being told.
  std::vector<Entry> snapshot = listeners_;
  // A listener removed during this loop is still called in this round, and one added during it
  // waits for the next change.
  for (const Entry& e : snapshot) e.listener(change);
  return true;
}

int Wallet::Subscribe(Listener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void Wallet::Unsubscribe(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                   listeners_.end());
}

}  // namespace airside::game
