#pragma once
// One foam spot on the glass (a trigger): the spray foams it once, the cleaning tool wipes it once; a wiped
// spot shrinks away and removes itself.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace airside::game {

class WindowGameFoamManager : public Component {
 public:
  static constexpr const char* kSprayTag = "SprayCollider";
  static constexpr const char* kCleanerTag = "Cleaner";

  Ref<GameObject> foamObject;
  float foamDestroySpeed = 0.35f;
  bool isSprayCompleted = false;
  bool isCleanCompleted = false;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  // Counts the spot as wiped and removes it.
  void DeactivateObject();

 private:
  void Foam();
  void Wipe();
};

}  // namespace airside::game
