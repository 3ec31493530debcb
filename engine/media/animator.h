#pragma once
// Animator: a small state machine of procedural clips driven by bool, trigger and float parameters, e.g.
//   anim->AddState("idle", "idle");           // the first state is the default
//   anim->PlayWhileBool("walk", "walk");      // bool "walk" true: walk; false: back to idle
//   anim->PlayOnTrigger("win", "cheer");      // trigger "win": cheer once, then idle
// Clips animate the child named "model" when there is one, else this object, as local offsets added after
// the frame's own movement and taken off again before the next frame, so they never fight other motion.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/media/animation_clip.h"

namespace airside {

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, ExitTime };  // ExitTime: the state's clip has played through
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
  bool canTransitionToSelf = false;
  float duration = 0.12f;  // crossfade seconds
};

struct AnimatorState {
  std::string name;
  std::string clip;
  float speed = 1;
};

class Animator : public Component {
 public:
  float speed = 1;
  std::string modelName = "model";

  // Building the machine (game content does this once).
  AnimatorState& AddState(const std::string& name, const std::string& clip);
  void SetDefaultState(const std::string& name);
  void AddParameter(const std::string& name, AnimatorParameterType type);
  void AddTransition(AnimatorTransition transition);
  void PlayWhileBool(const std::string& parameter, const std::string& state);
  // A trigger into a play-once state returns to the default state when the clip ends; into a looping
  // state it stays until another transition.
  void PlayOnTrigger(const std::string& parameter, const std::string& state);

  // Parameters. Unknown names and wrong kinds are logged once and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  // Jumps straight into a state, from its start.
  void Play(const std::string& stateName);

  const std::string& currentStateName() const;
  bool IsInState(const std::string& name) const { return currentStateName() == name; }
  float normalizedTime() const;  // 0..1 over one clip length (grows past 1 for loops)
  bool IsInTransition() const { return fadeElapsed_ < fadeDuration_; }
  AnimationPose currentPose() const { return applied_; }

  // Frame hooks, run by the animator system: evaluate and add the pose; take it off again.
  void Advance(float deltaTime);
  void ApplyPose();
  void RemovePose();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false;
    float floatValue = 0;
  };
  Parameter* Find(const std::string& name, AnimatorParameterType wanted, const char* op);
  const Parameter* Find(const std::string& name, AnimatorParameterType wanted, const char* op) const;
  void Warn(const std::string& key, const std::string& line) const;
  int StateIndex(const std::string& name) const;
  bool ConditionsHold(const AnimatorTransition& t, bool consume);
  void Enter(int state, float fade);
  float ClipLength(int state) const;
  AnimationPose Sample(int state, float time) const;
  Transform* Target();

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, Parameter> parameters_;
  int defaultState_ = -1;
  int current_ = -1;
  float time_ = 0;
  int previous_ = -1;
  float previousTime_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;

  Ref<Transform> target_;
  bool targetResolved_ = false;
  bool poseApplied_ = false;
  AnimationPose applied_;
  vec3 writtenPosition_{0};
  quat writtenRotation_{1, 0, 0, 0};
  vec3 writtenScale_{1};
  mutable std::vector<std::string> warned_;
};

}  // namespace airside
