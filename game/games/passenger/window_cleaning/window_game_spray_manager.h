#pragma once
// The tool holder under the finger: while a finger is held in play it sits at the finger's point at a fixed
// depth in front of the glass, spraying (the bottle) or wiping (the cleaning tool, once it is out).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace airside::game {

class WindowGameSprayManager : public Component {
 public:
  Ref<Collider> sprayCollider;
  bool canSpray = false;
  Ref<GameObject> sprayBottle;
  Ref<ParticleSystem> sprayParticle;
  float zDistance = 10;

  void Start() override;
  void Update() override;
};

// Drops a short-lived collider under the held finger every frame; a release takes one away at once.
class WindowGameColliderSpawner : public Component {
 public:
  static constexpr const char* kColliderName = "ColliderSphere(Clone)";
  static constexpr float kDepth = 8.5f;
  // How long a dropped collider lives: a long press must not pile them up.
  static constexpr float kColliderLife = 0.5f;

  std::string colliderTemplate = "ColliderSphere";

  void Update() override;
  void OnDestroy() override;

 private:
  // Dropped colliders are kept and reused (switched off when their time is up): a held finger drops one a
  // frame, and making a new object each time allocated every frame of play.
  struct Dropped {
    Ref<GameObject> object;
    float expires = 0;
  };
  void Drop(vec3 at);
  std::vector<Dropped> dropped_;
};

}  // namespace airside::game
