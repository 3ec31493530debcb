// Sequences: a timeline of nested tweens and callbacks driven by the sequence's own clock.
#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/tween/tween_system.h"

namespace airside {

// Brings the timeline to position pos of the given loop, passing through the loop borders so that
// children finish and callbacks fire on the way. Returns false as soon as a callback or child has
// ended the sequence; the new loop and position are then not stored.
bool TweenSystem::ApplySequence(uint32_t index, int loop, double pos) {
  TweenRecord& s = At(index);
  const uint32_t generation = s.generation;
  const double d = s.duration;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  // Position in the play direction: yoyo loops with odd index run the timeline backwards.
  const double target = yoyo && (loop & 1) ? d - pos : pos;
  if (loop == s.seqLoop) {
    if (!MoveItems(index, s.seqPos, target, true)) return false;
  } else if (loop > s.seqLoop) {
    if (yoyo) {
      // An even yoyo loop finishes at d, an odd one at 0. Going from loop 0 to 1, edge and
      // startEdge are both d and the direction just turns; going from 0 to 2, the timeline must
      // first be swept back from d to 0.
      double edge = (s.seqLoop & 1) ? 0 : d;
      if (!MoveItems(index, s.seqPos, edge, true)) return false;
      double startEdge = (loop & 1) ? d : 0;
      if (startEdge != edge && !MoveItems(index, edge, startEdge, true)) return false;
      if (!MoveItems(index, startEdge, target, true)) return false;
    } else {
      // Restart (incremental sequences restart too): finish, jump back without callbacks, play on.
      if (!MoveItems(index, s.seqPos, d, true)) return false;
      if (!MoveItems(index, d, 0, false)) return false;
      // Without this, a callback placed at exactly 0 would fire in the first loop only, because a
      // forward move normally leaves out its starting point.
      s.seqFresh = true;
      if (!MoveItems(index, 0, target, true)) return false;
    }
  } else {
    // Going back to an earlier loop rewinds silently and then plays forward from 0, so callbacks
    // up to the target fire again.
    if (!MoveItems(index, s.seqPos, 0, false)) return false;
    s.seqFresh = true;
    if (!MoveItems(index, 0, target, true)) return false;
  }
  if (!Get(index, generation)) return false;
  s.seqLoop = loop;
  s.seqPos = target;
  return true;
}

// Moves the items from one timeline position to another, in time order going forward and in
// reverse order going back. User code can run inside, so the sequence is checked after each
// callback and each child; false means it no longer exists.
bool TweenSystem::MoveItems(uint32_t index, double from, double to, bool fireCallbacks) {
  TweenRecord& s = At(index);
  const uint32_t generation = s.generation;
  // The generation is compared as well because a killed record's slot may already hold another
  // tween.
  auto alive = [&] { return s.alive && s.generation == generation; };
  const size_t n = s.items.size();
  if (to >= from) {
    const bool fresh = s.seqFresh;
    s.seqFresh = false;
    for (size_t i = 0; i < n; ++i) {
      const double at = s.items[i].at;
      const uint32_t child = s.items[i].index;
      if (child == kNoTween) {
        // The range is open at from and closed at to, so consecutive moves don't fire a callback
        // twice: with moves 0 to 0.5 to 1, one at 0.5 fires in the first move only. A fresh start
        // also includes from itself.
        bool crossed = (at > from || (fresh && at >= from)) && at <= to;
        if (fireCallbacks && crossed && s.items[i].callback) {
          s.items[i].callback();
          if (!alive()) return false;
        }
        continue;
      }
      TweenRecord* c = Get(child, s.items[i].generation);
      if (!c) continue;
      double local = to - at;
      if (local < 0) continue;  // not reached yet
      double full = FullDuration(*c);
      // The started test lets a zero-length child run once: its elapsed time of 0 already equals
      // its full length.
      if (c->started && c->complete && c->elapsed >= full) continue;  // already at its end
      // The child's clock starts at its place in the timeline and stops at its full length. A
      // child of 2 seconds placed at 1 gets 0.5 when the sequence is at 1.5, and 2 when it is at
      // 4.
      Evaluate(child, std::min(local, full));
      if (!alive()) return false;
    }
  } else {
    // Walking from the last item to the first undoes later children before earlier ones. The index
    // is unsigned, so it is tested before being decremented.
    for (size_t k = n; k-- > 0;) {
      const double at = s.items[k].at;
      const uint32_t child = s.items[k].index;
      if (child == kNoTween) {
        // The mirror of the forward range: to is included and from is not. A callback at the very
        // end thus fires once when a yoyo turns there, on arrival and not again on leaving.
        if (fireCallbacks && at >= to && at < from && s.items[k].callback) {
          s.items[k].callback();
          if (!alive()) return false;
        }
        continue;
      }
      TweenRecord* c = Get(child, s.items[k].generation);
      // A child that has not started has changed nothing, so there is nothing to take back.
      if (!c || !c->started) continue;
      double local = std::min(std::max(0.0, to - at), FullDuration(*c));
      if (c->elapsed <= 0 && local <= 0) continue;  // already at its start
      Evaluate(child, local);
      if (!alive()) return false;
    }
  }
  return alive();
}

namespace {

// upper_bound puts an item behind those with the same time, so equal times keep the order of
// adding. atFront goes before everything, including other items at 0, and relies on the caller
// passing a time no later than the first.
void InsertSorted(std::vector<SequenceItem>& items, SequenceItem item, bool atFront) {
  auto pos = atFront ? items.begin()
                     : std::upper_bound(items.begin(), items.end(), item.at,
                                        [](double at, const SequenceItem& it) { return at < it.at; });
  items.insert(pos, std::move(item));
}

}  // namespace

// Hands a tween over to the sequence. If either handle is stale the call does nothing. The child
// must be unstarted, without a parent and finite in length, since its full duration is measured
// here once and fixes the timeline.
void TweenSystem::SequenceAdd(Sequence seq, double at, Tween child, bool prepend) {
  TweenRecord* s = Find(seq);
  if (!s) return;
  AIRSIDE_ASSERT(s->kind == TweenKind::Sequence, "Append/Insert/Join need a Sequence from Tweens::NewSequence()");
  AIRSIDE_ASSERT(!s->started, "build a sequence completely before it starts playing");
  TweenRecord* c = Find(child);
  if (!c) return;  // the tween is already gone: nothing to add
  AIRSIDE_ASSERT(child.index() != seq.index(), "a sequence cannot contain itself");
  AIRSIDE_ASSERT(c->parent == kNoTween, "a tween can belong to one sequence only");
  AIRSIDE_ASSERT(!c->started, "add tweens to a sequence right after creating them, before they play");
  double len = FullDuration(*c);
  AIRSIDE_ASSERT(std::isfinite(len), "tweens inside a sequence cannot loop forever; loop the sequence instead");
  c->parent = seq.index();
  c->playing = true;
  c->autoKill = false;  // the sequence decides when its tweens die
  activeDirty_ = true;
  if (prepend) {
    // Everything already present moves back to make room: items at 0 and 1 go to 2 and 3 when a
    // tween of 2 seconds is prepended.
    for (auto& item : s->items) item.at += len;
    s->duration += len;
    at = 0;
  } else {
    at = std::max(0.0, at);
    // An insert lengthens the sequence only when it reaches past the end. With a duration of 3,
    // one second added at 1 leaves it at 3, and added at 3 makes it 4.
    s->duration = std::max(s->duration, at + len);
  }
  // Join reads this, so it lines up with the tween added last, even one that was prepended.
  s->lastAt = at;
  InsertSorted(s->items, SequenceItem{at, child.index(), child.generation(), nullptr}, prepend);
}

void TweenSystem::SequenceAddCallback(Sequence seq, double at, std::function<void()> fn, bool prepend) {
  TweenRecord* s = Find(seq);
  if (!s || !fn) return;
  AIRSIDE_ASSERT(s->kind == TweenKind::Sequence, "callbacks can only be added to a Sequence");
  AIRSIDE_ASSERT(!s->started, "build a sequence completely before it starts playing");
  // kNoTween marks the item as a callback for MoveItems. Duration and lastAt stay as they are, so
  // a Join after a callback still lines up with the last tween.
  InsertSorted(s->items, SequenceItem{prepend ? 0.0 : std::max(0.0, at), kNoTween, 0, std::move(fn)}, prepend);
}

void TweenSystem::SequenceAddInterval(Sequence seq, double seconds, bool prepend) {
  TweenRecord* s = Find(seq);
  if (!s || seconds <= 0) return;
  AIRSIDE_ASSERT(s->kind == TweenKind::Sequence, "intervals can only be added to a Sequence");
  AIRSIDE_ASSERT(!s->started, "build a sequence completely before it starts playing");
  if (prepend)
    for (auto& item : s->items) item.at += seconds;
  // A gap needs no item: the next Append starts at the longer duration.
  s->duration += seconds;
}

// ---- Sequence handle ----

Sequence Sequence::Append(Tween tween) const {
  // The current duration is the insertion time, so the tween begins where the timeline ends now,
  // gaps included.
  if (TweenSystem* sys = TweenSystem::CurrentOrNull())
    if (TweenRecord* s = sys->Find(*this)) sys->SequenceAdd(*this, s->duration, tween, false);
  return *this;
}
Sequence Sequence::Prepend(Tween tween) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->SequenceAdd(*this, 0, tween, true);
  return *this;
}
Sequence Sequence::Join(Tween tween) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull())
    if (TweenRecord* s = sys->Find(*this)) sys->SequenceAdd(*this, s->lastAt, tween, false);
  return *this;
}
Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->SequenceAdd(*this, atSeconds, tween, false);
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->SequenceAddInterval(*this, seconds, false);
  return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->SequenceAddInterval(*this, seconds, true);
  return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull())
    if (TweenRecord* s = sys->Find(*this)) sys->SequenceAddCallback(*this, s->duration, std::move(fn), false);
  return *this;
}
Sequence Sequence::PrependCallback(std::function<void()> fn) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->SequenceAddCallback(*this, 0, std::move(fn), true);
  return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
  if (TweenSystem* sys = TweenSystem::CurrentOrNull()) sys->SequenceAddCallback(*this, atSeconds, std::move(fn), false);
  return *this;
}

}  // namespace airside
