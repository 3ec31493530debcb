#pragma once
// Destroys an object from inside its own creation callback. Outside a frame (scene builders, tests) the
// engine destroys at once, which would free the component while its Awake is still running; such objects are
// deactivated now and destroyed at the start of the next frame instead.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"

namespace airside::game {

class DeferredDestroy : public EngineSystem {
 public:
  void OnFrameBegin() override {
    for (auto& object : pending)
      if (object) GameObject::Destroy(object.Get());
    pending.clear();
  }
  std::vector<Ref<GameObject>> pending;
};

inline void DestroyFromAwake(GameObject* object) {
  Engine& engine = Engine::Current();
  if (engine.inFrame()) {
    GameObject::Destroy(object);
    return;
  }
  object->SetActive(false);
  engine.System<DeferredDestroy>().pending.push_back(object);
}

}  // namespace airside::game
