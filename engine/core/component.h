#pragma once
// Component: behaviour attached to a GameObject. Override only the callbacks you need: per-frame lists
// hold just the components whose class overrides Update / FixedUpdate / LateUpdate.
#include <functional>
#include <string>
#include <type_traits>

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

}  // namespace airside
