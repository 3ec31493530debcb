#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/check.h"
#include "engine/core/game_object.h"

namespace airside {

static Engine* g_current = nullptr;

// Marks a stretch in which component callbacks run. Outside a frame, Destroy is immediate, except while a
// callback is on the stack (an object destroying itself in Awake): then it happens when the outermost
// scope closes, so no callback ever runs on freed memory.
struct CallbackScope {
  explicit CallbackScope(Engine& e) : engine(e) { ++engine.callbackDepth_; }
  ~CallbackScope() {
    if (--engine.callbackDepth_ == 0 && !engine.inFrame_) engine.FlushDestroyed();
  }
  Engine& engine;
};

Engine::Engine() : previous_(g_current) {
  g_current = this;
  active_ = std::make_unique<Scene>("Untitled", -1);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -2);
}

Engine::~Engine() {
  Engine* outer = g_current;
  g_current = this;
  scheduler.Clear();
  for (Scene* s : {active_.get(), persistent_.get()}) {
    auto roots = s->roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  }
  FlushDestroyed();
  storage_.clear();
  // Newest first; a system already gone must not be found by one still shutting down.
  while (!systemsOwned_.empty()) {
    std::unique_ptr<EngineSystem> last = std::move(systemsOwned_.back());
    systemsOwned_.pop_back();
    EngineSystem* raw = last.get();
    std::replace(systemsByType_.begin(), systemsByType_.end(), raw, static_cast<EngineSystem*>(nullptr));
    systems_.erase(std::remove(systems_.begin(), systems_.end(), raw), systems_.end());
    last.reset();
  }
  g_current = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
  AIRSIDE_ASSERT(g_current, "create an airside::Engine (tests: a fixture member) before using engine facades");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }
void Engine::MakeCurrent() { g_current = this; }

uint32_t Engine::NextSystemTypeIndex() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Engine::AddSystem(uint32_t type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  systemsOwned_.push_back(std::move(system));
  if (systemsByType_.size() <= type) systemsByType_.resize(size_t(type) + 1, nullptr);
  systemsByType_[type] = raw;
  systems_.push_back(raw);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

// ---- frame ----

void Engine::Step(float realDelta) {
  AIRSIDE_ASSERT(!inFrame_, "Engine::Step was called from inside a frame; step from the outer loop only");
  g_current = this;
  inFrame_ = true;
  TimeState& t = time;
  t.unscaledDeltaTime = realDelta;
  float scaled = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = scaled;
  t.time += scaled;
  t.unscaledTime += realDelta;
  t.realtimeSinceStartup += realDelta;
  ++t.frameCount;

  input.Poll(t.frameCount);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
  DispatchPointerToObjects(input);

  fixedAccumulator_ += scaled;
  while (fixedAccumulator_ >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    RunList(1);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    t.deltaTime = scaled;
  }

  RunStarts();
  RunList(0);
  scheduler.Tick(t);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterRoutines();
  RunList(2);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();

  FlushDestroyed();
  if (listsDirty_) CompactLists();
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    pendingScene_ = -1;
    inFrame_ = false;
    LoadSceneNow(index);
    inFrame_ = true;
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndFrame();
  inFrame_ = false;
}

void Engine::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested; ++i) Step(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
  int frames = int(seconds / dt + 0.5f);
  StepFrames(frames, dt);
}

void Engine::RunList(int which) {
  auto& list = lists_[which];
  size_t n = list.size();  // components added during the pass run next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || c->destroyPending() || c->gameObject_->destroyPending()) continue;
    switch (which) {
      case 0: c->Update(); break;
      case 1: c->FixedUpdate(); break;
      default: c->LateUpdate(); break;
    }
  }
}

void Engine::RunStarts() {
  if (startQueue_.empty()) return;
  startScratch_.swap(startQueue_);
  for (size_t i = 0; i < startScratch_.size(); ++i) {
    Component* c = startScratch_[i];
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    c->started_ = true;
    c->Start();
    if (c->isActiveAndEnabled()) AddToLists(c);
  }
  startScratch_.clear();
}

void Engine::AddToLists(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (!(c->callbacks_ & (1 << k)) || c->listIndex_[k] >= 0) continue;
    c->listIndex_[k] = int(lists_[k].size());
    lists_[k].push_back(c);
  }
}

void Engine::RemoveFromLists(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (c->listIndex_[k] < 0) continue;
    lists_[k][size_t(c->listIndex_[k])] = nullptr;
    c->listIndex_[k] = -1;
    listsDirty_ = true;
  }
}

void Engine::CompactLists() {
  listsDirty_ = false;
  for (int k = 0; k < 3; ++k) {
    auto& list = lists_[k];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[r]->listIndex_[k] = int(w);
      list[w++] = list[r];
    }
    list.resize(w);
  }
}

// ---- application events ----

template <class Fn>
static void ForEachActiveComponent(Fn&& fn) {
  std::vector<Ref<Component>> targets;  // callbacks may create or destroy objects
  Scene::ForEachLoadedRoot([&](GameObject* root) {
    std::vector<Component*> found;
    root->GetComponentsInChildren<Component>(found, false);
    for (Component* c : found) targets.emplace_back(c);
    return true;
  });
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(c);
}

