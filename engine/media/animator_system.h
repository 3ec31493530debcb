#pragma once
// Runs every enabled Animator: poses are added after routines and tweens (so LateUpdate and the camera see
// them) and removed at the start of the next frame (so game code and physics see the object's own pose).
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace airside {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem& Current();
  int order() const override { return 1000; }  // after the tween system in the same phase
  void OnFrameBegin() override;
  void OnAfterRoutines() override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  int count() const { return int(animators_.size()); }

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace airside
