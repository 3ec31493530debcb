#pragma once
// Internal to the physics module: the records behind PhysicsWorld, shared by its source files.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_dispatcher.h"

namespace airside {

class GameObject;
class Transform;

namespace physics_detail {

enum ProxyKind { kColliderProxy = 1, kBodyProxy = 2 };

// What a Bullet object's user pointer leads to.
struct ProxyRec {
  int kind = 0;
  Ref<GameObject> owner;
};

struct BodyRec;

// What the step compares for every collider to see it moved or changed since its shape was built. Kept in
// one array beside the records (same index as the collider's slot), so the scan over thousands of resting
// colliders reads little memory.
struct ColliderWatch {
  Collider* collider = nullptr;  // registered only while enabled, so never dangling
  Transform* transform = nullptr;
  uint32_t version = ~0u;  // of the transform when last placed
  int layer = 0;
  bool trigger = false;
  ColliderShape shape;
  vec3 scale{1};
};

struct ColliderRec : ProxyRec {
  Ref<Collider> collider;
  int layer = 0;  // the collision group its Bullet object was added with
  BuiltShape built;                     // empty when the shape could not be built
  std::unique_ptr<btRigidBody> object;  // standalone static / kinematic object
  BodyRec* body = nullptr;              // set while part of a dynamic body
  // A solid collider with no Rigidbody on its object is a static object in Bullet until its transform
  // first changes; from then on (rebuilds included) it is kinematic, so Bullet sees its motion.
  bool moves = false;
};

struct BodyRec : ProxyRec {
  Ref<Rigidbody> rigidbody;
  bool appliedKinematic = false;
  std::unique_ptr<btCompoundShape> compound;  // only for two or more solid colliders
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btRigidBody> body;  // only while dynamic
  std::vector<ColliderRec*> children;  // compound child i is children[i]; a lone child is the body's shape
  // Where Bullet's body sits in the object's rotated frame: a lone child's centre, else the origin.
  vec3 shapeOffset{0};
  uint32_t transformVersion = ~0u;
  float appliedMass = -1;
  bool appliedGravity = true;
  vec3 appliedWorldGravity{0};
  uint32_t appliedConstraints = ~0u;
  vec3 preStepVelocity{0};
  // Drag turned into Bullet's per-step damping, recomputed only when a drag or the step changes.
  float appliedDrag = -1, appliedAngularDrag = -1, appliedDampingStep = 0;

  Collider* ChildAt(int index) const {
    if (!compound) return children.size() == 1 ? children[0]->collider.Get() : nullptr;
    return index >= 0 && index < int(children.size()) ? children[size_t(index)]->collider.Get() : nullptr;
  }
};

// Lets Bullet pair only what can matter: triggers with anything, solids when one side is dynamic,
// never two parts of the same object.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldParts {
  btDefaultCollisionConfiguration config;
  TriggerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  physics_detail::WorldParts parts;
  btDiscreteDynamicsWorld& world = parts.world;
  std::vector<std::unique_ptr<physics_detail::ColliderRec>> colliders;
  std::vector<physics_detail::ColliderWatch> watch;  // watch[i] belongs to colliders[i]
  std::vector<std::unique_ptr<physics_detail::ColliderRec>> spareColliders;  // unregistered, torn down
  std::vector<std::unique_ptr<physics_detail::BodyRec>> bodies;
  std::vector<Ref<GameObject>> dirty;
  // Scratch of the rebuilds, kept so that a step that rebuilds allocates nothing.
  std::vector<Ref<GameObject>> rebuilding;
  std::vector<physics_detail::ColliderRec*> rebuildColliders;
  physics_detail::ContactTracker contacts;
  std::vector<physics_detail::RawContact> rawScratch;
  long syncedFrame = -1;
  bool stepping = false;

  void MarkDirty(GameObject* go);
  void Sync();
  void RebuildDirty();
  void Rebuild(GameObject* go);
  // Gives the standalone collider in the slot its size at a new scale in place; false when it must be rebuilt.
  bool Resize(size_t slot, vec3 scale);
  void TearDown(physics_detail::ColliderRec& rec);
  void TearDown(physics_detail::BodyRec& rec);
  void PlaceStandalone(physics_detail::ColliderRec& rec, const Transform* t);
  void MakeKinematic(physics_detail::ColliderRec& rec);
  void ApplyBodyState(physics_detail::BodyRec& rec, float dt);
  void WriteBack();
  void GatherContacts();
  physics_detail::BodyRec* BodyOf(const Rigidbody* rb) const;
  Collider* ColliderAt(const btCollisionObject* o, int childIndex) const;
  physics_detail::PairSide SideOf(const btCollisionObject* o, int childIndex) const;
  void SyncForQuery();
};

}  // namespace airside
