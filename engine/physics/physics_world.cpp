/*
 * Mirrors the engine's colliders and rigidbodies as Bullet objects and steps them. Registering
 * adds a record and marks the game object dirty; Sync then compares transforms and settings with
 * what was last built, and moves, resizes or rebuilds the Bullet objects. A fixed step runs Sync,
 * applies forces, simulates, writes poses back and reports contacts, in that order. Collider
 * records and their watch entries lie in parallel arrays indexed by physicsSlot_, so both must
 * change together. Dynamic bodies borrow the shapes held by collider records, so a body must be
 * torn down before its colliders.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody.h"

namespace airside {

using namespace physics_detail;

namespace {
constexpr float kTouchDistance = 0.02f;  // solid contacts closer than this count as touching
// Bullet treats a mass of 0 as immovable, so dynamic bodies are kept above it.
constexpr float kMinMass = 1e-4f;

// Layer 3 gives the bit 8. The layer must lie between 0 and 31 for the shift to be valid.
int GroupOf(int layer) { return int(1u << unsigned(layer)); }

btTransform PoseOf(const Transform* t) {
  btTransform x;
  x.setOrigin(ToBt(t->position()));
  x.setRotation(ToBt(t->rotation()));
  return x;
}

// The transform's pose moved by a shape centre given in the object's rotated frame.
btTransform PoseOf(const Transform* t, vec3 offset) {
  btTransform x = PoseOf(t);
  x.setOrigin(x.getOrigin() + x.getBasis() * ToBt(offset));
  return x;
}

// The inertia of a box the size of the shape's bounds, as a compound of that one shape works it out, so a
// body with a lone collider tumbles as it did inside a compound.
btVector3 BoundsInertia(const btCollisionShape* shape, float mass) {
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  // A box of 2 by 4 by 6 with mass 12 gives (16 + 36, 4 + 36, 4 + 16) = (52, 40, 20), as the
  // factor is then 1.
  btVector3 l = hi - lo;
  return btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(), l.x() * l.x() + l.y() * l.y()) *
         (mass / 12.0f);
}

// Must agree with the shape chosen in Rebuild, since a later mass change calls it again. A body
// without solid colliders gets 0.1 times its mass on each axis, because Bullet reads zero inertia
// as unable to turn.
btVector3 InertiaOf(const BodyRec& rec, float mass) {
  if (rec.compound) {
    btVector3 inertia;
    rec.compound->calculateLocalInertia(mass, inertia);
    return inertia;
  }
  if (rec.children.size() == 1) return BoundsInertia(rec.children[0]->built.shape.get(), mass);
  return btVector3(1, 1, 1) * (0.1f * mass);
}

// Whether any component of the object overrides a trigger or collision callback: only then are its
// contacts worth gathering.
bool ListensToContacts(const btCollisionObject* o) {
  auto* p = static_cast<const ProxyRec*>(o->getUserPointer());
  GameObject* go = p ? p->owner.Get() : nullptr;
  if (!go) return false;
  for (const auto& c : go->components())
    if (c->listensToContacts()) return true;
  return false;
}

// Per-step damping factor that gives v' = v / (1 + drag * dt), the usual game-engine drag.
float DragToDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // Bullet multiplies velocity by (1 - damping) to the power dt. With drag 1 and dt 0.02 this
  // returns about 0.63, and 0.37 to the power 0.02 is 1 / 1.02 as wanted.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// The bits for y and z must directly follow the x bit. A set bit gives 0, which cancels motion on
// that axis, and a clear one gives 1.
btVector3 FreezeFactor(uint32_t constraints, uint32_t xBit) {
  return {constraints & xBit ? 0.f : 1.f, constraints & (xBit << 1) ? 0.f : 1.f,
          constraints & (xBit << 2) ? 0.f : 1.f};
}

bool IsZero(vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  auto* ra = static_cast<const ProxyRec*>(a->getUserPointer());
  auto* rb = static_cast<const ProxyRec*>(b->getUserPointer());
  // Colliders of one game object never pair with each other, and neither does anything without a
  // record.
  if (!ra || !rb || ra->owner == rb->owner) return false;
  // A trigger pair passes even if neither side is dynamic. Two solids need at least one dynamic
  // side, since otherwise there is nothing to push.
  if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return true;
  return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(ToBt(gravity));
  // Static objects never move unseen (moving one turns it kinematic) and sleeping bodies are only moved
  // through Sync, which refreshes their bounds: Bullet need not recompute every inactive object's bounds.
  impl_->world.setForceUpdateAllAabbs(false);
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->parts.filter);
  // The world is looked up at each call and not captured, so the callback holds no pointer to this
  // object.
  Engine::Current().input.pointerPicker = [](vec2 p) { return Engine::Current().System<PhysicsWorld>().PickObject(p); };
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine* e = Engine::CurrentOrNull()) e->input.pointerPicker = nullptr;
  // Bodies go first because their shapes belong to the collider records; the other order would
  // free shapes still used by objects in the world.
  for (auto& b : impl_->bodies) impl_->TearDown(*b);
  for (auto& c : impl_->colliders) impl_->TearDown(*c);
}

// ---- registration ----

void PhysicsWorld::Register(Collider* c) {
  AIRSIDE_ASSERT(c->physicsSlot_ < 0, "a collider registers once per enable");
  // Pooled objects enable and disable their colliders all the time: their records are reused.
  std::unique_ptr<ColliderRec> rec;
  if (impl_->spareColliders.empty()) {
    rec = std::make_unique<ColliderRec>();
  } else {
    rec = std::move(impl_->spareColliders.back());
    impl_->spareColliders.pop_back();
    *rec = ColliderRec{};
  }
  rec->kind = kColliderProxy;
  rec->owner = c->gameObject();
  rec->collider = c;
  // The slot is the record's index, and it is what later finds the record without a search. It
  // must be taken before the push.
  c->physicsSlot_ = int(impl_->colliders.size());
  impl_->colliders.push_back(std::move(rec));
  ColliderWatch w;
  w.collider = c;
  w.transform = c->transform();
  // Lands at the same index as the record pushed above; Sync relies on that when it reads
  // colliders[i] for watch[i].
  impl_->watch.push_back(w);
  impl_->MarkDirty(c->gameObject());
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->physicsSlot_ < 0) return;
  auto& list = impl_->colliders;
  size_t slot = size_t(c->physicsSlot_);
  ColliderRec& rec = *list[slot];
  // The body may use this collider's shape, so it is removed before the shape is freed. Its
  // teardown also marks the object dirty, and the next rebuild makes the body without this
  // collider.
  if (rec.body) impl_->TearDown(*rec.body);
  impl_->TearDown(rec);
  impl_->contacts.Forget(c);
  impl_->spareColliders.push_back(std::move(list[slot]));
  // The last entry fills the gap, which keeps the arrays dense: removing slot 1 of 4 moves the
  // entry at 3 to 1 and tells its collider so. When the removed entry is itself the last, there is
  // nothing to move.
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    impl_->watch[slot] = impl_->watch.back();
    if (Collider* moved = list[slot]->collider.Get()) moved->physicsSlot_ = int(slot);
  }
  list.pop_back();
  impl_->watch.pop_back();
  // Rebuild ignores components with a negative slot, so the object marked below is built without
  // this collider.
  c->physicsSlot_ = -1;
  impl_->MarkDirty(c->gameObject());
}

void PhysicsWorld::Register(Rigidbody* rb) {
  AIRSIDE_ASSERT(rb->physicsSlot_ < 0, "a rigidbody registers once per enable");
  auto rec = std::make_unique<BodyRec>();
  rec->kind = kBodyProxy;
  rec->owner = rb->gameObject();
  rec->rigidbody = rb;
  // Starts out equal so that Sync does not see a switch of kinematic state; the rebuild is already
  // requested below.
  rec->appliedKinematic = rb->isKinematic;
  rb->physicsSlot_ = int(impl_->bodies.size());
  impl_->bodies.push_back(std::move(rec));
  impl_->MarkDirty(rb->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  if (rb->physicsSlot_ < 0) return;
  auto& list = impl_->bodies;
  size_t slot = size_t(rb->physicsSlot_);
  // Saves the current velocity in the rigidbody, so one that is enabled again resumes with it. The
  // colliders it held are marked for rebuilding as standalone objects.
  impl_->TearDown(*list[slot]);
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    if (Rigidbody* moved = list[slot]->rigidbody.Get()) moved->physicsSlot_ = int(slot);
  }
  list.pop_back();
  rb->physicsSlot_ = -1;
  impl_->MarkDirty(rb->gameObject());
}

// A record can exist without a Bullet body, for a kinematic rigidbody or one not built yet, so
// callers check both.
BodyRec* PhysicsWorld::Impl::BodyOf(const Rigidbody* rb) const {
  if (!rb || rb->physicsSlot_ < 0) return nullptr;
  return bodies[size_t(rb->physicsSlot_)].get();
}

// On false the outputs are left untouched, so the caller's own values stand. Either pointer may be
// null to skip that half.
bool PhysicsWorld::BodyVelocity(const Rigidbody* rb, vec3* linear, vec3* angular) const {
  BodyRec* rec = impl_->BodyOf(rb);
  if (!rec || !rec->body) return false;
  if (linear) *linear = ToGlm(rec->body->getLinearVelocity());
  if (angular) *angular = ToGlm(rec->body->getAngularVelocity());
  return true;
}

bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
  BodyRec* rec = impl_->BodyOf(rb);
  return rec && rec->body && !rec->body->isActive();
}

void PhysicsWorld::SetBodyVelocity(const Rigidbody* rb, const vec3* linear, const vec3* angular) {
  BodyRec* rec = impl_->BodyOf(rb);
  if (!rec || !rec->body) return;
  if (linear) rec->body->setLinearVelocity(ToBt(*linear));
  if (angular) rec->body->setAngularVelocity(ToBt(*angular));
  // Setting a velocity does not wake a sleeping Bullet body, and it would stay where it is.
  rec->body->activate(true);
}

int PhysicsWorld::colliderCount() const { return int(impl_->colliders.size()); }
int PhysicsWorld::dynamicBodyCount() const {
  return int(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& b) { return b->body != nullptr; }));
}
int PhysicsWorld::contactPairCount() const { return impl_->contacts.pairCount(); }

// ---- building Bullet objects ----

void PhysicsWorld::Impl::MarkDirty(GameObject* go) {
  // The same object may be added several times; RebuildDirty removes repeats. A weak reference is
  // stored because the object can be destroyed before then.
  if (go) dirty.push_back(Ref<GameObject>(go));
}

void PhysicsWorld::Impl::TearDown(ColliderRec& rec) {
  if (rec.object) {
    // The world holds a raw pointer, so the object leaves the world before it is freed, and the
    // shape in built goes last because the object points to it.
    world.removeRigidBody(rec.object.get());
    rec.object.reset();
  }
  rec.built = {};
}

void PhysicsWorld::Impl::TearDown(BodyRec& rec) {
  if (rec.body) {
    // The velocity survives in the rigidbody, and Rebuild gives it to the next body. Without this,
    // changing a collider would stop a moving object.
    if (Rigidbody* rb = rec.rigidbody.Get()) {
      rb->velocity_ = ToGlm(rec.body->getLinearVelocity());
      rb->angularVelocity_ = ToGlm(rec.body->getAngularVelocity());
    }
    world.removeRigidBody(rec.body.get());
    rec.body.reset();
  }
  rec.compound.reset();
  rec.empty.reset();
  // The children's shapes are released only after the body and compound that pointed to them. Each
  // child then has no shape at all, so its object must be rebuilt.
  for (ColliderRec* child : rec.children) {
    child->body = nullptr;
    child->built = {};
    MarkDirty(child->owner.Get());
  }
  rec.children.clear();
  MarkDirty(rec.owner.Get());
}

void PhysicsWorld::Impl::RebuildDirty() {
  if (dirty.empty()) return;
  std::vector<Ref<GameObject>>& todo = rebuilding;  // kept between steps, as is dirty: no allocation
  // After the swap, marks made during the rebuild go to the other list and cannot disturb the loop
  // below.
  todo.swap(dirty);
  // Sorting puts equal references side by side, which unique needs: 5, 2, 5 becomes 2, 5, and each
  // object is rebuilt once however often it was marked.
  std::sort(todo.begin(), todo.end(), [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
    return a.handle().index < b.handle().index;
  });
  todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
  for (auto& r : todo)
    if (GameObject* go = r.Get()) Rebuild(go);
  todo.clear();
  dirty.clear();  // tearing down during the rebuild re-marks the objects just rebuilt
}

// Tries to change the scale without a new Bullet object. False tells Sync to mark the object for a
// full rebuild; true leaves the new pose to PlaceStandalone, which Sync calls next.
bool PhysicsWorld::Impl::Resize(size_t slot, vec3 scale) {
  ColliderRec& rec = *colliders[slot];
  // A collider inside a dynamic body shapes the body's mass and compound: that body is built anew.
  if (!rec.object || rec.body) return false;
  ColliderWatch& w = watch[slot];
  if (!ResizeShape(rec.built, w.shape, scale)) return false;
  w.scale = scale;
  // Contact points remembered on the old surface would outlive the overlap: the pairs start afresh, as
  // they would for a new object.
  if (btBroadphaseProxy* proxy = rec.object->getBroadphaseHandle())
    world.getPairCache()->cleanProxyFromPairs(proxy, &parts.dispatcher);
  return true;
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderRec& rec, const Transform* t) {
  // A collider starts out static and becomes kinematic the first time it is moved.
  if (!rec.moves) MakeKinematic(rec);
  // The interpolation pose is left as it was, so at the next step Bullet can derive a velocity
  // from the distance covered.
  rec.object->setWorldTransform(PoseOf(t, rec.built.offset));
  // Bullet is told not to refresh the bounds of inactive objects, and a query may come before the
  // next step, so the bounds are updated here.
  world.updateSingleAabb(rec.object.get());
}

void PhysicsWorld::Impl::MakeKinematic(ColliderRec& rec) {
  // Teardown does not reset this flag, so a collider that has moved once is built as kinematic
  // from then on.
  rec.moves = true;
  btRigidBody* o = rec.object.get();
  if (!o || o->isKinematicObject()) return;
  // Bullet keeps static and moving objects apart: re-adding lets it treat this one as moving.
  world.removeRigidBody(o);
  o->setCollisionFlags((o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                       btCollisionObject::CF_KINEMATIC_OBJECT);
  // A kinematic object that fell asleep would no longer affect the bodies it is moved into.
  o->forceActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(o, GroupOf(rec.layer), -1);
}

void PhysicsWorld::Impl::Rebuild(GameObject* go) {
  Transform* t = go->transform();
  Rigidbody* rb = nullptr;
  BodyRec* brec = nullptr;
  std::vector<ColliderRec*>& recs = rebuildColliders;
  recs.clear();
  // Only registered components count, and if there are several rigidbodies the first one
  // registered is used.
  for (auto& comp : go->components()) {
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->physicsSlot_ >= 0)
      recs.push_back(colliders[size_t(c->physicsSlot_)].get());
    if (auto* r = dynamic_cast<Rigidbody*>(comp.get()); r && r->physicsSlot_ >= 0 && !brec) {
      rb = r;
      brec = bodies[size_t(r->physicsSlot_)].get();
    }
  }
  // The body goes before the colliders because it may point to their shapes.
  if (brec) TearDown(*brec);
  for (ColliderRec* rec : recs) TearDown(*rec);

  bool dynamic = brec && !rb->isKinematic;
  if (brec) brec->appliedKinematic = rb->isKinematic;
  vec3 scale = t->lossyScale();
  for (ColliderRec* rec : recs) {
    Collider* c = rec->collider.Get();
    // Records what this build is based on; Sync compares against it. It is filled in even when no
    // shape can be built, so a failing collider is not retried until something about it changes.
    ColliderWatch& w = watch[size_t(c->physicsSlot_)];
    w.shape = c->shape();
    w.scale = scale;
    w.layer = rec->layer = go->layer();
    w.trigger = c->isTrigger;
    w.version = t->version();
    // Solid colliders merge into the dynamic body. Its triggers stay separate kinematic objects,
    // because the no-response flag applies to a whole Bullet object.
    bool child = dynamic && !c->isTrigger;
    if (child && w.shape.kind == ColliderShape::Kind::Mesh && !w.shape.convex)
      Log::Warning("MeshCollider on '" + go->name + "' has a dynamic Rigidbody; it collides as its convex hull");
    auto built = BuildShape(*c, w.shape, scale, child);
    if (!built) continue;
    rec->built = std::move(*built);
    if (child) {
      rec->body = brec;
      brec->children.push_back(rec);
      continue;
    }
    // A mass of 0 makes Bullet treat the object as static.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, rec->built.shape.get());
    rec->object = std::make_unique<btRigidBody>(info);
    // Colliders of an object with a Rigidbody move with it from the start. So do triggers: Bullet never
    // compares two static objects, and a trigger must see the static solids it overlaps.
    if (brec || c->isTrigger) rec->moves = true;
    int flags = rec->object->getCollisionFlags();
    if (rec->moves)
      flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rec->object->setCollisionFlags(flags);
    if (rec->moves) rec->object->setActivationState(DISABLE_DEACTIVATION);
    // The pointer passes through void, so it must be stored as a ProxyRec pointer, the type it is
    // cast back to before kind is read.
    rec->object->setUserPointer(static_cast<ProxyRec*>(rec));
    btTransform x = PoseOf(t, rec->built.offset);
    rec->object->setWorldTransform(x);
    // Without this, Bullet would derive a first velocity for a kinematic object from a jump out of
    // the default pose.
    rec->object->setInterpolationWorldTransform(x);
    // The mask of -1 accepts every layer, so layers restrict queries but do not keep two objects
    // apart.
    world.addRigidBody(rec->object.get(), GroupOf(rec->layer), -1);
  }
  // A kinematic rigidbody needs no body of its own; its colliders are already in the world as
  // kinematic objects.
  if (!dynamic) return;

  float mass = std::max(rb->mass, kMinMass);
  btCollisionShape* shape;
  brec->shapeOffset = vec3(0);
  if (brec->children.empty()) {
    // A body without solid colliders still falls and obeys forces, and Bullet requires some shape.
    brec->empty = std::make_unique<btEmptyShape>();
    shape = brec->empty.get();
  } else if (brec->children.size() == 1) {
    // One solid collider is the body's shape itself; the body sits at that collider's centre.
    shape = brec->children[0]->built.shape.get();
    brec->shapeOffset = brec->children[0]->built.offset;
  } else {
    // Here the body sits at the object's origin, so shapeOffset stays zero and each part carries
    // its own offset. Part i of the compound is children[i], the index contacts and ray hits refer
    // to.
    brec->compound = std::make_unique<btCompoundShape>(true, int(brec->children.size()));
    for (ColliderRec* child : brec->children)
      brec->compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(child->built.offset)),
                                    child->built.shape.get());
    shape = brec->compound.get();
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, InertiaOf(*brec, mass));
  brec->body = std::make_unique<btRigidBody>(info);
  brec->body->setUserPointer(static_cast<ProxyRec*>(brec));
  brec->body->setWorldTransform(PoseOf(t, brec->shapeOffset));
  brec->body->setInterpolationWorldTransform(PoseOf(t, brec->shapeOffset));
  brec->body->setSleepingThresholds(0.05f, 0.05f);  // Bullet's defaults stop slow bodies far too early
  world.addRigidBody(brec->body.get(), GroupOf(go->layer()), -1);
  // Continues with the velocity the teardown saved, or with one stored while there was no body.
  brec->body->setLinearVelocity(ToBt(rb->velocity_));
  brec->body->setAngularVelocity(ToBt(rb->angularVelocity_));
  brec->appliedMass = rb->mass;
  // Unlike the usual constraint sets, so the next step sees a difference and applies the real
  // ones.
  brec->appliedConstraints = ~0u;
  brec->appliedGravity = !rb->useGravity;  // forces the gravity to be set at the next step
  // The body already has this pose, so the last loop in Sync does not take it for a jump.
  brec->transformVersion = t->version();
}

// ---- stepping ----

void PhysicsWorld::Impl::Sync() {
  for (auto& b : bodies) {
    Rigidbody* rb = b->rigidbody.Get();
    if (!rb) continue;
    Transform* t = rb->transform();
    // Requested moves go into the transform first, so the loops below handle them like any other
    // transform change. They are cleared at once and act only in this sync.
    if (rb->hasMovePosition_ && rb->hasMoveRotation_) t->SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
    else if (rb->hasMovePosition_) t->SetPosition(rb->movePosition_);
    else if (rb->hasMoveRotation_) t->SetRotation(rb->moveRotation_);
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    if (rb->isKinematic != b->appliedKinematic) MarkDirty(rb->gameObject());
  }
  for (size_t i = 0; i < watch.size(); ++i) {
    ColliderWatch& w = watch[i];
    Collider* c = w.collider;
    Transform* t = w.transform;
    GameObject* go = c->gameObject();
    // A difference in settings or shape needs a rebuild, while a new pose alone is handled by
    // moving the object.
    bool changed = c->isTrigger != w.trigger || go->layer() != w.layer || !(c->shape() == w.shape);
    bool moved = t->version() != w.version;
    if (!changed && moved) {
      const BodyRec* body = colliders[i]->body;
      // Versions match when the last change came from WriteBack. Without this check, a simulated
      // body would have its colliders examined as moved after each step.
      if (body && body->transformVersion == t->version()) {
        w.version = t->version();  // only its body's pose, written back after the last step
        continue;
      }
      vec3 s = t->lossyScale();
      // The tolerance ignores rounding noise in the world scale: 1.000001 against 1 is no change.
      // Resize runs only when the scale differs, and a rebuild follows only if it refuses.
      changed = glm::any(glm::greaterThan(glm::abs(s - w.scale), vec3(1e-5f))) && !Resize(i, s);
    }
    if (changed) MarkDirty(go);
    else if (moved && colliders[i]->object) {
      PlaceStandalone(*colliders[i], t);
      w.version = t->version();
    }
  }
  // Runs before the loop over bodies, so that bodies built just now carry the current version and
  // are skipped there.
  RebuildDirty();
  for (auto& b : bodies) {
    if (!b->body) continue;
    Transform* t = b->rigidbody->transform();
    if (t->version() == b->transformVersion) continue;
    // Moved by code: the body jumps there and keeps its velocity.
    b->body->setWorldTransform(PoseOf(t, b->shapeOffset));
    b->body->setInterpolationWorldTransform(PoseOf(t, b->shapeOffset));
    b->body->activate(true);
    world.updateSingleAabb(b->body.get());
    b->transformVersion = t->version();
  }
}

void PhysicsWorld::Impl::SyncForQuery() {
  long frame = Engine::Current().time.frameCount;
  // A frame is synced once, so later moves in that frame stay unseen unless SyncTransforms is
  // called. Added or removed components fill the dirty list and force a new sync.
  if (frame == syncedFrame && dirty.empty()) return;
  Sync();
  syncedFrame = frame;
}

void PhysicsWorld::Impl::ApplyBodyState(BodyRec& rec, float dt) {
  Rigidbody* rb = rec.rigidbody.Get();
  if (!rb) return;
  btRigidBody* body = rec.body.get();
  // Forces and requests gather between steps and act for one step. Clearing them for kinematic
  // bodies too keeps them from piling up and being released when the body turns dynamic.
  auto clear = [rb] {
    rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = vec3(0);
    rb->torque_ = rb->angularAcceleration_ = rb->angularImpulse_ = rb->angularVelocityChange_ = vec3(0);
    rb->sleepRequest_ = 0;
  };
  if (!body) {  // kinematic: forces do not move it
    clear();
    return;
  }
  if (rb->mass != rec.appliedMass) {
    if (rb->mass <= 0) Log::Warning("Rigidbody on '" + rb->gameObject()->name + "' has mass <= 0; using a tiny mass");
    float mass = std::max(rb->mass, kMinMass);
    body->setMassProps(mass, InertiaOf(rec, mass));
    // Bullet caches the inertia in world axes, and it would stay at the old value until
    // recomputed.
    body->updateInertiaTensor();
    // Stores the mass as set, not the clamped one. With the clamped value, a mass of 0 would
    // differ at each step and log its warning again and again.
    rec.appliedMass = rb->mass;
  }
  btVector3 g = world.getGravity();
  // The world's gravity is compared per body because Bullet passes a change on to active bodies
  // only, and a sleeping one would keep the old value.
  if (rb->useGravity != rec.appliedGravity || ToGlm(g) != rec.appliedWorldGravity) {
    body->setFlags(rb->useGravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->useGravity ? g : btVector3(0, 0, 0));
    rec.appliedGravity = rb->useGravity;
    rec.appliedWorldGravity = ToGlm(g);
  }
  if (rb->constraints != rec.appliedConstraints) {
    body->setLinearFactor(FreezeFactor(rb->constraints, kFreezePositionX));
    body->setAngularFactor(FreezeFactor(rb->constraints, kFreezeRotationX));
    rec.appliedConstraints = rb->constraints;
  }
  // The damping factor depends on the step length as well, so a changed dt needs a new one.
  if (rb->drag != rec.appliedDrag || rb->angularDrag != rec.appliedAngularDrag || dt != rec.appliedDampingStep) {
    body->setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));
    rec.appliedDrag = rb->drag;
    rec.appliedAngularDrag = rb->angularDrag;
    rec.appliedDampingStep = dt;
  }

  float mass = std::max(rb->mass, kMinMass);
  bool pushed = false;
  // Brings three kinds of push to one unit. With mass 2, impulse 1, velocity change 3,
  // acceleration 10 and dt 0.02 it is 1 + (3 + 0.2) * 2 = 7.4, which Bullet divides by the mass to
  // add 3.7 to the speed.
  vec3 linearImpulse = rb->impulse_ + (rb->velocityChange_ + rb->acceleration_ * dt) * mass;
  if (!IsZero(linearImpulse)) body->applyCentralImpulse(ToBt(linearImpulse)), pushed = true;
  // Not multiplied by dt here, since Bullet integrates forces over the step itself.
  if (!IsZero(rb->force_)) body->applyCentralForce(ToBt(rb->force_)), pushed = true;
  if (!IsZero(rb->torque_)) body->applyTorque(ToBt(rb->torque_)), pushed = true;
  if (!IsZero(rb->angularImpulse_)) body->applyTorqueImpulse(ToBt(rb->angularImpulse_)), pushed = true;
  vec3 dw = rb->angularVelocityChange_ + rb->angularAcceleration_ * dt;
  if (!IsZero(dw)) {
    // Setting the velocity directly bypasses the frozen axes, so the angular factor is multiplied
    // in by hand.
    body->setAngularVelocity(body->getAngularVelocity() + ToBt(dw) * body->getAngularFactor());
    pushed = true;
  }
  if (pushed) body->activate(true);
  // Comes after the pushes, so a request to sleep also cancels any velocity they added in this
  // step.
  if (rb->sleepRequest_ == 1) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  } else if (rb->sleepRequest_ == 2) {
    body->activate(true);
  }
  clear();
  // Taken before the solver runs, because a collision changes the velocity and contact reports
  // need the one before impact.
  rec.preStepVelocity = ToGlm(body->getLinearVelocity());
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    // A sleeping body has not moved, and leaving its transform alone keeps the version unchanged.
    if (!b->body || !b->body->isActive()) continue;
    Transform* t = b->rigidbody->transform();
    const btTransform& x = b->body->getWorldTransform();
    // Undoes the offset from PoseOf: with offset (0, 1, 0) and no rotation, a body at height 6
    // puts its object at height 5.
    btVector3 origin = x.getOrigin() - x.getBasis() * ToBt(b->shapeOffset);
    t->SetPositionAndRotation(ToGlm(origin), glm::normalize(ToGlm(x.getRotation())));
    // Read after the write, so Sync can tell this change from one made by other code.
    b->transformVersion = t->version();
  }
}

Collider* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* o, int childIndex) const {
  auto* p = static_cast<const ProxyRec*>(o->getUserPointer());
  if (!p) return nullptr;
  if (p->kind == kColliderProxy) return static_cast<const ColliderRec*>(p)->collider.Get();
  return static_cast<const BodyRec*>(p)->ChildAt(childIndex);
}

PairSide PhysicsWorld::Impl::SideOf(const btCollisionObject* o, int childIndex) const {
  PairSide s;
  s.collider = ColliderAt(o, childIndex);
  auto* p = static_cast<const ProxyRec*>(o->getUserPointer());
  // A dynamic body reports its saved velocity from before the step. A standalone collider has no
  // rigidbody on its side, and its velocity is zero if it is static.
  if (p && p->kind == kBodyProxy) {
    auto* b = static_cast<const BodyRec*>(p);
    s.rigidbody = b->rigidbody.Get();
    s.velocity = b->preStepVelocity;
  } else if (auto* body = btRigidBody::upcast(o)) {
    s.velocity = ToGlm(body->getLinearVelocity());  // kinematic: from its motion over the step
  }
  return s;
}

void PhysicsWorld::Impl::GatherContacts() {
  contacts.BeginStep();
  btCollisionDispatcher& d = parts.dispatcher;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    // Skips pairs nobody listens to before any point is measured, as most of the work comes after
    // this.
    if (!ListensToContacts(a) && !ListensToContacts(b)) continue;
    bool trigger = ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    float limit = trigger ? 0.0f : kTouchDistance;
    float nearest = m->getContactPoint(0).getDistance();
    // The closest point decides for the whole pair. A gap of 0.015 counts as touching between
    // solids but not for a trigger, which needs a distance of 0 or less.
    for (int j = 1; j < np; ++j) nearest = std::min(nearest, float(m->getContactPoint(j).getDistance()));
    if (nearest > limit) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    PairSide sa = SideOf(a, first.m_index0), sb = SideOf(b, first.m_index1);
    if (!sa.collider || !sb.collider) continue;
    rawScratch.clear();
    // Trigger pairs pass no points. For solids, points beyond the limit are left out one by one,
    // even if the pair as a whole touches.
    if (!trigger)
      for (int j = 0; j < np; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > limit) continue;
        rawScratch.push_back({ToGlm(pt.getPositionWorldOnA()), ToGlm(pt.getPositionWorldOnB()),
                              ToGlm(pt.m_normalWorldOnB), float(pt.getDistance())});
      }
    contacts.Add(sa, sb, trigger, rawScratch.data(), int(rawScratch.size()));
  }
  contacts.EndStepAndDispatch();
}

void PhysicsWorld::OnFixedStep(float dt) {
  Impl& m = *impl_;
  // Comes before ApplyBodyState, which compares each body with the world's gravity and so picks up
  // the change in this same step.
  if (ToGlm(m.world.getGravity()) != gravity) m.world.setGravity(ToBt(gravity));
  m.Sync();
  for (auto& b : m.bodies) m.ApplyBodyState(*b, dt);
  m.stepping = true;
  // With 0 substeps Bullet advances by exactly dt in one step, without splitting or interpolating.
  m.world.stepSimulation(dt, 0);
  m.stepping = false;
  m.WriteBack();
  // Later queries in this frame then use the stepped poses without another sync, unless something
  // is dirty.
  m.syncedFrame = Engine::Current().time.frameCount;
  m.GatherContacts();
}

// Syncs even if this frame already was, and leaves syncedFrame alone, so the first query of a
// frame may still sync again.
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

}  // namespace airside
