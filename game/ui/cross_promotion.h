#pragma once
// The cross-promotion window as the panels see it. The cross-promotion manager implements this interface;
// the helpers below find it in the scene and skip the call while there is none.
#include "engine/core/game_object.h"

namespace airside::game {

class CrossPromotion {
 public:
  virtual ~CrossPromotion() = default;
  virtual void ShowPromo() = 0;
  virtual void HidePromo() = 0;
  virtual bool IsPlaying() const = 0;

  static CrossPromotion* Find() { return GameObject::FindObjectOfType<CrossPromotion>(); }
};

inline void ShowCrossPromo() {
  if (CrossPromotion* promo = CrossPromotion::Find()) promo->ShowPromo();
}
inline void HideCrossPromo() {
  if (CrossPromotion* promo = CrossPromotion::Find()) promo->HidePromo();
}
inline bool CrossPromoPlaying() {
  CrossPromotion* promo = CrossPromotion::Find();
  return promo && promo->IsPlaying();
}

}  // namespace airside::game
