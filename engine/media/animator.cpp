/*
 * Runs a state machine over named clips and layers the resulting pose on a transform. In a frame,
 * RemovePose takes the old offset off, Advance moves the clocks and takes at most one transition,
 * and ApplyPose samples the current state, blended with the previous one during a crossfade.
 * ApplyPose records the offset and the values it wrote, which is how the next RemovePose
 * recognises its own work. Transitions name states that must already exist, and the PlayWhileBool
 * and PlayOnTrigger helpers also need a default state.
 */
#include "engine/media/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/animator_system.h"

namespace airside {

static const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Float: return "float";
  }
  return "?";
}

// ---- building ----

AnimatorState& Animator::AddState(const std::string& name, const std::string& clip) {
  AIRSIDE_ASSERT(StateIndex(name) < 0, "give each animator state a distinct name");
  // A missing clip is only a warning: clips are looked up by name at each use, so one registered
  // later starts working without rebuilding the state.
  if (!AnimationClipLibrary::Current().Find(clip))
    Warn("clip:" + clip, "Animator on '" + this->name() + "': no animation clip '" + clip + "'; state '" + name +
                             "' stays still");
  states_.push_back({name, clip, 1});
  if (defaultState_ < 0) defaultState_ = 0;
  // The reference points into a vector, so it is valid only until the next AddState.
  return states_.back();
}

void Animator::SetDefaultState(const std::string& name) {
  int i = StateIndex(name);
  AIRSIDE_ASSERT(i >= 0, "add the state before making it the default");
  defaultState_ = i;
}

void Animator::AddParameter(const std::string& name, AnimatorParameterType type) {
  // An existing entry keeps its value, so several helpers can declare the same parameter as long
  // as the type agrees.
  auto [it, added] = parameters_.try_emplace(name);
  AIRSIDE_ASSERT(added || it->second.type == type, "an animator parameter keeps one kind (bool, trigger or float)");
  it->second.type = type;
}

void Animator::AddTransition(AnimatorTransition transition) {
  AIRSIDE_ASSERT(StateIndex(transition.to) >= 0, "add the target state before a transition into it");
  AIRSIDE_ASSERT(transition.from.empty() || StateIndex(transition.from) >= 0,
                 "add the source state before a transition out of it");
  transitions_.push_back(std::move(transition));
}

void Animator::PlayWhileBool(const std::string& parameter, const std::string& state) {
  AIRSIDE_ASSERT(defaultState_ >= 0, "add the default state before PlayWhileBool");
  AddParameter(parameter, AnimatorParameterType::Bool);
  // The default state's name is read now; a later SetDefaultState does not redirect the
  // transitions made here.
  const std::string& home = states_[size_t(defaultState_)].name;
  // From the default state only, so a held bool never cuts a one-off (cheer, wave) short.
  AddTransition({home, state, {{AnimatorCondition::Mode::If, parameter, 0}}});
  AddTransition({state, home, {{AnimatorCondition::Mode::IfNot, parameter, 0}}});
}

void Animator::PlayOnTrigger(const std::string& parameter, const std::string& state) {
  AIRSIDE_ASSERT(defaultState_ >= 0, "add the default state before PlayOnTrigger");
  AddParameter(parameter, AnimatorParameterType::Trigger);
  int s = StateIndex(state);
  const AnimationClip* clip = s >= 0 ? AnimationClipLibrary::Current().Find(states_[size_t(s)].clip) : nullptr;
  // A state without a clip counts as play-once. Its normalizedTime is 1, so the ExitTime
  // transition below takes it back on the next Advance.
  bool once = !clip || !clip->loop;
  // A play-once state restarts when triggered again; a looping one just carries on.
  AddTransition({"", state, {{AnimatorCondition::Mode::If, parameter, 0}}, once});
  if (once && s != defaultState_)
    AddTransition({state, states_[size_t(defaultState_)].name, {{AnimatorCondition::Mode::ExitTime, "", 0}}});
}

// ---- parameters ----

void Animator::Warn(const std::string& key, const std::string& line) const {
  // Keys carry a prefix such as "param:" or "state:", so a parameter and a state with the same
  // name do not silence each other's warning.
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning(line);
}

