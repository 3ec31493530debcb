/*
 * Defines the built-in motions as pure functions of seconds and keeps them in a map by name, next
 * to whatever is registered later. A function returns an offset from rest, meaning no move, no
 * turn and scale 1. The play-once motions come back to rest at their registered length, so leaving
 * them causes no jump.
 */
#include "engine/media/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/engine.h"

namespace airside {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

AnimationPose Idle(float t) {  // slow breathing
  AnimationPose p;
  float s = std::sin(kTwoPi * t / 2.4f);
  p.position.y = 0.015f * s;
  p.scale = {1 - 0.005f * s, 1 + 0.012f * s, 1 - 0.005f * s};
  return p;
}
AnimationPose Walk(float t) {  // two steps per cycle: bob up on each, sway side to side
  AnimationPose p;
  float phase = kTwoPi * t / 0.6f;
  // At t = 0.15 and t = 0.45 the bob is at its full 0.06, while the roll is +4 and then -4
  // degrees.
  p.position.y = 0.06f * std::abs(std::sin(phase));
  p.eulerDegrees = {3.0f, 0, 4.0f * std::sin(phase)};
  return p;
}
AnimationPose Cheer(float t) {  // two hops with arms-up stretch
  AnimationPose p;
  float hop = std::abs(std::sin(kTwoPi * t / 1.0f));
  p.position.y = 0.4f * hop;
  p.scale = {1 - 0.04f * hop, 1 + 0.08f * hop, 1 - 0.04f * hop};
  p.eulerDegrees.z = 6.0f * std::sin(kTwoPi * t);
  return p;
}
AnimationPose Angry(float t) {  // fast head shake fading out
  AnimationPose p;
  // The fade is linear and reaches 0 at 0.8 s, after four full shakes; at t = 0.4 the swing is
  // down to 9 degrees.
  p.eulerDegrees.y = 18.0f * std::sin(kTwoPi * 5.0f * t) * std::max(0.0f, 1 - t / 0.8f);
  p.position.y = -0.03f * std::sin(kPi * std::min(1.0f, t / 0.8f));
  return p;
}
AnimationPose Wave(float t) {  // rocking side to side, swelling then settling
  AnimationPose p;
  p.eulerDegrees.z = 12.0f * std::sin(kTwoPi * 2.0f * t) * std::sin(kPi * std::min(1.0f, t / 1.2f));
  return p;
}
AnimationPose Nod(float t) {  // two forward nods
  AnimationPose p;
  p.eulerDegrees.x = 14.0f * std::max(0.0f, std::sin(kTwoPi * t / 0.45f));
  return p;
}
}  // namespace

AnimationClipLibrary& AnimationClipLibrary::Current() { return Engine::Current().System<AnimationClipLibrary>(); }

AnimationClipLibrary::AnimationClipLibrary() {
  // For a looping clip the length must be a whole number of the function's periods, or the pose
  // jumps at the wrap.
  Register({"idle", 2.4f, true, Idle});
  Register({"walk", 0.6f, true, Walk});
  Register({"cheer", 1.0f, false, Cheer});
  Register({"angry", 0.8f, false, Angry});
  Register({"wave", 1.2f, false, Wave});
  Register({"nod", 0.9f, false, Nod});
}

void AnimationClipLibrary::Register(AnimationClip clip) {
  AIRSIDE_ASSERT(!clip.name.empty() && clip.sample && clip.length > 0,
                 "give an animation clip a name, a sample function and a positive length");
  std::string key = clip.name;
  // Replacing a clip assigns into the existing map node, so pointers from Find stay valid and see
  // the new clip.
  clips_[key] = std::move(clip);
}

const AnimationClip* AnimationClipLibrary::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace airside
