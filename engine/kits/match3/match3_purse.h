#pragma once
// The board kit's lives and coins, as components on the host's object. Lives: a failed board costs one,
// and one comes back every refill interval (real time) up to the most; the host decides whether play
// needs one. Coins: the kit holds no money of its own; it asks the host's economy through the functions
// the host installs, so every coin moves where the game keeps them.
#include <functional>

#include "engine/core/component.h"

namespace airside::match3 {

class Match3Lives : public Component {
 public:
  int maxLives = 5;
  float refillSeconds = 20 * 60;

  int lives() const { return lives_; }
  // Seconds until the next life comes back (0 when full).
  float untilNextLife() const { return lives_ >= maxLives ? 0 : refillSeconds - sinceRefill_; }
  // One life for a failed board; false when none was left.
  bool LoseLife();
  void RefillAll();
  // Real seconds passing (the refill runs while the game is paused, too).
  void Tick(float realSeconds);

  void Awake() override { lives_ = maxLives; }
  void Update() override;

 private:
  int lives_ = 5;
  float sinceRefill_ = 0;
};

class Match3Coins : public Component {
 public:
  std::function<int()> balance;
  std::function<void(int)> award;
  std::function<bool(int)> spend;

  int Balance() const { return balance ? balance() : 0; }
  void Award(int amount) {
    if (award && amount > 0) award(amount);
  }
  // False when the host refuses (short of coins) or no economy is connected.
  bool Spend(int amount) { return amount >= 0 && spend && spend(amount); }
};

}  // namespace airside::match3
