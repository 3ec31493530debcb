#pragma once
// The cockpit front: counts the foamed and the wiped spots. 80 % foamed ends the spraying (the dirt fades,
// every spot foams, the bottle gives way to the cleaning tool); 90 % wiped wins.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/media/animator.h"
#include "engine/render/particle_system.h"
#include "game/core/level.h"

namespace airside::game {

class WindowGameLevel : public Mirel::Runtime::Level {
 public:
  static constexpr float kSprayShare = 0.8f;
  static constexpr float kCleanShare = 0.9f;
  static constexpr float kDirtFade = 1.5f;
  static constexpr float kCleanerScale = 2.5f;

  Ref<Animator> pilot01;
  Ref<Animator> pilot02;
  Ref<Animator> passenger;
  Ref<GameObject> passenger01;
  Ref<GameObject> windowDirt;
  Ref<Transform> foamHolder;
  int currentFoamHolderChildCount = 0;
  int foamCount = 0;
  int cleanCount = 0;
  bool isCompleted = false;
  Ref<GameObject> sprayBottle;
  Ref<GameObject> cleaner;
  Ref<ParticleSystem> midGameParticle;
  Ref<ParticleSystem> winParticle;

  static WindowGameLevel* current();

  void Start() override;
  void CheckFoamComplete();
  void CheckComplete();
  // Whether the spraying is over and the cleaning tool is out.
  bool sprayPhaseOver() const { return sprayPhaseOver_; }

 private:
  bool sprayPhaseOver_ = false;
};

}  // namespace airside::game
