/*
 * Compares the pairs touching in this step with those of the step before and calls enter, stay or
 * exit on the components of both objects. The order is BeginStep, then Add for each touching pair,
 * then EndStepAndDispatch, which sorts the pairs and walks them alongside the previous ones. The
 * event list is complete before the first callback runs, so a callback that leads to Forget cannot
 * disturb the comparison. Events refer to contacts by index, so the contact list must stay
 * untouched until dispatch ends.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace airside::physics_detail {

namespace {
// The first collider fills the upper half, so callers must pass the lower index first to get one
// key per pair.
uint64_t KeyOf(const Collider* a, const Collider* b) {
  return (uint64_t(a->handle().index) << 32) | uint64_t(b->handle().index);
}
bool Alive(const Ref<Collider>& c) {
  Collider* p = c.Get();
  return p && p->isActiveAndEnabled();
}
}  // namespace

void ContactTracker::BeginStep() {
  current_.clear();
  contacts_.clear();
}

void ContactTracker::Add(const PairSide& sa, const PairSide& sb, bool trigger, const RawContact* contacts,
                         int count) {
  const PairSide* a = &sa;
  const PairSide* b = &sb;
  // Colliders 7 and 3 are filed as (3, 7) whichever way round they arrive, so the pair matches
  // itself from step to step.
  bool swapped = a->collider->handle().index > b->collider->handle().index;
  if (swapped) std::swap(a, b);
  Pair p{KeyOf(a->collider, b->collider), a->collider, b->collider, a->rigidbody, b->rigidbody,
         a->velocity, b->velocity, trigger, uint32_t(contacts_.size()), uint32_t(trigger ? 0 : count)};
  if (!trigger)
    for (int i = 0; i < count; ++i) {
      RawContact c = contacts[i];
      if (swapped) {
        // The points trade places and the normal turns round, so that it still runs from the new B
        // towards the new A.
        std::swap(c.pointOnA, c.pointOnB);
        c.normalOnB = -c.normalOnB;
      }
      contacts_.push_back(c);
    }
  current_.push_back(p);
}

// Only the identity of a pair outlives its step, so an exit carries no contacts and a zero
// relative velocity.
ContactTracker::Event ContactTracker::ExitOf(const Known& k) {
  Event e;
  e.phase = Phase::Exit;
  e.trigger = k.trigger;
  e.a = k.a;
  e.b = k.b;
  return e;
}

void ContactTracker::EndStepAndDispatch() {
  // Gathering order breaks ties (`first` grows with it), which keeps merged contacts in a fixed order
  // without the buffer a stable sort allocates every step.
  std::sort(current_.begin(), current_.end(),
            [](const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.first < y.first; });
  events_.clear();
  next_.clear();
  size_t j = 0;
  for (size_t i = 0; i < current_.size();) {
    // Several manifolds may describe one pair (compound parts, meshes): merge their contacts.
    size_t end = i + 1;
    while (end < current_.size() && current_[end].key == current_[i].key) ++end;
    const Pair& p = current_[i];
    Event e{Phase::Enter, p.trigger, p.a, p.b, p.rbA, p.rbB, p.velA, p.velB, p.first, p.count};
    if (!p.trigger && end > i + 1) {
      // Contacts of merged runs are not contiguous when another pair came between: gather them.
      uint32_t first = uint32_t(contacts_.size());
      // With 8 contacts stored, runs of 2 at index 0 and 1 at index 5 are copied to 8..10, giving
      // first 8 and count 3. The originals stay where they are, since other pairs index into the
      // same list.
      for (size_t k = i; k < end; ++k)
        for (uint32_t c = 0; c < current_[k].count; ++c) contacts_.push_back(contacts_[current_[k].first + c]);
      e.first = first;
      e.count = uint32_t(contacts_.size()) - first;
    }
    // Both lists are sorted by key, so one pass is enough. Previous keys 2, 5, 9 against current
    // 5, 7 give exit 2, stay 5, enter 7 and, after the loop, exit 9.
    while (j < previous_.size() && previous_[j].key < p.key) {
      events_.push_back(ExitOf(previous_[j]));
      ++j;
    }
    if (j < previous_.size() && previous_[j].key == p.key) {
      e.phase = Phase::Stay;
      ++j;
    }
    events_.push_back(e);
    next_.push_back({p.key, p.a, p.b, p.trigger});
    i = end;
  }
  for (; j < previous_.size(); ++j) events_.push_back(ExitOf(previous_[j]));
  // Swapped before dispatch, so that a Forget made from a callback edits the list the next step
  // compares against.
  previous_.swap(next_);
  for (const Event& e : events_) Dispatch(e);
}

void ContactTracker::Forget(const Collider* c) {
  uint32_t index = c->handle().index;
  // The collider may be in either half of the key. remove_if keeps the remaining order, which the
  // next comparison relies on.
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                 [&](const Known& k) {
                                   return uint32_t(k.key >> 32) == index || uint32_t(k.key) == index;
                                 }),
                  previous_.end());
}

void ContactTracker::Dispatch(const Event& e) {
  // Earlier callbacks of this step may have switched either side off: then nothing more is said.
  if (!Alive(e.a) || !Alive(e.b)) return;
  if (e.trigger) {
    SendTrigger(e.phase, e.a, e.b);
    // The first side's callbacks may have disabled or destroyed a collider, so both are checked
    // again.
    if (Alive(e.a) && Alive(e.b)) SendTrigger(e.phase, e.b, e.a);
  } else {
    SendCollision(e.phase, e.a, e, true);
    if (Alive(e.a) && Alive(e.b)) SendCollision(e.phase, e.b, e, false);
  }
}

void ContactTracker::SendTrigger(Phase phase, const Ref<Collider>& self, const Ref<Collider>& other) {
  // The owner is looked up anew on each turn and the components are reached by index, because a
  // callback may destroy the object or change its component list.
  Ref<GameObject> owner = self->gameObject();
  for (size_t i = 0;; ++i) {
    GameObject* g = owner.Get();
    Collider* o = other.Get();
    if (!g || !o || i >= g->components().size()) break;
    Component* c = g->components()[i].get();
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Enter: c->OnTriggerEnter(o); break;
      case Phase::Stay: c->OnTriggerStay(o); break;
      case Phase::Exit: c->OnTriggerExit(o); break;
    }
  }
}

void ContactTracker::SendCollision(Phase phase, const Ref<Collider>& self, const Event& e, bool selfIsA) {
  const Ref<Collider>& other = selfIsA ? e.b : e.a;
  // Not null here: Dispatch has checked both sides just before the call.
  Collider* o = other.Get();
  // One object is reused to save allocating contacts for each event. The next call overwrites it,
  // so a receiver must copy what it wants to keep.
  Collision& col = scratch_;
  col.collider = o;
  col.gameObject = o->gameObject();
  col.transform = o->transform();
  col.rigidbody = selfIsA ? e.rbB : e.rbA;
  // With A at rest and B moving at -3 along Y, A is told -3 and B is told +3.
  col.relativeVelocity = selfIsA ? e.velB - e.velA : e.velA - e.velB;
  col.contacts.clear();
  for (uint32_t i = 0; i < e.count; ++i) {
    const RawContact& rc = contacts_[e.first + i];
    ContactPoint cp;
    cp.point = (rc.pointOnA + rc.pointOnB) * 0.5f;
    cp.normal = selfIsA ? rc.normalOnB : -rc.normalOnB;
    cp.separation = rc.distance;
    cp.thisCollider = self;
    cp.otherCollider = other;
    col.contacts.push_back(cp);
  }
  Ref<GameObject> owner = self->gameObject();
  for (size_t i = 0;; ++i) {
    GameObject* g = owner.Get();
    // Stops as soon as either object is gone, since col describes a collider that must still
    // exist.
    if (!g || !other.Get() || i >= g->components().size()) break;
    Component* c = g->components()[i].get();
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    switch (phase) {
      case Phase::Enter: c->OnCollisionEnter(col); break;
      case Phase::Stay: c->OnCollisionStay(col); break;
      case Phase::Exit: c->OnCollisionExit(col); break;
    }
  }
}

}  // namespace airside::physics_detail
