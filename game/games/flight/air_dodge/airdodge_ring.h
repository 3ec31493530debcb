#pragma once
// A ring along the way: flying through it with the fuselage collects it (a sparkle and a buzz).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside::game {

class AirdodgeRing : public Component {
 public:
  Ref<GameObject> ringObject;
  Ref<GameObject> getRingFx;
  Ref<Collider> col;

  // Re-armed whenever the ring comes round again.
  void OnEnable() override;
  void GetRing();
  bool collected() const;
};

}  // namespace airside::game
