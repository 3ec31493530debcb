#pragma once
#include "engine/core/scene.h"

namespace airside::game {
// The start-up scene (build index 0): bootstrap of the services, then the game scene.
void BuildStartupScene(Scene& scene);
}  // namespace airside::game
