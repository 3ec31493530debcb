#pragma once
// GameObject: a named node of a scene with a Transform and components. Destroy is deferred to the end of
// the frame; keep Ref<GameObject> (not raw pointers) across frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace airside {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or under parent). It is active at once.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->typeIndex_ = ComponentTypeIndex<T>();
    Attach(std::move(c), CallbackMaskOf<T>());
    return raw;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls fn on every live component of this object (not children).
  template <class Fn> void ForEachComponent(Fn&& fn) {
    for (size_t i = 0; i < components_.size(); ++i)
      if (!components_[i]->destroyPending()) fn(components_[i].get());
  }

  // Deferred destruction of an object (with its children) or of one component.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* object);
  // Keeps the root of this object alive across scene loads.
  void DontDestroyOnLoad();

  // Lookups across all loaded scenes (active objects only unless includeInactive).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class Transform;
  friend class Engine;
  friend class Scene;
  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> c, uint8_t callbacks);
  void RefreshActive(bool parentActive);
  void SetScene(Scene* s);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  size_t storageIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace airside

#include "engine/core/scene.h"

namespace airside {
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  Scene::ForEachLoadedRoot([&](GameObject* root) {
    if (!found) found = root->GetComponentInChildren<T>(includeInactive);
    return found == nullptr;
  });
  return found;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  Scene::ForEachLoadedRoot([&](GameObject* root) {
    root->GetComponentsInChildren<T>(out, includeInactive);
    return true;
  });
  return out;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return GameObject::FindObjectOfType<T>(includeInactive);
}
}  // namespace airside
