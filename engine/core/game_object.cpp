#include "engine/core/game_object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/engine.h"

namespace airside {

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), scene_(s) {}
GameObject::~GameObject() {
  // Components go first so that their handles die while the object is still whole.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  Scene* scene = parent ? parent->gameObject()->scene_ : e.activeScene();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
  GameObject* go = owned.get();
  e.Adopt(std::move(owned));
  auto t = std::make_unique<Transform>();
  t->typeIndex_ = ComponentTypeIndex<Transform>();
  go->transform_ = t.get();
  t->gameObject_ = go;
  t->awoken_ = true;
  go->components_.push_back(std::move(t));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->layer_ = parent->gameObject()->layer_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    scene->roots_.push_back(go);
    go->activeInHierarchy_ = true;
  }
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->callbacks_ = callbacks;
  components_.push_back(std::move(c));
  Engine::Current().OnComponentAttached(raw);
}

void GameObject::SetLayer(int layer) {
  AIRSIDE_ASSERT(layer >= 0 && layer < 32, "layers are 0..31");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  // The whole subtree takes its new state before any callback runs, so an Awake or OnEnable sees its
  // children as they now are (a template copy waking finds its children's components).
  // One list kept for every call: a callback that toggles other objects appends after this call's part and
  // cuts back to its own start, so indices (never references: the list may grow) stay valid here.
  static std::vector<Ref<GameObject>> changed;
  const size_t first = changed.size();
  auto mark = [](auto& self, GameObject* g, bool parent) -> void {
    bool value = g->activeSelf_ && parent;
    if (value == g->activeInHierarchy_) return;
    g->activeInHierarchy_ = value;
    changed.emplace_back(g);
    for (Transform* t : g->transform_->children()) self(self, t->gameObject(), value);
  };
  mark(mark, this, parentActive);
  const size_t last = changed.size();
  // Callbacks may destroy, re-parent or toggle objects: skip those whose state moved on meanwhile.
  Engine& e = Engine::Current();
  for (size_t i = first; i < last; ++i)
    if (GameObject* g = changed[i].Get(); g && g->activeInHierarchy_ == now) e.SetActiveState(g, now);
  changed.resize(first);
}

void GameObject::SetScene(Scene* s) {
  scene_ = s;
  for (Transform* t : transform_->children()) t->gameObject()->SetScene(s);
}

void GameObject::Destroy(GameObject* object) {
  if (object) Engine::Current().MarkForDestroy(object);
}
void GameObject::Destroy(Component* component) {
  if (!component) return;
  if (auto* t = ComponentAs<Transform>(component)) {
    Destroy(t->gameObject());
    return;
  }
  Engine::Current().MarkForDestroy(component);
}
void GameObject::DestroyImmediate(GameObject* object) {
  if (object) Engine::Current().DestroyNow(object);
}

void GameObject::DontDestroyOnLoad() {
  Transform* root = transform_->root();
  GameObject* r = root->gameObject();
  Scene* persistent = Engine::Current().persistentScene();
  if (r->scene_ == persistent) return;
  auto& roots = r->scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), r), roots.end());
  persistent->roots_.push_back(r);
  r->SetScene(persistent);
}

static GameObject* FindIn(GameObject* g, const std::function<bool(GameObject*)>& match) {
  if (!g->activeInHierarchy() || g->destroyPending()) return nullptr;
  if (match(g)) return g;
  for (Transform* t : g->transform()->children())
    if (GameObject* f = FindIn(t->gameObject(), match)) return f;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  Scene::ForEachLoadedRoot([&](GameObject* root) {
    found = FindIn(root, [&](GameObject* g) { return g->name == name; });
    return !found;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  Scene::ForEachLoadedRoot([&](GameObject* root) {
    found = FindIn(root, [&](GameObject* g) { return g->tag == tag; });
    return !found;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Scene::ForEachLoadedRoot([&](GameObject* root) {
    FindIn(root, [&](GameObject* g) {
      if (g->tag == tag) out.push_back(g);
      return false;
    });
    return true;
  });
  return out;
}

// ---- Component ----

Component::~Component() = default;

uint32_t component_types::NextIndex() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed) + 1;  // 0 stays "not known"
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }
void Component::SetEnabled(bool e) { Engine::Current().EnableComponent(this, e); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  AIRSIDE_ASSERT(gameObject_->activeInHierarchy(),
                 "StartCoroutine on an inactive object: activate the object before starting routines");
  Engine& e = Engine::Current();
  return e.scheduler.Start(this, std::move(routine), e.time);
}
void Component::StopCoroutine(RoutineHandle h) { Engine::Current().scheduler.Stop(h); }
void Component::StopAllCoroutines() { Engine::Current().scheduler.StopAll(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  Engine& e = Engine::Current();
  e.scheduler.Invoke(this, name, e.time.time + double(delay), 0, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn) {
  Engine& e = Engine::Current();
  e.scheduler.Invoke(this, name, e.time.time + double(delay), period, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { Engine::Current().scheduler.CancelInvoke(this, &name); }
void Component::CancelInvoke() { Engine::Current().scheduler.CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
  return Engine::Current().scheduler.IsInvoking(this, &name);
}
bool Component::IsInvoking() const { return Engine::Current().scheduler.IsInvoking(this, nullptr); }

}  // namespace airside
