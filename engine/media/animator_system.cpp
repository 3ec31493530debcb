/*
 * Holds the animators that registered in OnEnable and drives them in two phases: the frame start
 * strips last frame's poses, and the phase after routines advances each active animator before
 * applying its new pose.
 */
#include "engine/media/animator_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/media/animator.h"

namespace airside {

AnimatorSystem& AnimatorSystem::Current() { return Engine::Current().System<AnimatorSystem>(); }

void AnimatorSystem::Register(Animator* animator) {
  Ref<Animator> ref(animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimatorSystem::Unregister(Animator* animator) {
  Ref<Animator> ref(animator);
  // Empty references are swept out on the same pass.
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                  [&](const Ref<Animator>& r) { return r == ref || !r; }),
                   animators_.end());
}

void AnimatorSystem::OnFrameBegin() {
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i].Get()) a->RemovePose();
}

void AnimatorSystem::OnAfterRoutines() {
  float dt = Time::deltaTime();
  // An index survives the vector growing, should a clip's sample function enable another animator
  // during the loop.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(dt);
    a->ApplyPose();
  }
}

}  // namespace airside
