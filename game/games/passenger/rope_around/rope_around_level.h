#pragma once
// The yard: its layouts of barrels and obstacles, the finish, the cheering figure and the effects; and the
// pieces that watch the rope (barrels light green, obstacles red while the rope lies against them).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/kits/rope.h"
#include "engine/media/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/level.h"

namespace airside::game {

class RopeAroundGame;

// What a barrel and an obstacle share: the rope particle closest to the piece and whether it is near enough.
class RopeAroundPiece : public Component {
 public:
  Ref<Rope> rope;
  float activationDistance = 1.5f;
  Ref<MeshRenderer> meshRenderer;
  Ref<RopeAroundGame> ropeAroundGame;
  int index = -1;
  float distance = 0;
  bool isTouching = false;
  Color originalColor;

  void Start() override;
  void FixedUpdate() override;

 protected:
  virtual void OnTouch() = 0;
  virtual void OnLeave() = 0;
  void Paint(Color color);
};

class RopeAroundBarrel : public RopeAroundPiece {
 public:
  Ref<GameObject> fx;

 protected:
  void OnTouch() override;
  void OnLeave() override;
};

class RopeAroundObstacle : public RopeAroundPiece {
 protected:
  void OnTouch() override;
  void OnLeave() override;
};

class RopeAroundFinish : public Component {
 public:
  static constexpr const char* kPlayerTag = "Player";
  void OnTriggerEnter(Collider* other) override;
};

class RopeAroundLevelLayout : public Component {
 public:
  std::vector<Ref<RopeAroundBarrel>> barrels;
  std::vector<Ref<RopeAroundObstacle>> obstacles;
};

class RopeAroundLevel : public Mirel::Runtime::Level {
 public:
  std::vector<Ref<RopeAroundLevelLayout>> layouts;
  Ref<RopeAroundFinish> finish;
  Ref<GameObject> winPlayer;
  Ref<GameObject> winFx;
  Ref<GameObject> finishIndicator;
  Ref<MeshRenderer> groundMeshRenderer;

  static RopeAroundLevel* current();
};

// A body riding on the rope: it follows its particle, and bodies resting on it make that particle heavier
// so the rope sags under them.
class RopeCollider : public Component {
 public:
  Ref<Rope> rope;
  float restingBodyMassMultiplier = 5;
  Ref<Rigidbody> rb;
  int particle = -1;
  int particlePivot = 0;
  float frameTotalMass = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionStay(const Collision& collision) override;
};

}  // namespace airside::game
