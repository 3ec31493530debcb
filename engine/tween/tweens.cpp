/*
 * Turns the static tween calls into work on the current engine's tween system. Factories obtain
 * the system, creating it if needed, ask it for a new record, then look that record up through the
 * handle and fill in accessors, end value and shape. Calls by id or target only forward to a
 * system that already exists and otherwise report 0 or false. Integer ids become text first, so
 * both kinds of id share one lookup.
 */
#include "engine/tween/tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"

namespace airside {

TweenSystem& Tweens::System() { return TweenSystem::Current(); }

Tween Tweens::MissingTarget(const char* what) {
  Log::Warning(std::string("Tweens::") + what + ": the target is missing or destroyed; no tween was made");
  return Tween();
}

// The handle was created just above, so Find is used without a null check. The record belongs to
// the system's reused pool: keep the handle, not the pointer, beyond this setup. The end value is
// stored as given, and the start is left to the getter.
Tween Tweens::Make(const Object* target, TweenValueType type, TweenGetter get, TweenSetter set, TweenValue end,
                   float duration) {
  TweenSystem& sys = System();
  Tween t = sys.NewTweener(target, type, duration);
  TweenRecord* r = sys.Find(t);
  r->get = std::move(get);
  r->set = std::move(set);
  r->endInput = end;
  return t;
}

// Text needs its shape set as well as its type, and its accessors and end go into separate text
// fields of the record.
Tween Tweens::MakeText(const Object* target, TextGetter get, TextSetter set, std::string endText, float duration) {
  TweenSystem& sys = System();
  Tween t = sys.NewTweener(target, TweenValueType::Text, duration);
  TweenRecord* r = sys.Find(t);
  r->shape = TweenShape::Text;
  r->getText = std::move(get);
  r->setText = std::move(set);
  r->textInput = std::move(endText);
  return t;
}

// Reshapes a tween already made by a factory. The handle may be dead, because Tweens::Shake passes
// on whatever To returned, including the result for a missing target; such a handle is ignored.
// Linear replaces the ease set so far, so a caller's own SetEase has to come afterwards.
void Tweens::ShapeAsShake(Tween t, vec3 strength, int vibrato, float randomness, bool fadeOut, bool rotation) {
  TweenRecord* r = System().Find(t);
  if (!r) return;
  r->shape = TweenShape::Shake;
  r->offsetKind = rotation ? OffsetKind::Rotation : OffsetKind::Vector;
  r->strength = strength;
  r->vibrato = vibrato;
  r->randomness = randomness;
  r->fadeOut = fadeOut;
  r->ease = Ease::Linear;
}

// Same contract as ShapeAsShake; the punch vector shares the strength field, and elasticity is set
// in place of randomness and fade-out.
void Tweens::ShapeAsPunch(Tween t, vec3 punch, int vibrato, float elasticity, bool rotation) {
  TweenRecord* r = System().Find(t);
  if (!r) return;
  r->shape = TweenShape::Punch;
  r->offsetKind = rotation ? OffsetKind::Rotation : OffsetKind::Vector;
  r->strength = punch;
  r->vibrato = vibrato;
  r->elasticity = elasticity;
  r->ease = Ease::Linear;
}

namespace {
// Builds a tween with neither target nor getter. With nothing to read a start from, the start is
// stored here and fixedStart marks it as given.
template <class V>
Tween ValueTween(V from, V to, float duration, std::function<void(V)> onValue) {
  TweenSetter set;
  // An empty onValue leaves the setter empty too; wrapping it would produce a setter that looks
  // callable but throws std::bad_function_call when run.
  if (onValue)
    set = [fn = std::move(onValue)](Object*, const TweenValue& in) { fn(TweenTraits<V>::Unpack(in)); };
  Tween t = Tweens::Make(nullptr, TweenTraits<V>::kType, nullptr, std::move(set), TweenTraits<V>::Pack(to), duration);
  TweenRecord* r = Tweens::System().Find(t);
  r->fixedStart = true;
  r->start = TweenTraits<V>::Pack(from);
  return t;
}
}  // namespace

// These overloads name concrete types so that a lambda can convert to std::function; template
// deduction in ValueTween would fail on a bare lambda.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> fn) {
  return ValueTween(from, to, duration, std::move(fn));
}
Tween Tweens::Value(int from, int to, float duration, std::function<void(int)> fn) {
  return ValueTween(from, to, duration, std::move(fn));
}
Tween Tweens::Value(vec2 from, vec2 to, float duration, std::function<void(vec2)> fn) {
  return ValueTween(from, to, duration, std::move(fn));
}
Tween Tweens::Value(vec3 from, vec3 to, float duration, std::function<void(vec3)> fn) {
  return ValueTween(from, to, duration, std::move(fn));
}
Tween Tweens::Value(vec4 from, vec4 to, float duration, std::function<void(vec4)> fn) {
  return ValueTween(from, to, duration, std::move(fn));
}
Tween Tweens::Value(Color from, Color to, float duration, std::function<void(Color)> fn) {
  return ValueTween(from, to, duration, std::move(fn));
}

