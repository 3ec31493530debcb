/*
 * Binds build indexes 0 and 1 to a scene name and a builder, which is passed the scene.
 */
#include "game/content/game_scenes.h"

#include "engine/core/scene.h"
#include "game/content/game_scene.h"
#include "game/content/startup_scene.h"

namespace airside::game {

void RegisterGameScenes() {
  SceneManager::Register(0, "Startup", [](Scene& s) { BuildStartupScene(s); });
  SceneManager::Register(1, "Game", [](Scene& s) { BuildGameScene(s); });
}

}  // namespace airside::game
