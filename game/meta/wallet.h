#pragma once
// The player's coins and keys: the one place that awards and spends them. Balances live in the player record
// (the data store); the wallet adds the rules (no negative awards, spending refuses when short, at most three
// banked keys) and tells its listeners (the coin counter, the key slots) after every change.
#include <functional>
#include <vector>

#include "engine/core/engine_system.h"

namespace airside::game {

struct WalletChange {
  int coinsBefore = 0, coins = 0;
  int keysBefore = 0, keys = 0;
  int CoinDelta() const { return coins - coinsBefore; }
  int KeyDelta() const { return keys - keysBefore; }
};

class Wallet : public EngineSystem {
 public:
  using Listener = std::function<void(const WalletChange&)>;
  static constexpr int kMaxKeys = 3;

  // The wallet of the current engine; creating it connects it to the level flow (won keys are banked here).
  static Wallet& Current();

  int Coins() const;
  int Keys() const;

  // Adds coins; a negative or zero amount is refused (spending goes through SpendCoins).
  bool AwardCoins(int amount);
  // Takes coins when the balance covers them; false (and nothing taken) when it is short.
  bool SpendCoins(int amount);
  // Banks keys up to kMaxKeys; what goes over the cap is dropped.
  bool AwardKeys(int count);
  // Takes keys when the bank holds them.
  bool SpendKeys(int count);
  // Empties the bank (the chest panel takes every key at once).
  void ResetKeys();

  // Called after each change, in subscription order; the id unsubscribes.
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  bool Apply(int coinDelta, int keyDelta);

  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace airside::game