// The text counterpart of ValueTween: the fixed start goes into textStart, and an empty callback
// again leaves the setter empty.
Tween Tweens::TypeText(std::string from, std::string to, float duration,
                       std::function<void(const std::string&)> onText) {
  TextSetter set;
  if (onText) set = [fn = std::move(onText)](Object*, const std::string& text) { fn(text); };
  Tween t = MakeText(nullptr, nullptr, std::move(set), std::move(to), duration);
  TweenRecord* r = System().Find(t);
  r->fixedStart = true;
  r->textStart = std::move(from);
  return t;
}

// The wait is the tween's duration, not its start delay: a delay of 2 makes a 2 second tween that
// drives no value, and its completion runs fn.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  Tween t = System().NewTweener(nullptr, TweenValueType::None, delay);
  return t.SetEase(Ease::Linear).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(fn));
}

Sequence Tweens::NewSequence() { return System().NewSequence(); }

// ---- by id / target ----

namespace {
// Null until the engine has a tween system, so a query or a kill issued before the first tween
// does not create one.
TweenSystem* Existing() { return TweenSystem::CurrentOrNull(); }
// Kill(7) and Kill("7") therefore match the same tweens. The temporary string outlives the call it
// is passed to, which keeps the string_view made from it valid throughout.
std::string IdText(int id) { return std::to_string(id); }
}  // namespace

int Tweens::Kill(std::string_view id, bool complete) { return Existing() ? Existing()->Kill(id, complete) : 0; }
int Tweens::Kill(int id, bool complete) { return Kill(IdText(id), complete); }
int Tweens::Kill(const Object* target, bool complete) { return Existing() ? Existing()->Kill(target, complete) : 0; }
int Tweens::Pause(std::string_view id) { return Existing() ? Existing()->Pause(id) : 0; }
int Tweens::Pause(int id) { return Pause(IdText(id)); }
int Tweens::Pause(const Object* target) { return Existing() ? Existing()->Pause(target) : 0; }
int Tweens::Play(std::string_view id) { return Existing() ? Existing()->Play(id) : 0; }
int Tweens::Play(int id) { return Play(IdText(id)); }
int Tweens::Play(const Object* target) { return Existing() ? Existing()->Play(target) : 0; }
// d is the includeDelay flag, handed on unchanged.
int Tweens::Restart(std::string_view id, bool d) { return Existing() ? Existing()->Restart(id, d) : 0; }
int Tweens::Restart(int id, bool d) { return Restart(IdText(id), d); }
int Tweens::Restart(const Object* target, bool d) { return Existing() ? Existing()->Restart(target, d) : 0; }
int Tweens::Rewind(std::string_view id, bool d) { return Existing() ? Existing()->Rewind(id, d) : 0; }
int Tweens::Rewind(int id, bool d) { return Rewind(IdText(id), d); }
int Tweens::Rewind(const Object* target, bool d) { return Existing() ? Existing()->Rewind(target, d) : 0; }
int Tweens::Complete(std::string_view id) { return Existing() ? Existing()->Complete(id) : 0; }
int Tweens::Complete(int id) { return Complete(IdText(id)); }
int Tweens::Complete(const Object* target) { return Existing() ? Existing()->Complete(target) : 0; }
// p is the alsoPlaying flag; without a system the && stops early and the answer is false.
bool Tweens::IsTweening(std::string_view id, bool p) { return Existing() && Existing()->IsTweening(id, p); }
bool Tweens::IsTweening(int id, bool p) { return IsTweening(IdText(id), p); }
bool Tweens::IsTweening(const Object* target, bool p) { return Existing() && Existing()->IsTweening(target, p); }
int Tweens::KillAll(bool complete) { return Existing() ? Existing()->KillAll(complete) : 0; }
int Tweens::PauseAll() { return Existing() ? Existing()->PauseAll() : 0; }
int Tweens::PlayAll() { return Existing() ? Existing()->PlayAll() : 0; }
int Tweens::TotalActive() { return Existing() ? Existing()->ActiveCount() : 0; }
int Tweens::TotalPlaying() { return Existing() ? Existing()->PlayingCount() : 0; }

}  // namespace airside