const Animator::Parameter* Animator::Find(const std::string& name, AnimatorParameterType wanted, const char* op) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Warn("param:" + name, "Animator on '" + this->name() + "': " + op + " of unknown parameter '" + name + "' ignored");
    return nullptr;
  }
  if (it->second.type != wanted) {
    Warn("kind:" + name, "Animator on '" + this->name() + "': parameter '" + name + "' is a " +
                             TypeName(it->second.type) + ", not a " + TypeName(wanted) + "; " + op + " ignored");
    return nullptr;
  }
  return &it->second;
}
Animator::Parameter* Animator::Find(const std::string& name, AnimatorParameterType wanted, const char* op) {
  // This overload runs on a non-const Animator, so removing the const added for the shared lookup
  // is legal.
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, wanted, op));
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}
bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Bool, "GetBool");
  return p && p->boolValue;
}
void Animator::SetTrigger(const std::string& name) {
  // The flag stays set until a transition consumes it or ResetTrigger clears it. It can therefore
  // be set before the state that waits for it is reached, and setting it twice before then counts
  // once.
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}
float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->floatValue : 0.0f;
}

void Animator::Play(const std::string& stateName) {
  int i = StateIndex(stateName);
  if (i < 0) {
    Warn("state:" + stateName, "Animator on '" + name() + "': Play of unknown state '" + stateName + "' ignored");
    return;
  }
  // A fade of 0 also ends a crossfade in progress, and playing the current state restarts it.
  Enter(i, 0);
}

// ---- state machine ----

int Animator::StateIndex(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return -1;
}

const std::string& Animator::currentStateName() const {
  // Gives the function something to return by reference before a state has been entered.
  static const std::string kNone;
  return current_ >= 0 ? states_[size_t(current_)].name : kNone;
}

float Animator::ClipLength(int state) const {
  const AnimationClip* c = AnimationClipLibrary::Current().Find(states_[size_t(state)].clip);
  return c ? c->length : 0.0f;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  float len = ClipLength(current_);
  return len > 0 ? time_ / len : 1.0f;
}

// Triggers are cleared only after every condition has held, so a transition that fails on another
// condition leaves them for the next candidate. An empty condition list holds at once.
bool Animator::ConditionsHold(const AnimatorTransition& t, bool consume) {
  for (const AnimatorCondition& c : t.conditions) {
    bool holds = false;
    if (c.mode == AnimatorCondition::Mode::ExitTime) {
      holds = normalizedTime() >= 1.0f;
    } else {
      auto it = parameters_.find(c.parameter);
      // An undeclared parameter blocks the transition, even for IfNot, and logs nothing.
      if (it == parameters_.end()) return false;
      const Parameter& p = it->second;
      switch (c.mode) {
        case AnimatorCondition::Mode::If: holds = p.boolValue; break;
        case AnimatorCondition::Mode::IfNot: holds = !p.boolValue; break;
        case AnimatorCondition::Mode::Greater: holds = p.floatValue > c.threshold; break;
        case AnimatorCondition::Mode::Less: holds = p.floatValue < c.threshold; break;
        case AnimatorCondition::Mode::ExitTime: break;
      }
    }
    if (!holds) return false;
  }
  if (consume)
    for (const AnimatorCondition& c : t.conditions)
      if (auto it = parameters_.find(c.parameter); it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger)
        it->second.boolValue = false;
  return true;
}

void Animator::Enter(int state, float fade) {
  // Only one outgoing state is kept. A transition during a crossfade fades from the current state
  // at full weight and forgets the older one.
  if (current_ >= 0 && fade > 0) {
    previous_ = current_;
    previousTime_ = time_;
    fadeElapsed_ = 0;
    fadeDuration_ = fade;
  } else {
    previous_ = -1;
    fadeElapsed_ = fadeDuration_ = 0;
  }
  current_ = state;
  time_ = 0;
}

