#pragma once
// Component: behaviour attached to a GameObject. Override only the callbacks you need: per-frame lists
// hold just the components whose class overrides Update / FixedUpdate / LateUpdate.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace airside {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
struct RoutineHandle;

enum CallbackBits : uint8_t {
  kWantsUpdate = 1,
  kWantsFixedUpdate = 2,
  kWantsLateUpdate = 4,
  kListensToContacts = 8,  // overrides one of the trigger or collision callbacks
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool CompareTag(std::string_view tag) const;
  // Whether the class overrides a trigger or collision callback (physics gathers contacts only for those).
  bool listensToContacts() const { return (callbacks_ & kListensToContacts) != 0; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Routines run by this component; they end when its object is destroyed or deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Named delayed calls (scaled time), cancellable by name.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Engine callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionStay(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  // The window gained or lost focus / the app was paused or resumed (sent to every active component).
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}

 protected:
  Component() = default;

 private:
  template <class T> friend T* ComponentAs(Component* c);
  friend class GameObject;
  friend class Engine;
  friend class SceneRuntime;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered, OnDisable owed
  uint8_t callbacks_ = 0;
  int listIndex_[3] = {-1, -1, -1};
  bool startQueued_ = false;
  uint32_t typeIndex_ = 0;  // the class it was made as (ComponentTypeIndex); 0: not known
};

template <class T>
constexpr uint8_t CallbackMaskOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kWantsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kWantsFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kWantsLateUpdate;
  using TriggerCallback = void (Component::*)(Collider*);
  using CollisionCallback = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCallback> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCallback> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCallback> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCallback> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), CollisionCallback> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionCallback>)
    m |= kListensToContacts;
  return m;
}

// Type checks on components compare small numbers, not type names. Every component class gets a dense
// index the first time one is made; each asked-for type keeps a table, by that index, of where its part
// sits inside the class (or that the class is not one). A table entry is worked out once per pair of
// classes; every later look-up is an array read.
namespace component_types {
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN + 1;
uint32_t NextIndex();
template <class T> struct Offsets {
  static inline std::vector<std::ptrdiff_t> table;
};
}  // namespace component_types

template <class T> uint32_t ComponentTypeIndex() {
  static const uint32_t index = component_types::NextIndex();
  return index;
}

// The component as a T (a class, a base or an interface it implements), or null: dynamic_cast's answer.
template <class T> T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    const uint32_t type = c->typeIndex_;
    auto& table = component_types::Offsets<std::remove_cv_t<T>>::table;
    if (type < table.size() && table[type] != component_types::kUnknown)
      return table[type] == component_types::kNotA
                 ? nullptr
                 : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + table[type]);
    T* t = dynamic_cast<T*>(c);
    if (type == 0) return t;  // made outside AddComponent: nothing to remember it by
    if (table.size() <= type) table.resize(size_t(type) + 1, component_types::kUnknown);
    table[type] = t ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) - reinterpret_cast<char*>(c)
                    : component_types::kNotA;
    return t;
  }
}
template <class T> const T* ComponentAs(const Component* c) { return ComponentAs<const T>(const_cast<Component*>(c)); }

}  // namespace airside
