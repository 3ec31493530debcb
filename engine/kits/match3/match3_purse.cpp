/*
 * Takes lives away on a loss and gives them back as unscaled time gathers, carrying any remainder
 * towards the next life.
 */
#include "engine/kits/match3/match3_purse.h"

#include <algorithm>

#include "engine/core/time.h"

namespace airside::match3 {

bool Match3Lives::LoseLife() {
  if (lives_ <= 0) return false;
  if (lives_ == maxLives) sinceRefill_ = 0;  // the refill clock starts with the first missing life
  --lives_;
  return true;
}

void Match3Lives::RefillAll() {
  lives_ = maxLives;
  sinceRefill_ = 0;
}

void Match3Lives::Tick(float realSeconds) {
  if (lives_ >= maxLives || refillSeconds <= 0) return;
  sinceRefill_ += realSeconds;
  // One long step can return several lives: with two missing, 2500 seconds at 1200 each return
  // both.
  while (sinceRefill_ >= refillSeconds && lives_ < maxLives) {
    sinceRefill_ -= refillSeconds;
    ++lives_;
  }
  if (lives_ >= maxLives) sinceRefill_ = 0;
}

void Match3Lives::Update() { Tick(Time::unscaledDeltaTime()); }

}  // namespace airside::match3
