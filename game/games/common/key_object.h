#pragma once
// A level key: placed in a level template, collected when a tool or body of the mini-game touches it. The
// level's sub-game then carries the key (banked only if the level is won), the HUD lights the slot of the key
// being earned, and the key bursts into its collect effect.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside {
class Collider;
}

namespace airside::game {

class KeyObject : public Component {
 public:
  static constexpr const char* kCollectedLog = "KeyDestroyed";

  // Detached from the key when it is collected, so the burst outlives it.
  Ref<GameObject> collectFX;

  // Whether this collider's object is one that can pick a key up.
  static bool CanCollect(const GameObject& toucher);

  void OnTriggerEnter(Collider* other) override;
  void KeyDestroyed();
  bool collected() const { return collected_; }

 private:
  bool collected_ = false;
};

// A key prop at a local position: a gold key that turns slowly, its trigger and its collect burst.
KeyObject* BuildKey(Transform* parent, vec3 localPosition, float scale = 1);
// The "Key" template: a small key lying flat (turning in its plane) for levels that place keys by template.
void RegisterKeyTemplate();

}  // namespace airside::game
