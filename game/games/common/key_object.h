#pragma once
// A key placed in a level: touched by a tool or body of the game (tags below), it is collected for the
// level. It is banked only if the level is won (the sub-game's win banks `gotKey`).
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside::game {

class KeyObject : public Component {
 public:
  static constexpr std::array<std::string_view, 4> kCollectorTags = {"SprayCollider", "Cleaner", "SuitcaseTag",
                                                                     "Player"};
  // Replayed where the key was; detached so it outlives the key.
  Ref<GameObject> collectFX;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  // Collects the key for the current level (also what a touch by a collector does).
  void Collect();
  bool collected() const { return collected_; }

 private:
  bool collected_ = false;
};

// Registers the "Key" template: a golden key with a trigger, its sparkle and the KeyObject.
void RegisterKeyTemplate();

}  // namespace airside::game
