#pragma once
// A small interface effect that plays each time its object is enabled (effects are replayed by switching
// their object off and on): the element scales from `scaleFrom` to `scaleTo` and, when fading, its image
// fades out. Used for the key pick-up burst, the coin counter flash and panel entrances.
#include "engine/core/component.h"
#include "engine/tween/ease.h"

namespace airside::game {

class ReplayEffect : public Component {
 public:
  float scaleFrom = 0.6f;
  float scaleTo = 1.0f;
  float duration = 0.25f;
  Ease ease = Ease::OutBack;
  bool fadeOut = false;

  void OnEnable() override;
};

}  // namespace airside::game
