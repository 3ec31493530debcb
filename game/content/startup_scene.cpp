#include "game/content/startup_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace airside::game {

namespace {
// Hands over to the game scene after the first frame; the service bootstrap replaces this.
class StartupHandOver : public Component {
 public:
  void Start() override { SceneManager::LoadScene(1); }
};
}  // namespace

void BuildStartupScene(Scene&) { GameObject::Create("Startup")->AddComponent<StartupHandOver>(); }

}  // namespace airside::game
