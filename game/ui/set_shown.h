#pragma once
// Shows or hides a panel part that may not exist (content decides which parts a panel has).
#include "engine/core/game_object.h"

namespace airside::game {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}
template <class C>
void SetShown(const Ref<C>& component, bool shown) {
  if (C* c = component.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace airside::game
