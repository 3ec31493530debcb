#pragma once
// Internal to the physics module: turns the touching pairs of each physics step into enter / stay / exit
// callbacks. Pairs are collected during the step and dispatched after it; a pair whose collider was
// disabled or destroyed is forgotten without an exit.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collision.h"

namespace airside {

class Collider;
class Rigidbody;

namespace physics_detail {

struct RawContact {
  vec3 pointOnA{0}, pointOnB{0};
  vec3 normalOnB{0, 1, 0};  // from B towards A
  float distance = 0;
};

struct PairSide {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // dynamic body of that side, if any
  vec3 velocity{0};                // before the step
};

class ContactTracker {
 public:
  void BeginStep();
  void Add(const PairSide& a, const PairSide& b, bool trigger, const RawContact* contacts, int count);
  // Works out enter / stay / exit against the previous step and calls the components.
  void EndStepAndDispatch();
  void Forget(const Collider* c);
  int pairCount() const { return int(previous_.size()); }

 private:
  struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    Ref<Rigidbody> rbA, rbB;
    vec3 velA, velB;
    bool trigger;
    uint32_t first, count;  // into contacts_
  };
  struct Known {
    uint64_t key;
    Ref<Collider> a, b;
    bool trigger;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase = Phase::Enter;
    bool trigger = false;
    Ref<Collider> a, b;
    Ref<Rigidbody> rbA, rbB;
    vec3 velA{0}, velB{0};
    uint32_t first = 0, count = 0;
  };
  static Event ExitOf(const Known& k);
  void Dispatch(const Event& e);
  void SendTrigger(Phase phase, const Ref<Collider>& self, const Ref<Collider>& other);
  void SendCollision(Phase phase, const Ref<Collider>& self, const Event& e, bool selfIsA);

  std::vector<Pair> current_;
  std::vector<RawContact> contacts_;
  std::vector<Known> previous_, next_;
  std::vector<Event> events_;
  Collision scratch_;
};

}  // namespace physics_detail
}  // namespace airside
