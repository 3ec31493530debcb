#pragma once
// Sets the engine's target frame rate before its first frame.
#include "engine/core/component.h"
#include "engine/core/time.h"

namespace airside::game {

class SetFps : public Component {
 public:
  int fps = 60;
  void Start() override { Time::SetTargetFrameRate(fps); }
};

}  // namespace airside::game
