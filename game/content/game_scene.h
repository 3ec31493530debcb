#pragma once
#include "engine/core/scene.h"

namespace airside::game {
// The game scene (build index 1): managers, loading screen, cameras, panels.
void BuildGameScene(Scene& scene);
}  // namespace airside::game
