#pragma once
// A key placed in a level: touched by the tool or body of the mini-game (tags "SprayCollider", "Cleaner",
// "SuitcaseTag", "Player") it is collected for this level; the key is banked only if the level is won.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside::game {

class KeyObject : public Component {
 public:
  Ref<GameObject> collectFX;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;

  bool collected() const { return collected_; }
  // Whether a collider with this tag can pick a key up.
  static bool CollectsKeys(const GameObject& toucher);

 private:
  bool collected_ = false;
};

// A golden key (ring, shaft and teeth) turning over the spot, with its trigger and its collection burst.
KeyObject* BuildKey(Transform* parent, vec3 position, float size = 1);

}  // namespace airside::game
