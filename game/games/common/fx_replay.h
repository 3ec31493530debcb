#pragma once
// Effects are replayed by switching their object off and on again (they play when enabled).
#include "engine/core/game_object.h"

namespace airside::game::props {

inline void Replay(GameObject* fx) {
  if (!fx) return;
  fx->SetActive(false);
  fx->SetActive(true);
}

}  // namespace airside::game::props
