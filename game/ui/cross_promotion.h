#pragma once
// The cross-promotion window as the panels see it: each call is skipped while there is no window (a test
// scene, or a launch without the start-up scene).
#include "game/sdk/cross_manager.h"

namespace airside::game {

inline void ShowCrossPromo() {
  if (CrossManager* promo = CrossManager::instance.Get()) promo->ShowPromo();
}
inline void HideCrossPromo() {
  if (CrossManager* promo = CrossManager::instance.Get()) promo->HidePromo();
}
inline bool CrossPromoPlaying() {
  CrossManager* promo = CrossManager::instance.Get();
  return promo && promo->IsPromoPlaying();
}

}  // namespace airside::game
