#include "game/content/game_scenes.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace airside::game {

namespace {
// Start-up scene: hands over to the game scene once its first frame has run.
class StartupLoader : public Component {
 public:
  void Start() override {
    Log::Info("Start-up scene ready");
    SceneManager::LoadScene(1);
  }
};
class GameSceneMarker : public Component {
 public:
  void Start() override { Log::Info("Game scene ready"); }
};
}  // namespace

void RegisterGameScenes() {
  SceneManager::Register(0, "Startup", [](Scene&) { GameObject::Create("Startup")->AddComponent<StartupLoader>(); });
  SceneManager::Register(1, "Game", [](Scene&) { GameObject::Create("Game")->AddComponent<GameSceneMarker>(); });
}

}  // namespace airside::game
