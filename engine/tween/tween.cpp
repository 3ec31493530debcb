/*
 * Implements the tween handle, through which game code reads, configures and steers a tween. A
 * handle holds no tween data: each call looks up the record in the current TweenSystem, so a stale
 * handle, or one used when no system exists, reads as a default and ignores changes. Setters write
 * straight into the record and return the handle for chaining, which is why they can be const.
 * From and the playback controls are passed on to the system.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_system.h"

namespace airside {

namespace {

// Finds the record behind a handle, or null. The system is handed out even when the record is
// gone, so callers must test the returned record before using it. The pointer is used at once and
// not stored, since the record can disappear later.
TweenRecord* Resolve(const Tween& t, TweenSystem** system = nullptr) {
  TweenSystem* sys = TweenSystem::CurrentOrNull();
  if (system) *system = sys;
  return sys ? sys->Find(t) : nullptr;
}

// Applies fn to the record if it still exists and returns the same handle either way, so a chain
// of setters on a dead tween runs through harmlessly.
template <class Fn>
Tween Edit(const Tween& t, Fn fn) {
  if (TweenRecord* r = Resolve(t)) fn(*r);
  return t;
}

}  // namespace

bool Tween::IsActive() const { return Resolve(*this) != nullptr; }
bool Tween::IsPlaying() const {
  TweenRecord* r = Resolve(*this);
  // A tween that has finished but is kept alive is still active, yet no longer counts as playing.
  return r && r->playing && !r->complete;
}
bool Tween::IsComplete() const {
  TweenRecord* r = Resolve(*this);
  return r && r->complete;
}
bool Tween::IsStarted() const {
  TweenRecord* r = Resolve(*this);
  return r && r->started;
}
float Tween::Duration(bool includeLoops) const {
  TweenRecord* r = Resolve(*this);
  if (!r) return 0;
  if (!includeLoops) return float(r->duration);
  // Endless loops are reported as -1, so callers must test for it before doing sums. A tween of 2
  // seconds with 3 loops gives 6; the delay is not included.
  return r->loops < 0 ? -1.f : float(r->duration * std::max(r->loops, 1));
}
float Tween::Elapsed(bool includeLoops) const {
  TweenRecord* r = Resolve(*this);
  if (!r) return 0;
  // The record's clock also counts the delay, so that is taken off, and the time spent waiting
  // reads as 0.
  double local = std::max(0.0, r->elapsed - double(r->delay));
  // The duration test also protects the division below from a zero-length tween.
  if (includeLoops || r->duration <= 0) return float(local);
  // Strips the whole loops: 5.5 seconds on the clock with a delay of 0.5 and a duration of 2 leave
  // 5, and 5 - 2 * 2 = 1.
  return float(local - std::floor(local / r->duration) * r->duration);
}
int Tween::CompletedLoops() const {
  TweenRecord* r = Resolve(*this);
  return r ? r->completedLoops : 0;
}
std::string Tween::Id() const {
  TweenRecord* r = Resolve(*this);
  return r ? r->id : std::string();
}

Tween Tween::SetId(std::string_view id) const { return Edit(*this, [&](TweenRecord& r) { r.id.assign(id); }); }
// Numbers share one id space with strings, so SetId(7) and SetId("7") mean the same tween id.
Tween Tween::SetId(int id) const { return SetId(std::to_string(id)); }
Tween Tween::SetTarget(const Object* target) const {
  return Edit(*this, [&](TweenRecord& r) {
    // hasTarget is kept beside the handle so that a tween without a target differs from one whose
    // target has since gone.
    r.hasTarget = target != nullptr;
    r.target = target ? target->handle() : Handle{};
    // Cleared first so that the previous target's game object does not linger when the new target
    // is null or not a component. For a component its game object is recorded too.
    r.targetObject = {};
    if (auto* c = dynamic_cast<const Component*>(target); c && c->gameObject())
      r.targetObject = static_cast<const Object*>(c->gameObject())->handle();
  });
}
Tween Tween::SetDelay(float seconds) const {
  // Negative delays become 0, which Elapsed relies on when it subtracts the delay.
  return Edit(*this, [&](TweenRecord& r) { r.delay = seconds > 0 ? seconds : 0; });
}
Tween Tween::SetEase(Ease ease, float amplitude, float period) const {
  return Edit(*this, [&](TweenRecord& r) {
    r.ease = ease;
    r.easeAmplitude = amplitude;
    r.easePeriod = period;
  });
}
Tween Tween::SetEase(EaseFunction curve) const {
  return Edit(*this, [&](TweenRecord& r) {
    // The curve must be tested before it is moved from on the next line. An empty function falls
    // back to Linear, so Custom always comes with a callable curve here.
    r.ease = curve ? Ease::Custom : Ease::Linear;
    r.customEase = std::move(curve);
  });
}
Tween Tween::SetLoops(int loops, LoopType type) const {
  return Edit(*this, [&](TweenRecord& r) {
    // The sequence measured the child's full duration when it was added; a later change of loops
    // would no longer fit its timeline.
    AIRSIDE_ASSERT(r.parent == kNoTween, "set the loops of a nested tween before adding it to its sequence");
    // Any negative count means endless and is stored as -1, and 0 counts as a single run.
    r.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r.loopType = type;
  });
}
Tween Tween::SetRelative(bool relative) const { return Edit(*this, [&](TweenRecord& r) { r.relative = relative; }); }
Tween Tween::SetAutoKill(bool autoKill) const { return Edit(*this, [&](TweenRecord& r) { r.autoKill = autoKill; }); }
Tween Tween::SetIgnoreTimeScale(bool ignore) const {
  return Edit(*this, [&](TweenRecord& r) { r.ignoreTimeScale = ignore; });
}

namespace {
template <class V>
Tween FromValue(const Tween& t, V value, bool relative) {
  TweenSystem* sys = nullptr;
  if (Resolve(t, &sys)) {
    // The packed value lives on this stack frame, so the pointer is good only during the MakeFrom
    // call. The type goes with it, as the packed form alone does not tell MakeFrom which of the
    // overloads below was used.
    TweenValue packed = TweenTraits<V>::Pack(value);
    sys->MakeFrom(t, &packed, TweenTraits<V>::kType, relative);
  }
  return t;
}
}  // namespace

Tween Tween::From(bool relative) const {
  TweenSystem* sys = nullptr;
  // A null value with type None tells the system that no explicit start value was given.
  if (Resolve(*this, &sys)) sys->MakeFrom(*this, nullptr, TweenValueType::None, relative);
  return *this;
}
Tween Tween::From(float v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(int v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(vec2 v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(vec3 v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(vec4 v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(Color v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(quat v, bool relative) const { return FromValue(*this, v, relative); }
Tween Tween::From(std::string_view text) const {
  TweenSystem* sys = nullptr;
  if (Resolve(*this, &sys)) sys->MakeTextFrom(*this, text);
  return *this;
}

// Each event has one slot: setting a callback again replaces the earlier one, and an empty
// function removes it.
Tween Tween::OnStart(std::function<void()> fn) const {
  return Edit(*this, [&](TweenRecord& r) { r.onStart = std::move(fn); });
}
Tween Tween::OnUpdate(std::function<void()> fn) const {
  return Edit(*this, [&](TweenRecord& r) { r.onUpdate = std::move(fn); });
}
Tween Tween::OnStepComplete(std::function<void()> fn) const {
  return Edit(*this, [&](TweenRecord& r) { r.onStepComplete = std::move(fn); });
}
Tween Tween::OnComplete(std::function<void()> fn) const {
  return Edit(*this, [&](TweenRecord& r) { r.onComplete = std::move(fn); });
}
Tween Tween::OnKill(std::function<void()> fn) const {
  return Edit(*this, [&](TweenRecord& r) { r.onKill = std::move(fn); });
}

// The controls hand the handle itself to the system without looking up the record first.
void Tween::Play() const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Play(*this);
}
void Tween::Pause() const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Pause(*this);
}
void Tween::TogglePause() const {
  // A finished tween is not playing, so toggling it calls Play and not Pause.
  if (IsPlaying()) Pause();
  else Play();
}
void Tween::Restart(bool includeDelay) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Restart(*this, includeDelay);
}
void Tween::Rewind(bool includeDelay) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Rewind(*this, includeDelay);
}
void Tween::Complete() const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Complete(*this);
}
void Tween::Kill(bool complete) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Kill(*this, complete);
}
void Tween::Goto(float seconds, bool andPlay) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->Goto(*this, seconds, andPlay);
}

}  // namespace airside
