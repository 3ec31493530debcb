#pragma once
// Internal to the physics module: the collision dispatcher, with a cheap narrow phase for triggers.
#include <btBulletDynamicsCommon.h>

namespace airside::physics_detail {

// A trigger only needs to know whether it overlaps: a sphere meeting a box, where either is a trigger,
// gets an exact overlap test instead of Bullet's general convex one, which works out a full penetration
// every step while a sphere sits deep inside a box (an aircraft's proximity sphere inside the field's
// volumes). Every other pair goes to Bullet's own algorithms.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

}  // namespace airside::physics_detail
