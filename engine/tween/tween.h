#pragma once
// Tween: a small value handle to a running tween or sequence, owned by the engine's TweenSystem. The handle
// is generation-checked: once the tween is killed (or auto-killed on completion) every call on it does
// nothing and the queries answer "not active". Setters return the handle so options chain:
//   Tweens::Move(t, {0, 1, 0}, 0.5f).SetDelay(0.2f).SetEase(Ease::InQuad).OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace airside {

enum class LoopType : uint8_t {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop continues from where the last one ended (end - start added again)
};

// How rotation tweens given in Euler angles travel.
enum class RotateMode : uint8_t {
  Fast,           // shortest arc between the start and end rotations
  FastBeyond360,  // interpolates the Euler angles themselves: (0,0,0) -> (0,720,0) spins twice
};

// Rotation axes a look-at tween may change (None: all of them).
enum class AxisConstraint : uint8_t { None, X, Y, Z };

class Tween {
 public:
  Tween() = default;

  // Queries (false / 0 on a dead handle).
  bool IsActive() const;    // alive: not killed yet (a completed tween with auto-kill off stays active)
  bool IsPlaying() const;   // active, not paused, not complete
  bool IsComplete() const;
  bool IsStarted() const;   // its delay has passed and its start values were taken
  float Duration(bool includeLoops = true) const;  // without the delay; infinite loops give a negative value
  float Elapsed(bool includeLoops = true) const;   // without the delay
  int CompletedLoops() const;
  std::string Id() const;

  // Options. Set them right after creation, before the first frame that plays the tween.
  Tween SetId(std::string_view id) const;
  Tween SetId(int id) const;  // kept as its decimal text: SetId(2) and SetId("2") are the same id
  Tween SetTarget(const Object* target) const;  // lifetime: the tween stops quietly when the target dies
  Tween SetDelay(float seconds) const;
  Tween SetEase(Ease ease, float amplitude = 0, float period = 0) const;
  Tween SetEase(EaseFunction curve) const;
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;  // -1: forever
  Tween SetRelative(bool relative = true) const;                      // end = start + end value
  Tween SetAutoKill(bool autoKill) const;                             // default true: dies on completion
  // true: advances with the unscaled frame time, so it runs while the time scale is 0.
  Tween SetIgnoreTimeScale(bool ignore = true) const;

  // From: the tween starts at the end value given at creation (or at the value given here) and plays back
  // to the current value. The target jumps to the from-value at once, also while a delay runs, so From()
  // goes last among the options that change values (SetRelative).
  Tween From(bool relative = false) const;
  Tween From(float value, bool relative = false) const;
  Tween From(int value, bool relative = false) const;
  Tween From(vec2 value, bool relative = false) const;
  Tween From(vec3 value, bool relative = false) const;  // Euler degrees on quaternion rotations
  Tween From(vec4 value, bool relative = false) const;
  Tween From(Color value, bool relative = false) const;
  Tween From(quat value, bool relative = false) const;
  Tween From(std::string_view text) const;

  // Callbacks: start (once, when the delay has passed), update (every frame it plays), step complete (end
  // of each loop), complete, kill (also on auto-kill; not when its target died). Each replaces the previous.
  Tween OnStart(std::function<void()> fn) const;
  Tween OnUpdate(std::function<void()> fn) const;
  Tween OnStepComplete(std::function<void()> fn) const;
  Tween OnComplete(std::function<void()> fn) const;
  Tween OnKill(std::function<void()> fn) const;

  // Control.
  void Play() const;
  void Pause() const;
  void TogglePause() const;
  void Restart(bool includeDelay = true) const;  // back to the start values and plays
  void Rewind(bool includeDelay = true) const;   // back to the start values and pauses
  void Complete() const;                         // jumps to the end (runs the completion)
  void Kill(bool complete = false) const;
  void Goto(float seconds, bool andPlay = false) const;  // seconds from the start, delay included

  bool operator==(const Tween&) const = default;
  explicit operator bool() const { return IsActive(); }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 protected:
  friend class TweenSystem;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 never matches
};

// A timeline of tweens and callbacks that plays, loops and is killed as one. Tweens put into a sequence
// belong to it: control them through the sequence (ids of nested tweens are not looked up). Set a tween's
// options before adding it, and build the whole sequence before its first frame. Eases shape the nested
// tweens; the sequence's own clock runs straight. Yoyo sequences play backwards on odd loops; incremental
// ones restart.
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence Append(Tween tween) const;                 // after everything added so far
  Sequence Prepend(Tween tween) const;                // at 0, pushing everything else later
  Sequence Join(Tween tween) const;                   // at the start of the last appended/inserted tween
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence PrependCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

  // The common options, returning the Sequence so building can go on.
  Sequence SetId(std::string_view id) const { return Keep(Tween::SetId(id)); }
  Sequence SetId(int id) const { return Keep(Tween::SetId(id)); }
  Sequence SetTarget(const Object* target) const { return Keep(Tween::SetTarget(target)); }
  Sequence SetDelay(float seconds) const { return Keep(Tween::SetDelay(seconds)); }
  Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const { return Keep(Tween::SetLoops(loops, type)); }
  Sequence SetAutoKill(bool autoKill) const { return Keep(Tween::SetAutoKill(autoKill)); }
  Sequence SetIgnoreTimeScale(bool ignore = true) const { return Keep(Tween::SetIgnoreTimeScale(ignore)); }
  Sequence OnStart(std::function<void()> fn) const { return Keep(Tween::OnStart(std::move(fn))); }
  Sequence OnUpdate(std::function<void()> fn) const { return Keep(Tween::OnUpdate(std::move(fn))); }
  Sequence OnStepComplete(std::function<void()> fn) const { return Keep(Tween::OnStepComplete(std::move(fn))); }
  Sequence OnComplete(std::function<void()> fn) const { return Keep(Tween::OnComplete(std::move(fn))); }
  Sequence OnKill(std::function<void()> fn) const { return Keep(Tween::OnKill(std::move(fn))); }

 private:
  friend class TweenSystem;
  Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
  Sequence Keep(const Tween&) const { return *this; }
};

}  // namespace airside