void Animator::Advance(float deltaTime) {
  if (current_ < 0) {
    if (defaultState_ < 0) return;
    Enter(defaultState_, 0);
  }
  float dt = deltaTime * speed;
  time_ += dt * states_[size_t(current_)].speed;
  if (previous_ >= 0) {
    previousTime_ += dt * states_[size_t(previous_)].speed;
    // The fade follows the animator's speed but not the states' own: at speed 2, a duration of
    // 0.12 takes 0.06 seconds.
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) previous_ = -1;
  }
  // Any-state transitions first, then the current state's; at most one per frame.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < transitions_.size(); ++i) {
      const AnimatorTransition& t = transitions_[i];
      bool fromAny = t.from.empty();
      // Pass 0 considers only transitions with an empty source, pass 1 only those leaving the
      // current state. Within a pass, the order of the AddTransition calls decides.
      if (pass == 0 ? !fromAny : (fromAny || t.from != states_[size_t(current_)].name)) continue;
      int to = StateIndex(t.to);
      if (to == current_ && !t.canTransitionToSelf) {
        ConditionsHold(t, true);  // a trigger aimed at the state already playing is spent, not kept for later
        continue;
      }
      if (ConditionsHold(t, true)) {
        Enter(to, t.duration);
        // Enter has changed current_, so carrying on would match later transitions against the new
        // state and could run through several states in one frame.
        return;
      }
    }
  }
}

AnimationPose Animator::Sample(int state, float time) const {
  const AnimationClip* c = AnimationClipLibrary::Current().Find(states_[size_t(state)].clip);
  if (!c) return {};
  // A looping clip wraps and a play-once clip holds its end: time 1.5 becomes 0.3 for a loop of
  // length 0.6, but 0.8 for a single play of length 0.8. Register insists on a positive length,
  // which fmod needs.
  float t = c->loop ? std::fmod(time, c->length) : std::min(time, c->length);
  return c->sample(t);
}

// ---- pose ----

Transform* Animator::Target() {
  // The search runs once, so changing modelName or adding the child after the first ApplyPose has
  // no effect.
  if (!targetResolved_) {
    targetResolved_ = true;
    Transform* model = transform()->Find(modelName);
    target_ = model ? model : transform();
  }
  return target_.Get();
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  Transform* t = Target();
  if (!t) return;
  AnimationPose pose = Sample(current_, time_);
  // The blend weight is the elapsed share of the fade: 0.03 of 0.12 seconds gives a quarter of the
  // new pose and three quarters of the old.
  if (previous_ >= 0 && fadeDuration_ > 0)
    pose = AnimationPose::Lerp(Sample(previous_, previousTime_), pose, std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f));
  t->SetLocalPosition(t->localPosition() + pose.position);
  // The offset goes on the right, so it turns about the target's own axes. RemovePose undoes it on
  // the same side, and the two must stay matched.
  t->SetLocalRotation(t->localRotation() * math::Euler(pose.eulerDegrees));
  t->SetLocalScale(t->localScale() * pose.scale);
  applied_ = pose;
  poseApplied_ = true;
  // Read back from the transform, not computed, because RemovePose compares these values for exact
  // equality.
  writtenPosition_ = t->localPosition();
  writtenRotation_ = t->localRotation();
  writtenScale_ = t->localScale();
}

void Animator::RemovePose() {
  if (!poseApplied_) return;
  // Cleared before the work so that a second call, for instance from OnDisable after the frame
  // start, cannot take the offset off twice.
  poseApplied_ = false;
  Transform* t = target_.Get();
  if (!t) return;
  // Take off only what we added; a value someone else wrote since then is their new base, keep it.
  if (t->localPosition() == writtenPosition_) t->SetLocalPosition(writtenPosition_ - applied_.position);
  // The written rotation is base * offset, so the inverse on the right leaves the base.
  // Normalizing stops rounding errors from building up frame after frame.
  if (t->localRotation() == writtenRotation_)
    t->SetLocalRotation(glm::normalize(writtenRotation_ * glm::inverse(math::Euler(applied_.eulerDegrees))));
  if (t->localScale() == writtenScale_) {
    vec3 s = applied_.scale;
    for (int k = 0; k < 3; ++k)
      if (std::abs(s[k]) < 1e-6f) s[k] = 1;  // a clip squashing to 0 cannot be undone by division
    t->SetLocalScale(writtenScale_ / s);
  }
}

void Animator::OnEnable() {
  AnimatorSystem::Current().Register(this);
  // With current_ at -1, the next Enter also drops any crossfade left over from before. Parameters
  // keep their values, including triggers still set.
  current_ = -1;  // starts again from the default state, as a re-shown object should
}

void Animator::OnDisable() {
  // Once unregistered, the system no longer calls RemovePose here, so an offset left on would
  // become part of the object's base pose.
  RemovePose();
  if (auto* sys = Engine::Current().FindSystem<AnimatorSystem>()) sys->Unregister(this);
}

}  // namespace airside
