#pragma once
// Procedural animation clips: functions of time giving a small local offset (move, turn, scale) that an
// Animator layers on top of whatever else moves the object. Clips are found by name in the library;
// built in: "idle", "walk" (loops), "cheer", "angry", "wave", "nod" (play once).
#include <functional>
#include <map>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace airside {

struct AnimationPose {
  vec3 position{0};
  vec3 eulerDegrees{0};
  vec3 scale{1};
  static AnimationPose Lerp(const AnimationPose& a, const AnimationPose& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.eulerDegrees, b.eulerDegrees, t), glm::mix(a.scale, b.scale, t)};
  }
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds (one cycle for a looping clip)
  bool loop = false;
  std::function<AnimationPose(float seconds)> sample;
};

class AnimationClipLibrary : public EngineSystem {
 public:
  static AnimationClipLibrary& Current();
  AnimationClipLibrary();
  // Adds or replaces a clip; game content registers its own moves here.
  void Register(AnimationClip clip);
  const AnimationClip* Find(const std::string& name) const;

 private:
  std::map<std::string, AnimationClip> clips_;
};

}  // namespace airside
