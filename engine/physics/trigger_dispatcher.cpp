/*
 * Gives sphere-box pairs with a trigger their own contact algorithm and leaves the rest to the
 * base dispatcher. Bullet asks findAlgorithm for an algorithm when a pair forms, then calls
 * processCollision on it while the pair lasts. Each run writes at most one contact point into a
 * manifold, which the algorithm either borrows from its creator or obtains and releases itself.
 * The order in which the two objects arrive is fixed at creation and remembered, so that sphere
 * and box are told apart on every run.
 */
#include "engine/physics/trigger_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace airside::physics_detail {

namespace {

bool EitherIsTrigger(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  return ((a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The box is its full extents (its margin inside them), as the convex test sees it. The contact keeps to
// the manifold's order, sphere then box: the point lies on the box, the normal points from the box out.
class TriggerSphereBox : public btActivatingCollisionAlgorithm {
 public:
  TriggerSphereBox(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                   const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, bool swapped)
      : btActivatingCollisionAlgorithm(ci, a, b), manifold_(shared), swapped_(swapped) {
    const btCollisionObjectWrapper* sphere = swapped ? b : a;
    const btCollisionObjectWrapper* box = swapped ? a : b;
    // Without a manifold from the caller, as for a compound's parts, this object gets its own and
    // must release it in the destructor. A shared one belongs to whoever passed it in.
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(sphere->getCollisionObject(), box->getCollisionObject());
      own_ = true;
    }
  }
  ~TriggerSphereBox() override {
    if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                        btManifoldResult* out) override {
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? b : a;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? a : b;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    btVector3 centre = boxPose.invXform(sphereWrap->getWorldTransform().getOrigin());
    btVector3 half = box->getHalfExtentsWithMargin();
    // Clamping the centre to the box gives the nearest point of the box. With half extents of 1
    // and a centre at (3, 0, 0), that is (1, 0, 0); a radius of 1.5 then leaves a distance of 0.5.
    btVector3 closest(btClamped(centre.x(), -half.x(), half.x()), btClamped(centre.y(), -half.y(), half.y()),
                      btClamped(centre.z(), -half.z(), half.z()));
    btScalar radius = sphere->getRadius();
    btVector3 away = centre - closest;
    btVector3 normal(0, 0, 0);
    btScalar distance;
    if (away.length2() > SIMD_EPSILON) {
      btScalar d = away.length();
      normal = away / d;
      distance = d - radius;
    } else {  // the centre is inside: out through the nearest face
      // Here closest equals the centre, so there is no direction to normalise. For half extents
      // (2, 1, 3), centre (0.5, -0.8, 0) and radius 0.5, the gaps are (1.5, 0.2, 3): the way out
      // is -y, closest becomes (0.5, -1, 0) and the distance -0.7.
      btVector3 gap = half - centre.absolute();
      int axis = gap.minAxis();
      normal[axis] = centre[axis] < 0 ? -1 : 1;
      closest[axis] = normal[axis] * half[axis];
      distance = -(gap[axis] + radius);
    }
    out->setPersistentManifold(manifold_);
    // The threshold is a small positive distance, so a contact point can exist just before the
    // shapes touch. Whoever needs a true overlap has to look at the point's distance.
    if (distance < manifold_->getContactBreakingThreshold())
      out->addContactPoint(boxPose.getBasis() * normal, boxPose * closest, distance);
    // Points persist between steps, so those that have drifted apart must be dropped here. A
    // shared manifold is left to its owner.
    if (own_ && manifold_->getNumContacts()) out->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // A fraction of 1 means no impact before the end of the step, so this pair never cuts a motion
    // short.
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    // Listing a shared manifold here too would report it twice, since its owner already does.
    if (manifold_ && own_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_;
  bool own_ = false;
  bool swapped_;
};

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b, btPersistentManifold* shared,
                                                       ebtDispatcherQueryType type) {
  // Other query types, such as closest points, expect more than an overlap contact and go to the
  // base class.
  if (type == BT_CONTACT_POINT_ALGORITHMS && EitherIsTrigger(a, b)) {
    int ta = a->getCollisionShape()->getShapeType(), tb = b->getCollisionShape()->getShapeType();
    bool sphereBox = ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE;
    bool boxSphere = ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE;
    if (sphereBox || boxSphere) {
      btCollisionAlgorithmConstructionInfo ci;
      ci.m_dispatcher1 = this;
      ci.m_manifold = shared;
      // Bullet runs the destructor and returns the memory through the dispatcher, so it must come
      // from the dispatcher's allocator, not from plain new.
      void* memory = allocateCollisionAlgorithm(sizeof(TriggerSphereBox));
      return new (memory) TriggerSphereBox(shared, ci, a, b, boxSphere);
    }
  }
  return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

}  // namespace airside::physics_detail
