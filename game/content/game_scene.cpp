#include "game/content/game_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace airside::game {

namespace {
class GameSceneReady : public Component {
 public:
  void Start() override { Log::Info("Game scene ready"); }
};
}  // namespace

void BuildGameScene(Scene&) { GameObject::Create("Game")->AddComponent<GameSceneReady>(); }

}  // namespace airside::game
