#pragma once
// TweenSystem: owns every tween of one engine and advances them once per frame after routines and delayed
// calls. Records live in a pool that is reused, so a warmed-up frame allocates nothing. Tweens killed during
// the pass (from callbacks, by id, by a dead target) are only marked; their slots are reclaimed after it.
// Use it through the Tweens facade; Tween and Sequence handles forward here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace airside {

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;
  int order() const override { return 0; }
  void OnAfterRoutines() override;

  // The current engine's system (created on first use).
  static TweenSystem& Current();
  // The current engine's system if it exists yet (handles never create it).
  static TweenSystem* CurrentOrNull();

  // ---- creation (the facade fills the record) ----
  Tween NewTweener(const Object* target, TweenValueType type, float duration);
  Sequence NewSequence();
  TweenRecord* Find(Tween t);  // null when dead

  // ---- per handle ----
  void Play(Tween t);
  void Pause(Tween t);
  void Restart(Tween t, bool includeDelay);
  void Rewind(Tween t, bool includeDelay);
  void Complete(Tween t);
  void Kill(Tween t, bool complete);
  void Goto(Tween t, double seconds, bool andPlay);
  void MakeFrom(Tween t, const TweenValue* value, TweenValueType valueType, bool relative);
  void MakeTextFrom(Tween t, std::string_view text);
  void SequenceAdd(Sequence s, double at, Tween child, bool prepend);
  void SequenceAddCallback(Sequence s, double at, std::function<void()> fn, bool prepend);
  void SequenceAddInterval(Sequence s, double seconds, bool prepend);
  double FullDuration(const TweenRecord& r) const;  // delay + loops; infinity for endless loops

  // ---- by id / by target (top-level tweens only; a GameObject also matches its components' tweens) ----
  int Kill(std::string_view id, bool complete = false);
  int Kill(const Object* target, bool complete = false);
  int Pause(std::string_view id);
  int Pause(const Object* target);
  int Play(std::string_view id);
  int Play(const Object* target);
  int Restart(std::string_view id, bool includeDelay = true);
  int Restart(const Object* target, bool includeDelay = true);
  int Rewind(std::string_view id, bool includeDelay = true);
  int Rewind(const Object* target, bool includeDelay = true);
  int Complete(std::string_view id);
  int Complete(const Object* target);
  bool IsTweening(std::string_view id, bool alsoPlaying = false) const;
  bool IsTweening(const Object* target, bool alsoPlaying = false) const;
  int KillAll(bool complete = false);
  int PauseAll();
  int PlayAll();

  // Live top-level tweens and sequences (nested ones are counted by their sequence).
  int ActiveCount() const;
  int PlayingCount() const;
  size_t poolSize() const { return records_.size(); }

 private:
  struct Filter {
    std::string_view id;
    Handle target{};
    bool byId = false, byTarget = false, all = false;
  };
  template <class Op> int ForEach(const Filter& f, Op op);
  bool Matches(const TweenRecord& r, const Filter& f) const;

  TweenRecord* Get(uint32_t index, uint32_t generation);
  TweenRecord& At(uint32_t index) { return *records_[index]; }
  uint32_t Allocate();
  // Sets the tween to `time` (delay included) and runs what that crosses; false once it died.
  bool Evaluate(uint32_t index, double time);
  void ApplyTweener(TweenRecord& r, int loop, double pos);
  bool ApplySequence(uint32_t index, int loop, double pos);
  bool MoveItems(uint32_t index, double from, double to, bool fireCallbacks);
  bool SetToStart(uint32_t index);
  void PrepareValues(TweenRecord& r);
  void Write(TweenRecord& r, const TweenValue& v);
  void CompleteNow(uint32_t index);
  void MarkDead(uint32_t index, bool fireKill);
  void Reclaim();

  std::vector<std::unique_ptr<TweenRecord>> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> dead_;    // killed, waiting for Reclaim
  std::vector<uint32_t> active_;  // top-level, in creation order
  bool activeDirty_ = false;
};

}  // namespace airside