void Engine::SendApplicationFocus(bool hasFocus) {
  ForEachActiveComponent([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}
void Engine::SendApplicationPause(bool paused) {
  ForEachActiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

// ---- lifecycle ----

void Engine::Adopt(std::unique_ptr<GameObject> go) {
  go->storageIndex_ = storage_.size();
  storage_.push_back(std::move(go));
}

static void QueueStart(std::vector<Component*>& queue, Component* c, bool& queued) {
  if (queued) return;
  queued = true;
  queue.push_back(c);
}

void Engine::OnComponentAttached(Component* c) {
  if (!c->gameObject_->activeInHierarchy()) return;
  CallbackScope scope(*this);
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->enabledCalled_ && !c->destroyPending()) {
    c->enabledCalled_ = true;
    c->OnEnable();
    QueueStart(startQueue_, c, c->startQueued_);
  }
}

void Engine::SetActiveState(GameObject* go, bool nowActive) {
  CallbackScope scope(*this);
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyPending()) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (c->started_) AddToLists(c);
        else QueueStart(startQueue_, c, c->startQueued_);
      }
    } else {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      RemoveFromLists(c);
      scheduler.StopAll(c);
    }
  }
}

void Engine::EnableComponent(Component* c, bool enable) {
  if (c->enabled_ == enable) return;
  c->enabled_ = enable;
  if (!c->gameObject_->activeInHierarchy()) return;
  CallbackScope scope(*this);
  if (enable) {
    if (!c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
    if (c->started_) AddToLists(c);
    else QueueStart(startQueue_, c, c->startQueued_);
  } else {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    RemoveFromLists(c);
  }
}

void Engine::MarkForDestroy(GameObject* go) {
  if (!go || go->destroyPending_) return;
  go->destroyPending_ = true;
  destroyObjects_.push_back(Ref<GameObject>(go));
  if (!inFrame_ && callbackDepth_ == 0) FlushDestroyed();
}

void Engine::MarkForDestroy(Component* c) {
  if (!c || c->destroyPending_) return;
  AIRSIDE_ASSERT(c != c->gameObject_->transform(), "destroy the GameObject, not its Transform");
  c->destroyPending_ = true;
  destroyComponents_.push_back(Ref<Component>(c));
  if (!inFrame_ && callbackDepth_ == 0) FlushDestroyed();
}

void Engine::FlushDestroyed() {
  if (flushing_) return;  // the running flush picks up what its callbacks destroy
  flushing_ = true;
  // OnDestroy may destroy more; loop until nothing is pending.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyObjects_);
    for (auto& r : objs)
      if (GameObject* g = r.Get()) DestroyNow(g);
  }
  flushing_ = false;
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  RemoveFromLists(c);
  scheduler.StopAll(c);
  scheduler.CancelInvoke(c, nullptr);
  if (c->startQueued_)
    for (auto& q : startQueue_)
      if (q == c) q = nullptr;
  auto& comps = go->components_;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == c) {
      comps.erase(comps.begin() + long(i));
      break;
    }
}

static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform()->children()) CollectSubtree(t->gameObject(), out);
}

void Engine::DestroyNow(GameObject* go) {
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* g : subtree) {
    g->destroyPending_ = true;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      RemoveFromLists(c);
      scheduler.StopAll(c);
      scheduler.CancelInvoke(c, nullptr);
      if (c->startQueued_)
        for (auto& q : startQueue_)
          if (q == c) q = nullptr;
    }
  // Detach the root of the subtree from its parent or scene.
  Transform* t = go->transform();
  if (Transform* p = t->parent_) {
    auto& ch = p->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), t), ch.end());
    t->parent_ = nullptr;
  } else if (Scene* s = go->scene_) {
    auto& r = s->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    size_t idx = g->storageIndex_;
    AIRSIDE_ASSERT(idx < storage_.size() && storage_[idx].get() == g, "GameObject storage out of sync");
    std::unique_ptr<GameObject> dead = std::move(storage_[idx]);
    if (idx + 1 != storage_.size()) {
      storage_[idx] = std::move(storage_.back());
      storage_[idx]->storageIndex_ = idx;
    }
    storage_.pop_back();
    dead->transform_->children_.clear();
    dead.reset();
  }
}

// ---- scenes ----

void Engine::RequestSceneLoad(int buildIndex) {
  if (inFrame_) pendingScene_ = buildIndex;
  else LoadSceneNow(buildIndex);
}

void Engine::UnloadScene(Scene* s) {
  auto roots = s->roots_;
  for (GameObject* g : roots) DestroyNow(g);
  FlushDestroyed();
}

void Engine::LoadSceneNow(int buildIndex) {
  const SceneEntry* entry = nullptr;
  for (auto& e : sceneRegistry)
    if (e.buildIndex == buildIndex) entry = &e;
  if (!entry) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  UnloadScene(active_.get());
  for (auto* sys : systems_) sys->OnSceneUnloaded();
  active_ = std::make_unique<Scene>(entry->name, entry->buildIndex);
  SceneBuilder builder = entry->builder;
  if (builder) builder(*active_);
}

}  // namespace airside
