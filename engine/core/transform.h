/*
 * Holds one node of a tree and converts between its local pose, which is stored, and its world
 * pose, which depends on the ancestors as well. The world matrix and rotation sit in mutable
 * fields beside a dirty flag, so that const readers can refresh them on demand. Parent and
 * children refer to each other through raw pointers, and a version counter tells readers whether
 * the pose has moved on.
 */
#pragma once
// Transform: position, rotation and scale relative to the parent; world values derived and cached.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class Transform final : public Component {
 public:
  // Local values.
  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  vec3 localEulerAngles() const;
  void SetLocalPosition(vec3 p);
  void SetLocalRotation(quat r);
  void SetLocalScale(vec3 s);
  void SetLocalEulerAngles(vec3 degrees);

  // World values.
  vec3 position() const;
  quat rotation() const;
  vec3 eulerAngles() const;
  vec3 lossyScale() const;
  void SetPosition(vec3 p);
  void SetRotation(quat r);
  void SetEulerAngles(vec3 degrees);
  void SetPositionAndRotation(vec3 p, quat r);

  vec3 forward() const;
  vec3 up() const;
  vec3 right() const;
  void SetForward(vec3 f);
  void SetUp(vec3 u);

  void Translate(vec3 delta, bool worldSpace = false);
  void Rotate(vec3 eulerDegrees, bool worldSpace = false);
  void RotateAround(vec3 point, vec3 axis, float degrees);
  void LookAt(vec3 worldPoint, vec3 worldUp = math::Up);
  void LookAt(const Transform* target, vec3 worldUp = math::Up);

  vec3 TransformPoint(vec3 p) const;
  vec3 InverseTransformPoint(vec3 p) const;
  vec3 TransformDirection(vec3 d) const;
  vec3 InverseTransformDirection(vec3 d) const;
  const mat4& localToWorldMatrix() const;
  mat4 worldToLocalMatrix() const;

  // Hierarchy. Re-parenting keeps the world pose unless worldPositionStays is false.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  // at() throws std::out_of_range for a bad index; a negative i turns into a huge size_t and
  // throws too.
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  // This is the live list, not a copy: adding or removing a child during a loop over it can
  // invalidate the loop's iterators.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
  Transform* root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

  // Bumped on every change of this transform or an ancestor; lets systems skip unchanged poses.
  uint32_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void UpdateWorld() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};
  mutable mat4 world_{1};
  mutable quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  // Compare two readings for inequality, not for order: the counter is unsigned and wraps to 0
  // after its largest value.
  uint32_t version_ = 0;
};

}  // namespace airside
