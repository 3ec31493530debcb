/*
 * Maintains the transform hierarchy, with local position, rotation and scale as the source of
 * truth and the world matrix and rotation as a lazily rebuilt cache. Setters change local values
 * and call MarkDirty, which invalidates the whole subtree; world getters go through UpdateWorld,
 * which refreshes ancestors first. World-space setters convert into the parent's space before
 * storing. SetParent also keeps the parents' child lists and the scene's root list in step, so
 * links should be changed through it.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace airside {

// Descends even into children that are already dirty, so version_ advances for every descendant on
// each change.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Applied right to left: scale, then rotation, then translation.
  mat4 local = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(mat4(1), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Rotation is carried separately from the matrix, which can hold scale and shear that would
    // spoil an extracted rotation. Normalizing stops rounding error from building up down the
    // chain.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(quat r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(vec3 s) {
  localScale_ = s;
  MarkDirty();
}
vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(vec3 d) { SetLocalRotation(math::Euler(d)); }

vec3 Transform::position() const { return vec3(localToWorldMatrix()[3]); }
quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
vec3 Transform::lossyScale() const {
  const mat4& m = localToWorldMatrix();
  // Lengths of the matrix columns, so the signs of mirrored axes are lost: a local scale of -1 on
  // a root reads as 1.
  return {glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))};
}

void Transform::SetPosition(vec3 p) {
  // w = 1 makes the parent's translation count, as a point needs.
  localPosition_ = parent_ ? vec3(parent_->worldToLocalMatrix() * vec4(p, 1)) : p;
  MarkDirty();
}
void Transform::SetRotation(quat r) {
  // Solves world = parent * local for local, hence the inverse on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
  MarkDirty();
}
void Transform::SetEulerAngles(vec3 d) { SetRotation(math::Euler(d)); }
// Either order gives the same result, as a transform's own rotation does not affect its own
// position.
void Transform::SetPositionAndRotation(vec3 p, quat r) {
  SetPosition(p);
  SetRotation(r);
}

vec3 Transform::forward() const { return rotation() * math::Forward; }
vec3 Transform::up() const { return rotation() * math::Up; }
vec3 Transform::right() const { return rotation() * math::Right; }
void Transform::SetForward(vec3 f) { SetRotation(math::LookRotation(f, math::Up)); }
void Transform::SetUp(vec3 u) {
  // The shortest turn from world up to u, which replaces the current rotation, heading included.
  quat q = glm::rotation(math::Up, glm::normalize(u));
  SetRotation(q);
}

void Transform::Translate(vec3 d, bool worldSpace) {
  // A local offset is rotated into world space but not scaled, so its length stays in world units.
  SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}
void Transform::Rotate(vec3 e, bool worldSpace) {
  quat q = math::Euler(e);
  // Multiplying on the left turns about world axes, on the right about the transform's own axes.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(localRotation_ * q);
}
void Transform::RotateAround(vec3 point, vec3 axis, float degrees) {
  quat q = math::AngleAxis(degrees, axis);
  // The offset from the pivot is rotated and added back: with the pivot at the origin, 90 degrees
  // about Up takes (0, 0, 1) to (1, 0, 0). SetPosition leaves the rotation alone, so the next line
  // still starts from the old one.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}
void Transform::LookAt(vec3 p, vec3 up) {
  vec3 d = p - position();
  // With the target at this position there is no direction to face, so the rotation is kept.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(math::LookRotation(d, up));
}
void Transform::LookAt(const Transform* t, vec3 up) {
  if (t) LookAt(t->position(), up);
}

vec3 Transform::TransformPoint(vec3 p) const { return vec3(localToWorldMatrix() * vec4(p, 1)); }
vec3 Transform::InverseTransformPoint(vec3 p) const { return vec3(worldToLocalMatrix() * vec4(p, 1)); }
// Directions ignore position and scale, so length is preserved, unlike in TransformPoint.
vec3 Transform::TransformDirection(vec3 d) const { return rotation() * d; }
vec3 Transform::InverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }

// Moves the transform between lists: it sits either in its parent's children_ or, as a root, in
// its scene's roots_. With worldPositionStays the local values are recomputed to hold the world
// pose; otherwise they are kept and the world pose changes with the parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  AIRSIDE_ASSERT(newParent != this && !(newParent && newParent->IsChildOf(this)),
                 "SetParent would make a cycle: a transform cannot be parented below itself");
  GameObject* go = gameObject();
  // The world pose must be read before the links change, because these getters work through the
  // current parent_.
  vec3 wp = position();
  quat wr = rotation();
  vec3 ws = lossyScale();
  if (parent_) {
    auto& ch = parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
  } else if (go->scene_) {
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    // A child belongs to the same scene as its parent.
    if (newParent->gameObject()->scene_ != go->scene_) go->SetScene(newParent->gameObject()->scene_);
  } else {
    // An object that has no scene yet joins the active one when it becomes a root.
    if (!go->scene_) go->scene_ = Engine::Current().activeScene();
    go->scene_->roots_.push_back(go);
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = vec3(parent_->worldToLocalMatrix() * vec4(wp, 1));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      vec3 ps = parent_->lossyScale();
      // Divides out the parent's scale per axis: world scale 2 under a parent of 4 gives local
      // 0.5. An axis the parent flattens to 0 cannot be recovered and becomes 0.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values are unchanged, since the world cache was built from the old
  // parent.
  MarkDirty();
  // Activity depends on the ancestors, so it is worked out again; a root has none to switch it
  // off.
  go->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

// Walks one name per "/" segment and returns null when one is not found. An empty path returns
// this transform. The first child with a matching name wins and there is no backtracking: if the
// first "a" has no "b", "a/b" fails even when a second "a" has one.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Gives the parent's own child list, cast to mutable so that it can be reordered in place, or the
// emptied scratch list for a root.
static std::vector<Transform*>& Siblings(Transform* t, std::vector<Transform*>& scratch) {
  if (t->parent()) return const_cast<std::vector<Transform*>&>(t->parent()->children());
  scratch.clear();
  return scratch;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto& roots = gameObject()->scene()->rootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == gameObject()) return int(i);
    // A root not found in its scene's list also reports 0.
    return 0;
  }
  auto& ch = parent_->children_;
  return int(std::find(ch.begin(), ch.end(), this) - ch.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*> scratch;
  auto& sib = Siblings(this, scratch);
  if (!parent_) return;  // root order is creation order
  // Removed before inserting, so index is the final position: in [A, B, C], moving A to 1 gives
  // [B, A, C]. The clamp allows size() itself, which means the end.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, int(sib.size()));
  sib.insert(sib.begin() + index, this);
  // Sibling order does not affect world matrices, so the version advances without marking anything
  // dirty.
  ++version_;
}
// Relies on the clamp in SetSiblingIndex to bring the oversized index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Iterates over a copy, because each SetParent call erases from children_ and would upset the
  // loop.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace airside
