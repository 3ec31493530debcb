/*
 * Owns the tween pool and plays it once per frame. OnAfterRoutines advances the tweens in active_
 * that have no parent through Evaluate, which turns an absolute time into a loop and a position,
 * writes the value and runs the callbacks; Complete and Goto use the same path. Dying takes two
 * stages: MarkDead flags and queues a record, and Reclaim resets it for reuse at the start or end
 * of a frame pass. User callbacks can kill or create tweens at almost any point, so the code looks
 * a tween up or tests its generation again after running them.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_shapes.h"

namespace airside {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() { return Engine::Current().System<TweenSystem>(); }
// Gives null both when no engine exists and when the engine has no tween system.
TweenSystem* TweenSystem::CurrentOrNull() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<TweenSystem>() : nullptr;
}

// ---- pool ----

uint32_t TweenSystem::Allocate() {
  uint32_t index;
  // Freed slots are used first. Their records were already reset by Reclaim, so only the alive
  // flag has to be set.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(records_.size());
    // Each record has its own heap allocation, so a TweenRecord& held across a callback stays
    // valid when a new tween makes records_ grow.
    records_.push_back(std::make_unique<TweenRecord>());
  }
  TweenRecord& r = At(index);
  r.alive = true;
  return index;
}

// A handle to a reused slot fails here because Reclaim raised the generation. Default handles
// carry generation 0, which Reclaim skips.
TweenRecord* TweenSystem::Get(uint32_t index, uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  TweenRecord& r = At(index);
  return r.alive && r.generation == generation ? &r : nullptr;
}

TweenRecord* TweenSystem::Find(Tween t) {
  TweenRecord* r = Get(t.index_, t.generation_);
  if (r && r->hasTarget && !ResolveHandle(r->target)) {
    MarkDead(t.index_, false);  // its target is gone: it dies quietly, whoever asks
    return nullptr;
  }
  return r;
}

Tween TweenSystem::NewTweener(const Object* target, TweenValueType type, float duration) {
  uint32_t index = Allocate();
  TweenRecord& r = At(index);
  r.kind = TweenKind::Tweener;
  r.type = type;
  // A negative duration counts as 0, which makes the tween finish on its first evaluation after
  // the delay.
  r.duration = std::max(0.f, duration);
  if (target) {
    r.hasTarget = true;
    r.target = target->handle();
    // A component's game object is remembered too, so that filtering by the game object also finds
    // tweens on its components.
    if (auto* c = dynamic_cast<const Component*>(target); c && c->gameObject())
      r.targetObject = static_cast<const Object*>(c->gameObject())->handle();
  }
  active_.push_back(index);
  return Tween(index, r.generation);
}

Sequence TweenSystem::NewSequence() {
  uint32_t index = Allocate();
  TweenRecord& r = At(index);
  r.kind = TweenKind::Sequence;
  r.ease = Ease::Linear;  // a sequence's own time runs straight; its tweens ease themselves
  active_.push_back(index);
  return Sequence(index, r.generation);
}

// Only flags and queues the record: callers up the stack may still hold a reference to it, so its
// contents stay until Reclaim. A second call does nothing, and nested tweens die with their
// sequence without running OnKill.
void TweenSystem::MarkDead(uint32_t index, bool fireKill) {
  TweenRecord& r = At(index);
  if (!r.alive) return;
  r.alive = false;
  r.playing = false;
  dead_.push_back(index);
  activeDirty_ = true;
  for (auto& item : r.items)
    if (item.index != kNoTween && Get(item.index, item.generation)) MarkDead(item.index, false);
  // Runs last, when the record is already marked dead, so a Kill on the same handle from inside
  // the callback finds nothing and cannot recurse.
  if (fireKill && r.onKill) r.onKill();
}

void TweenSystem::Reclaim() {
  // Dead indices leave active_ before their slots go to free_; otherwise a reused slot would be
  // listed twice and advance twice per frame. Tweens adopted by a sequence leave the list as well
  // but stay alive under their parent.
  if (activeDirty_) {
    activeDirty_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](uint32_t i) {
                                   const TweenRecord& r = At(i);
                                   return !r.alive || r.parent != kNoTween;
                                 }),
                  active_.end());
  }
  // Callbacks of the dead may kill more; swap-free loop over a list that can grow while we go.
  for (size_t i = 0; i < dead_.size(); ++i) {
    TweenRecord& r = At(dead_[i]);
    // The new generation makes all old handles stale. When the counter wraps from 0xffffffff to 0
    // it moves on to 1, since 0 is kept for empty handles.
    uint32_t generation = r.generation + 1;
    if (generation == 0) generation = 1;
    r = TweenRecord{};
    r.generation = generation;
    free_.push_back(dead_[i]);
  }
  dead_.clear();
}

// ---- frame ----

void TweenSystem::OnAfterRoutines() {
  const TimeState& time = Engine::Current().time;
  Reclaim();
  size_t count = active_.size();  // tweens created during the pass start next frame
  // Callbacks may kill tweens or add new ones during this loop. MarkDead leaves indices in place
  // and new ones go to the end, so positions below count stay put; the flags are tested again for
  // each record.
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = active_[i];
    TweenRecord& r = At(index);
    if (!r.alive || r.parent != kNoTween || !r.playing || r.complete) continue;
    float dt = r.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    // With the clock stopped, a started tween has nothing to do. One that has not started is still
    // evaluated, so without a delay it takes its start values and fires OnStart even at time scale
    // 0.
    if (dt <= 0 && r.started) continue;
    uint32_t generation = r.generation;
    if (!Evaluate(index, r.elapsed + double(std::max(dt, 0.f)))) continue;
    if (Get(index, generation) && r.complete && r.autoKill) MarkDead(index, true);
  }
  Reclaim();
}

// ---- evaluation ----

double TweenSystem::FullDuration(const TweenRecord& r) const {
  // Delay 0.5, duration 2 and 3 loops give 6.5. An endless tween of zero duration counts as a
  // single pass, so its end stays finite.
  if (r.loops < 0 && r.duration > 0) return kInfinity;
  return double(r.delay) + r.duration * double(std::max(r.loops, 1));
}

void TweenSystem::Write(TweenRecord& r, const TweenValue& v) {
  if (!r.set) return;
  // The setter receives null when the tween was created without a target.
  r.set(r.hasTarget ? ResolveHandle(r.target) : nullptr, v);
}

// Fixes start, end and change once: at the first evaluation past the delay, or earlier when
// MakeFrom or MakeTextFrom clears valuesReady and calls it. The order matters, since the end may
// depend on the start and From swaps the two afterwards.
void TweenSystem::PrepareValues(TweenRecord& r) {
  if (r.valuesReady || r.kind != TweenKind::Tweener) return;
  r.valuesReady = true;
  Object* obj = r.hasTarget ? ResolveHandle(r.target) : nullptr;
  if (r.shape == TweenShape::Text) {
    if (!r.fixedStart && r.getText) r.textStart = r.getText(obj);
    r.textEnd = r.relative ? r.textStart + r.textInput : r.textInput;
    // At this point textBuffer still holds the text handed to MakeTextFrom. Once typing begins,
    // the same string becomes the output of TypeText.
    if (r.isFrom) {
      std::string current = r.textStart;
      r.textStart = r.hasFromValue ? r.textBuffer : r.textEnd;
      r.textEnd = std::move(current);
    }
    return;
  }
  if (!r.fixedStart && r.get) r.get(obj, r.start);
  if (r.shape == TweenShape::Shake) {
    // The random path is drawn here and not again on a restart, so every replay and loop shakes
    // the same way around the start value.
    tween_shapes::BuildShakePoints(r.points, float(r.duration), r.strength, r.vibrato, r.randomness, r.fadeOut,
                                   Engine::Current().random);
    return;
  }
  if (r.shape == TweenShape::Punch) return;
  // A custom resolver computes the end by itself, so the relative flag is not applied here in that
  // case.
  if (r.resolveEnd) r.resolveEnd(r);
  else r.end = r.relative ? tween_math::Add(r.type, r.start, r.endInput) : r.endInput;
  if (r.isFrom) {
    TweenValue current = r.start;
    // With a current value of 2 and an end of 10, plain From runs from 10 to 2. From 3 runs from 3
    // to 2, and relative from 3 runs from 5 to 2.
    r.start = !r.hasFromValue ? r.end
              : r.fromRelative ? tween_math::Add(r.type, current, r.fromValue)
                               : r.fromValue;
    r.end = current;
  }
  // Signed distance of one loop, which incremental loops add again each time: from 10 to 2 it is
  // -8.
  r.change = tween_math::Subtract(r.type, r.end, r.start);
}

void TweenSystem::ApplyTweener(TweenRecord& r, int loop, double pos) {
  // Zero duration would divide by zero, so progress is taken as finished. Yoyo still flips it:
  // with two loops the last one is odd, and the value lands on the start.
  float u = r.duration > 0 ? float(pos / r.duration) : 1.f;
  // Flipped before the ease is applied, so the way back retraces the same curve in reverse.
  if (r.loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
  float p = r.ease == Ease::Custom && r.customEase ? r.customEase(u) : EaseValue(r.ease, u, r.easeAmplitude, r.easePeriod);
  switch (r.shape) {
    case TweenShape::Lerp: {
      if (r.loopType == LoopType::Incremental && loop > 0) {
        // Computed from the original values instead of the last written one, so errors do not pile
        // up. Start 0 and change 5 make loop 2 run from 10 to 15.
        TweenValue s = tween_math::AddScaled(r.type, r.start, r.change, loop);
        TweenValue e = tween_math::AddScaled(r.type, r.end, r.change, loop);
        Write(r, tween_math::Interpolate(r.type, s, e, p));
      } else {
        Write(r, tween_math::Interpolate(r.type, r.start, r.end, p));
      }
      break;
    }
    case TweenShape::Text: {
      tween_shapes::TypeText(r.textStart, r.textEnd, p, r.textBuffer);
      if (r.setText) r.setText(r.hasTarget ? ResolveHandle(r.target) : nullptr, r.textBuffer);
      break;
    }
    case TweenShape::Shake:
    case TweenShape::Punch: {
      vec3 offset = r.shape == TweenShape::Shake ? tween_shapes::ShakeOffset(r.points, p)
                                                 : tween_shapes::PunchOffset(r.strength, r.vibrato, r.elasticity, p);
      if (r.offsetKind == OffsetKind::Rotation) {
        // Multiplying on the right turns the offset about the start rotation's own axes. The
        // offset is zero at both ends, which leaves the target at its start value.
        quat q = TweenTraits<quat>::Unpack(r.start) * math::Euler(offset);
        Write(r, TweenTraits<quat>::Pack(q));
      } else {
        Write(r, {r.start.v + vec4(offset, 0)});
      }
      break;
    }
  }
}

// Returns false if the tween died on the way. A tween that has not started has nothing to undo.
// The started flag stays set, so start values are not taken again and OnStart does not repeat.
bool TweenSystem::SetToStart(uint32_t index) {
  TweenRecord& r = At(index);
  if (!r.started) return true;
  if (r.kind == TweenKind::Sequence) {
    uint32_t generation = r.generation;
    bool ok = MoveItems(index, r.seqPos, 0, false);
    if (!ok || !Get(index, generation)) return false;
    r.seqPos = 0;
    r.seqLoop = 0;
    r.seqFresh = true;
    return true;
  }
  ApplyTweener(r, 0, 0);
  return true;
}

// Places the tween at an absolute time, delay included, rather than stepping it. The order is
// start values, OnStart, value, OnUpdate, OnStepComplete, OnComplete. False means the tween died
// and the caller must leave it alone; auto-kill is left to the callers.
bool TweenSystem::Evaluate(uint32_t index, double time) {
  TweenRecord& r = At(index);
  const uint32_t generation = r.generation;
  auto alive = [&] { return r.alive && r.generation == generation; };
  if (r.hasTarget && !ResolveHandle(r.target)) {
    MarkDead(index, false);  // target gone: stop quietly, no callbacks on a dead object
    return false;
  }
  time = std::max(0.0, time);
  r.elapsed = time;
  // Also reached by seeking back into the delay, which puts the start value back and clears the
  // progress made.
  if (time < double(r.delay)) {
    if (!SetToStart(index)) return false;
    r.complete = false;
    r.completedLoops = 0;
    return alive();
  }
  if (!r.started) {
    PrepareValues(r);
    // Set before OnStart runs, so a Goto made inside that callback does not prepare the values a
    // second time.
    r.started = true;
    if (r.kind == TweenKind::Sequence) {
      r.seqPos = 0;
      r.seqLoop = 0;
      r.seqFresh = true;
    }
    if (!r.startFired) {
      r.startFired = true;
      if (r.onStart) {
        r.onStart();
        if (!alive()) return false;
      }
    }
  }
  const double local = time - double(r.delay);
  const double d = r.duration;
  const int loops = std::max(r.loops, 1);
  int loop;
  double pos;
  bool done;
  if (d <= 0) {
    done = true;
    loop = r.loops < 0 ? 0 : loops - 1;
    pos = 0;
  } else if (r.loops >= 0 && local >= d * loops) {
    // The last loop is held at its full length. With duration 2 and 3 loops, local time 6 gives
    // loop 2 at position 2; plain division would give loop 3 at position 0, the start value.
    done = true;
    loop = loops - 1;
    pos = d;
  } else {
    done = false;
    // Duration 2 at local time 4.5 gives loop 2 and position 0.5. The count is capped before the
    // cast because a double beyond the int range has no defined conversion.
    double whole = std::floor(local / d);
    loop = whole > 2e9 ? 2000000000 : int(whole);
    pos = local - whole * d;
  }
  const int before = r.completedLoops;
  r.completedLoops = done ? (r.loops < 0 ? loop + 1 : loops) : loop;
  if (r.kind == TweenKind::Sequence) {
    if (!ApplySequence(index, loop, pos)) return false;
  } else {
    ApplyTweener(r, loop, pos);
  }
  if (!alive()) return false;
  if (r.onUpdate) {
    r.onUpdate();
    if (!alive()) return false;
  }
  if (r.onStepComplete && r.completedLoops > before) {
    // One long frame can finish several loops, and each gets its call: going from 0 to 2 fires
    // twice. The cap bounds the work when a very short loop meets a large jump; moving backwards
    // fires none.
    int steps = std::min(r.completedLoops - before, 1000);
    for (int i = 0; i < steps; ++i) {
      r.onStepComplete();
      if (!alive()) return false;
    }
  }
  if (!done) {
    // Seeking back from the end clears the flag, so reaching the end again fires OnComplete once
    // more.
    r.complete = false;
  } else if (!r.complete) {
    r.complete = true;
    if (r.onComplete) {
      r.onComplete();
      if (!alive()) return false;
    }
  }
  return true;
}

// ---- control ----

void TweenSystem::Play(Tween t) {
  // Nested tweens ignore this because their sequence drives them. A completed tween must first be
  // moved back with Rewind, Restart or Goto.
  if (TweenRecord* r = Find(t); r && r->parent == kNoTween && !r->complete) r->playing = true;
}

void TweenSystem::Pause(Tween t) {
  if (TweenRecord* r = Find(t); r && r->parent == kNoTween) r->playing = false;
}

void TweenSystem::Rewind(Tween t, bool includeDelay) {
  TweenRecord* r = Find(t);
  if (!r || r->parent != kNoTween) return;
  r->playing = false;
  if (!SetToStart(t.index_) || !Find(t)) return;
  // With a delay of 0.5, skipping it sets elapsed to 0.5, so the tween moves from the first frame
  // after it is played.
  r->elapsed = includeDelay ? 0.0 : double(r->delay);
  r->complete = false;
  r->completedLoops = 0;
}

void TweenSystem::Restart(Tween t, bool includeDelay) {
  TweenRecord* r = Find(t);
  if (!r || r->parent != kNoTween) return;
  Rewind(t, includeDelay);
  // Rewind pauses the tween, so playing is switched on afterwards, and only if it survived the
  // setters or callbacks run on the way.
  if (Find(t)) r->playing = true;
}

void TweenSystem::CompleteNow(uint32_t index) {
  TweenRecord& r = At(index);
  if (r.complete) return;
  double end = FullDuration(r);
  if (std::isinf(end)) {
    // Endless loops complete at the end of the loop they are in.
    double local = std::max(0.0, r.elapsed - double(r.delay));
    // The end is infinite only for a duration above 0, so the divisor is not zero. Duration 2 at
    // local time 5 gives 3 loops and an end at 6 plus the delay. The tween keeps this finite loop
    // count afterwards.
    double whole = std::floor(local / r.duration);
    r.loops = int(std::min(whole + 1, 2e9));
    end = FullDuration(r);
  }
  Evaluate(index, end);
}

void TweenSystem::Complete(Tween t) {
  TweenRecord* r = Find(t);
  if (!r || r->parent != kNoTween) return;
  CompleteNow(t.index_);
  // Looked up again because a completion callback may have killed the tween. With auto-kill off it
  // stays active at its end value.
  if ((r = Find(t)) && r->complete && r->autoKill) MarkDead(t.index_, true);
}

void TweenSystem::Kill(Tween t, bool complete) {
  TweenRecord* r = Find(t);
  if (!r || r->parent != kNoTween) return;
  if (complete) {
    CompleteNow(t.index_);
    // If OnComplete already killed the tween, OnKill has run and must not run twice.
    if (!Find(t)) return;
  }
  MarkDead(t.index_, true);
}

void TweenSystem::Goto(Tween t, double seconds, bool andPlay) {
  TweenRecord* r = Find(t);
  if (!r || r->parent != kNoTween) return;
  double target = std::min(std::max(0.0, seconds), FullDuration(*r));
  // A backward seek first returns to the start, then moves forward to the target time. The lookups
  // that follow are needed because each step can end the tween.
  if (target < r->elapsed && !SetToStart(t.index_)) return;
  if (!Find(t) || !Evaluate(t.index_, target) || !Find(t)) return;
  r->playing = andPlay && !r->complete;
}

void TweenSystem::MakeFrom(Tween t, const TweenValue* value, TweenValueType valueType, bool relative) {
  TweenRecord* r = Find(t);
  if (!r) return;
  AIRSIDE_ASSERT(r->kind == TweenKind::Tweener && r->shape == TweenShape::Lerp,
                 "From() applies to value tweens only (not sequences, shakes, punches or typing)");
  AIRSIDE_ASSERT(!r->started, "call From() right after creating the tween, before it starts");
  r->isFrom = true;
  r->fromRelative = relative;
  r->hasFromValue = value != nullptr;
  if (value) {
    TweenValue v = *value;
    // Convenience conversions: a number for a vector (uniform scale), Euler degrees for a rotation.
    if (valueType != r->type) {
      // A float of 2.6 becomes 3 on an int tween, and 2 becomes (2, 2, 2) on a vector, with w
      // filled only for Vec4.
      if (valueType == TweenValueType::Float && r->type == TweenValueType::Int) v.i = int64_t(std::llround(v.v.x));
      else if (valueType == TweenValueType::Int && r->type == TweenValueType::Float) v.v.x = float(v.i);
      else if (valueType == TweenValueType::Float) v.v = vec4(v.v.x, v.v.x, v.v.x, r->type == TweenValueType::Vec4 ? v.v.x : 0);
      else if (valueType == TweenValueType::Vec3 && r->type == TweenValueType::Quat)
        v = TweenTraits<quat>::Pack(math::Euler(vec3(v.v)));
      else AIRSIDE_ASSERT(valueType == r->type, "From() value type does not match the tween's value type");
    }
    r->fromValue = v;
  }
  if (r->hasTarget && !ResolveHandle(r->target)) return;
  // PrepareValues returns at once while this flag is set. The tween remains unstarted, so OnStart
  // still waits for the delay, but the values fixed here are not taken again then.
  r->valuesReady = false;
  PrepareValues(*r);
  Write(*r, r->start);  // jump to the from-value now
}

void TweenSystem::MakeTextFrom(Tween t, std::string_view text) {
  TweenRecord* r = Find(t);
  if (!r) return;
  AIRSIDE_ASSERT(r->shape == TweenShape::Text, "From(text) applies to typing tweens only");
  AIRSIDE_ASSERT(!r->started, "call From() right after creating the tween, before it starts");
  r->isFrom = true;
  r->hasFromValue = true;
  r->textBuffer.assign(text);
  if (r->hasTarget && !ResolveHandle(r->target)) return;
  r->valuesReady = false;
  PrepareValues(*r);
  if (r->setText) r->setText(r->hasTarget ? ResolveHandle(r->target) : nullptr, r->textStart);
}

// ---- by id and target ----

bool TweenSystem::Matches(const TweenRecord& r, const Filter& f) const {
  // Nested tweens never match, so bulk calls reach them only through their sequence.
  if (!r.alive || r.parent != kNoTween) return false;
  if (r.hasTarget && !ResolveHandle(r.target)) return false;
  if (f.all) return true;
  if (f.byId) return r.id == f.id;
  if (f.byTarget) return r.hasTarget && (r.target == f.target || r.targetObject == f.target);
  return false;
}

// Runs op on each matching tween and returns how many matched, not how many changed: Play on a
// completed tween is still counted. Indexing is used because op can make active_ grow, while
// killed entries stay in place until Reclaim.
template <class Op>
int TweenSystem::ForEach(const Filter& f, Op op) {
  int n = 0;
  size_t count = active_.size();  // ops may create tweens: those are not part of this call
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = active_[i];
    TweenRecord& r = At(index);
    if (r.alive && r.hasTarget && !ResolveHandle(r.target)) MarkDead(index, false);
    if (!Matches(r, f)) continue;
    ++n;
    op(Tween(index, r.generation));
  }
  return n;
}

// Fills the id field of filters that select by target or take everything, where Matches does not
// read it.
static std::string_view NoId() { return {}; }

// Defines the id and the target overload of one operation. A null target matches nothing and
// returns 0, since it has no handle to compare.
#define AIRSIDE_TWEEN_FILTERS(NAME, CALL)                                                              \
  int TweenSystem::NAME(std::string_view id) {                                                         \
    return ForEach(Filter{id, {}, true, false, false}, [&](Tween t) { CALL; });                        \
  }                                                                                                    \
  int TweenSystem::NAME(const Object* target) {                                                        \
    if (!target) return 0;                                                                             \
    return ForEach(Filter{NoId(), target->handle(), false, true, false}, [&](Tween t) { CALL; });      \
  }

// Inside the lambda t is a Tween, so the call picks the single-handle overload and not the bulk
// one being defined.
AIRSIDE_TWEEN_FILTERS(Pause, Pause(t))
AIRSIDE_TWEEN_FILTERS(Play, Play(t))
AIRSIDE_TWEEN_FILTERS(Complete, Complete(t))
#undef AIRSIDE_TWEEN_FILTERS

int TweenSystem::Kill(std::string_view id, bool complete) {
  return ForEach(Filter{id, {}, true, false, false}, [&](Tween t) { Kill(t, complete); });
}
// Written out, like Restart and Rewind, because the extra argument does not fit the macro above.
int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return ForEach(Filter{NoId(), target->handle(), false, true, false}, [&](Tween t) { Kill(t, complete); });
}
int TweenSystem::Restart(std::string_view id, bool includeDelay) {
  return ForEach(Filter{id, {}, true, false, false}, [&](Tween t) { Restart(t, includeDelay); });
}
int TweenSystem::Restart(const Object* target, bool includeDelay) {
  if (!target) return 0;
  return ForEach(Filter{NoId(), target->handle(), false, true, false}, [&](Tween t) { Restart(t, includeDelay); });
}
int TweenSystem::Rewind(std::string_view id, bool includeDelay) {
  return ForEach(Filter{id, {}, true, false, false}, [&](Tween t) { Rewind(t, includeDelay); });
}
int TweenSystem::Rewind(const Object* target, bool includeDelay) {
  if (!target) return 0;
  return ForEach(Filter{NoId(), target->handle(), false, true, false}, [&](Tween t) { Rewind(t, includeDelay); });
}
// Tweens created by OnComplete or OnKill during this call survive it, because ForEach fixes its
// count beforehand.
int TweenSystem::KillAll(bool complete) {
  return ForEach(Filter{NoId(), {}, false, false, true}, [&](Tween t) { Kill(t, complete); });
}
int TweenSystem::PauseAll() {
  return ForEach(Filter{NoId(), {}, false, false, true}, [&](Tween t) { Pause(t); });
}
int TweenSystem::PlayAll() {
  return ForEach(Filter{NoId(), {}, false, false, true}, [&](Tween t) { Play(t); });
}

// With alsoPlaying set, paused and completed tweens no longer count. Being const, this skips
// tweens whose target is gone without marking them dead.
bool TweenSystem::IsTweening(std::string_view id, bool alsoPlaying) const {
  Filter f{id, {}, true, false, false};
  for (uint32_t index : active_) {
    const TweenRecord& r = *records_[index];
    if (Matches(r, f) && (!alsoPlaying || (r.playing && !r.complete))) return true;
  }
  return false;
}

bool TweenSystem::IsTweening(const Object* target, bool alsoPlaying) const {
  if (!target) return false;
  Filter f{NoId(), target->handle(), false, true, false};
  for (uint32_t index : active_) {
    const TweenRecord& r = *records_[index];
    if (Matches(r, f) && (!alsoPlaying || (r.playing && !r.complete))) return true;
  }
  return false;
}

// The alive test is needed because dead entries stay in active_ until Reclaim. Targets are not
// checked here, so a tween with a vanished target counts until a lookup or the frame pass ends it.
int TweenSystem::ActiveCount() const {
  int n = 0;
  for (uint32_t index : active_) {
    const TweenRecord& r = *records_[index];
    if (r.alive && r.parent == kNoTween) ++n;
  }
  return n;
}

// Tweens still waiting out their delay are included, since they are flagged as playing from
// creation.
int TweenSystem::PlayingCount() const {
  int n = 0;
  for (uint32_t index : active_) {
    const TweenRecord& r = *records_[index];
    if (r.alive && r.parent == kNoTween && r.playing && !r.complete) ++n;
  }
  return n;
}

}  // namespace airside
